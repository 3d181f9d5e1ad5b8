#pragma once

#include "batch/BatchAction.h"
#include "batch/GateResult.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class BatchPrompts;
class MainWindow;
class QAbstractButton;

// One gate of a batch run, driven through the window as a technician drives
// it: the connection run-up, then the action's buttons in turn, each file
// dialog answered with the run's file. The window is never shown. The job
// acts only when the engine has settled (nothing running or queued, the
// module's last word its "OK"), and ends at the first error the window would
// show, or when the gate is silent for as long as the engine allows.
class GateJob : public QObject
{
    Q_OBJECT
public:
    struct Setup
    {
        BatchAction action = BatchAction::Status;
        QString portName; // "COM9"
        // The file a write reads, or the file a read writes.
        QString file;
        // Where the dialogue goes as a monitor file at the end; none when empty.
        QString logFolder;
    };

    // Silent polling ticks the run-up may see with the engine idle and the
    // gate's settings still not read before the gate is given up.
    static constexpr int MaxIdleRunUpTicks = 3;

    GateJob(MainWindow &window, BatchPrompts &prompts, Setup setup, QObject *parent = nullptr);

    // The window's start-up has run; `started` tells whether the port opened.
    void start(bool started);
    bool isFinished() const { return m_done; }

signals:
    // The progress bar moved: step `step` of `of`.
    void progress(int step, int of);
    void finished(const GateResult &result);

private:
    struct Step
    {
        std::function<void()> run;
        std::function<bool()> done; // the engine has finished what it started
    };

    void check();
    void runUpTick();
    bool settled() const;
    bool runUpDone() const;
    void buildSteps();
    // A button of the window, clicked as the user would; the job fails
    // when it cannot be clicked or what it does shows an error at once.
    void click(QAbstractButton *button);
    void clickWithFile(QAbstractButton *button, const QString &file);
    // An operation's replies: settled on an "OK" that came after `oks`.
    std::function<bool()> settledAfter(const int &oks) const;
    void finish(bool ok, const QString &reason = QString());
    void saveLog();

    MainWindow &m_window;
    BatchPrompts &m_prompts;
    Setup m_setup;
    QElapsedTimer m_elapsed;
    QTimer m_checker;
    bool m_runUp = true;
    bool m_polled = false;
    bool m_done = false;
    int m_idleRunUpTicks = 0;
    int m_oksAtClick = 0;
    QList<Step> m_steps;
};
