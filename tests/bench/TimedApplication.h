#pragma once

#include <QApplication>

// The bench's application: it adds up the time the window's thread spends
// handling events, the outermost only (a received-bytes notification with
// whatever step and fixed wait it runs, a timer, a queued call). The rest of
// the time the thread waits in its event loop for something to happen.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
    // Since start.
    static double handlingMs() { return s_handlingNs / 1e6; }

private:
    static inline qint64 s_handlingNs = 0;
    int m_depth = 0;
};
