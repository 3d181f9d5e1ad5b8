/*
 * Implements the engine's window in plain public fields: each display call appends to a list or
 * overwrites a field that a test inspects afterwards, and each query returns a field the test sets
 * beforehand. The select calls write the same flags the scan queries read, so the engine reads
 * back its own choice. Two optional hooks let a test act inside a call: one runs as each monitor
 * line is logged, and one runs while a yes/no question is open.
 */
#pragma once

#include "engine/EngineWindow.h"

#include <QMap>
#include <functional>
#include <QStringList>

// The engine's window in memory: keeps what the engine showed, answers its
// questions as told, and lets a test set the MONITOR page's choices.
class RecordingEngineWindow : public EngineWindow
{
public:
    // The line is stored before the hook runs, so a hook that reads monitor already sees it; with
    // no hook set, only the line is kept.
    void appendMonitor(const QString &line) override
    {
        monitor << line;
        if (onMonitorLine)
            onMonitorLine(line);
    }
    void appendGsmMonitor(const QString &line) override { gsmMonitor << line; }
    void setStatusPanel(int panel, const QString &text) override { panels[panel] = text; }
    void setSignalGauge(int level, GaugeColour colour) override
    {
        gaugeLevel = level;
        gaugeColour = colour;
    }
    void setBoardVoltage(const QString &caption, bool pageEnabled) override
    {
        voltageCaption = caption;
        voltagePageEnabled = pageEnabled;
    }
    void showLed(LedColour colour) override
    {
        ledVisible = true;
        ledColour = colour;
    }
    void hideLed() override { ledVisible = false; }
    void stopWaitingAnimation() override { waiting = false; }
    void showProgress(int maximum) override
    {
        progressMaximum = maximum;
        progressVisible = true;
    }
    void setProgress(int position) override { progress = position; }
    void hideProgress() override { progressVisible = false; }
    void setOkLabelVisible(bool visible) override { okVisible = visible; }
    void setLoadErrorVisible(bool visible) override { loadErrorVisible = visible; }
    void lockButtons() override { locked = true; }
    void unlockButtons() override { locked = false; }
    // The three queries return fields the test sets, and the two select calls below write the same
    // scan flags, so the engine reads back whatever it selected.
    bool activeMode() const override { return active; }
    bool gsmScanStarted() const override { return gsmScan; }
    bool signalScanStarted() const override { return signalScan; }
    // Whatever the argument, the 19200 choice ends up checked; only the group's visibility follows
    // the argument.
    void resetBaudChoice(bool groupVisible) override
    {
        baud19200Checked = true;
        baudGroupVisible = groupVisible;
    }
    void selectGsmScan(bool start) override { gsmScan = start; }
    void selectSignalScan(bool start) override { signalScan = start; }
    void setTelitEchoVisible(bool visible) override { telitEchoVisible = visible; }
    bool askYesNo(const QString &title, const QString &text) override;
    void showMessage(const QString &text) override { messages << text; }
    void showError(const QString &text) override { errors << text; }

    // What was shown.
    QStringList monitor;
    QStringList gsmMonitor;
    QMap<int, QString> panels;
    int gaugeLevel = 0;
    GaugeColour gaugeColour = GaugeColour::Red;
    QString voltageCaption;
    bool voltagePageEnabled = false;
    bool ledVisible = false;
    LedColour ledColour = LedColour::Yellow;
    // Starts true and only stopWaitingAnimation clears it, so false means the engine stopped the
    // animation at least once.
    bool waiting = true;
    int progressMaximum = 0;
    int progress = 0;
    bool progressVisible = false;
    bool okVisible = false;
    bool loadErrorVisible = false;
    bool locked = false;
    bool baud19200Checked = false;
    bool baudGroupVisible = false;
    bool telitEchoVisible = false;
    QStringList questions; // "title|text"
    QStringList messages;
    QStringList errors;

    // The choices and answers.
    bool active = true;
    bool gsmScan = false;
    bool signalScan = false;
    bool answerYes = false;
    // Runs while a question is open, as the event loop would.
    std::function<void()> whileAsking;
    // Runs as each line is logged to `Monitor`.
    std::function<void(const QString &)> onMonitorLine;
};
