/*
 * Lets the engine drive the main window through the EngineWindow interface. It keeps a reference
 * to a MainWindow and gives the engine the calls it needs: monitor lines, status panels, gauge,
 * LED, progress, button locking, scan and mode queries, and yes/no questions and messages.
 */
#pragma once

#include "engine/EngineWindow.h"

class MainWindow;

// The engine's window, over the main window's controls.
class EngineWindowAdapter : public EngineWindow
{
public:
    // Only a reference is kept, so the MainWindow has to outlive this adapter.
    explicit EngineWindowAdapter(MainWindow &window) : m_window(window) {}

    void appendMonitor(const QString &line) override;
    void appendGsmMonitor(const QString &line) override;
    void setStatusPanel(int panel, const QString &text) override;
    void setSignalGauge(int level, GaugeColour colour) override;
    void setBoardVoltage(const QString &caption, bool pageEnabled) override;
    void showLed(LedColour colour) override;
    void hideLed() override;
    void stopWaitingAnimation() override;
    void showProgress(int maximum) override;
    void setProgress(int position) override;
    void hideProgress() override;
    void setOkLabelVisible(bool visible) override;
    void setLoadErrorVisible(bool visible) override;
    void lockButtons() override;
    void unlockButtons() override;
    bool activeMode() const override;
    bool gsmScanStarted() const override;
    bool signalScanStarted() const override;
    void resetBaudChoice(bool groupVisible) override;
    void selectGsmScan(bool start) override;
    void selectSignalScan(bool start) override;
    void setTelitEchoVisible(bool visible) override;
    bool askYesNo(const QString &title, const QString &text) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;

private:
    MainWindow &m_window;
};
