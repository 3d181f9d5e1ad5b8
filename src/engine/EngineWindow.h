#pragma once

#include <QString>

// Everything the engine shows or asks through the window: the memos, the
// indicators and status panels, the busy lock, the MONITOR page's choices
// and the message boxes. The window implements it over its controls; tests
// record it.
class EngineWindow
{
public:
    enum class GaugeColour { Red, Aqua, Lime };
    enum class LedColour { Yellow, Red };

    virtual ~EngineWindow() = default;

    // The log memos `Monitor` and `GSMmonitor`, one line at a time.
    virtual void appendMonitor(const QString &line) = 0;
    virtual void appendGsmMonitor(const QString &line) = 0;

    // Status bar panels 1 to 5.
    virtual void setStatusPanel(int panel, const QString &text) = 0;
    // The signal gauge `Smeter` (levels above its range show as full).
    virtual void setSignalGauge(int level, GaugeColour colour) = 0;
    // The caption of `VoltageBoard`, and whether the voltage monitor page can be used.
    virtual void setBoardVoltage(const QString &caption, bool pageEnabled) = 0;
    virtual void showLed(LedColour colour) = 0;
    virtual void hideLed() = 0;
    // The searching animation `Cekani`, stopped and hidden for good.
    virtual void stopWaitingAnimation() = 0;

    // The progress bar `Prubeh`.
    virtual void showProgress(int maximum) = 0;
    virtual void setProgress(int position) = 0;
    virtual void hideProgress() = 0;
    // The `OK` and `LoadError` labels.
    virtual void setOkLabelVisible(bool visible) = 0;
    virtual void setLoadErrorVisible(bool visible) = 0;

    // The busy lock over the transfer buttons.
    virtual void lockButtons() = 0;
    virtual void unlockButtons() = 0;

    // The MONITOR page: `Rezim` at Active, and the two scans at Start.
    virtual bool activeMode() const = 0;
    virtual bool gsmScanStarted() const = 0;
    virtual bool signalScanStarted() const = 0;
    // Back to 19200 Bd on the baud buttons; their group shown or hidden.
    virtual void resetBaudChoice(bool groupVisible) = 0;
    // Sets a scan's selection as a click would, running its action when
    // the selection changes.
    virtual void selectGsmScan(bool start) = 0;
    virtual void selectSignalScan(bool start) = 0;
    // The group `TelitEchoSet` with the module's echo profile buttons.
    virtual void setTelitEchoVisible(bool visible) = 0;

    // A modal Yes/No question with an information icon, answered now.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    // Message boxes (information, or stop icon for errors). They open once
    // the running handler has returned, so received bytes are never held
    // back while one is on the screen.
    virtual void showMessage(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
};
