/*
 * Carries the engine's window requests to the main window's widgets: the frame's gauge, LED,
 * progress bar and labels, the monitor page's radio groups and baud choice, and the events page's
 * voltage. Each method either forwards the call directly or maps an engine enum or flag to a
 * widget value. Messages and errors go through the window's deferred showing, and yes/no questions
 * go through its prompts.
 */
#include "window/EngineWindowAdapter.h"

#include "app/UserPrompts.h"
#include "window/MainWindow.h"
#include "window/RadioGroup.h"
#include "window/SignalGauge.h"
#include "window/widgets/LedShape.h"
#include "window/widgets/SearchAnimation.h"

#include "ui_EventsPage.h"
#include "ui_MainWindow.h"
#include "ui_MonitorPage.h"

#include <QLabel>

namespace {

constexpr int kStartItem = 0; // "Start" of the scan radio groups
constexpr int kActiveMode = 0;

// Red, and any value outside the enum, falls through to pure red; Lime is full green and Aqua is
// green plus blue.
QColor gaugeColour(EngineWindow::GaugeColour colour)
{
    switch (colour) {
    case EngineWindow::GaugeColour::Lime:
        return QColor(0x00, 0xFF, 0x00);
    case EngineWindow::GaugeColour::Aqua:
        return QColor(0x00, 0xFF, 0xFF);
    case EngineWindow::GaugeColour::Red:
        break;
    }
    return QColor(0xFF, 0x00, 0x00);
}

} // namespace

void EngineWindowAdapter::appendMonitor(const QString &line)
{
    m_window.appendMonitor(line);
}

void EngineWindowAdapter::appendGsmMonitor(const QString &line)
{
    m_window.appendGsmMonitor(line);
}

void EngineWindowAdapter::setStatusPanel(int panel, const QString &text)
{
    // When the window has no label for a panel number it returns null, and then nothing is set.
    if (QLabel *label = m_window.statusPanel(panel)) {
        label->setText(text);
        // A panel narrower than its text shows the whole of it on hovering.
        label->setToolTip(text);
    }
}

void EngineWindowAdapter::setSignalGauge(int level, GaugeColour colour)
{
    QProgressBar *gauge = m_window.frameUi().Smeter;
    SignalGauge::setColor(gauge, gaugeColour(colour));
    SignalGauge::setLevel(gauge, level);
}

void EngineWindowAdapter::setBoardVoltage(const QString &caption, bool pageEnabled)
{
    MainWindow::setPageEnabled(m_window.eventsUi().EventVoltage, pageEnabled);
    m_window.eventsUi().VoltageBoard->setText(caption);
}

void EngineWindowAdapter::showLed(LedColour colour)
{
    LedShape *led = m_window.frameUi().LED;
    // Every colour other than Red shows as yellow.
    led->setColor(colour == LedColour::Red ? QColor(Qt::red) : QColor(Qt::yellow));
    led->show();
}

void EngineWindowAdapter::hideLed()
{
    m_window.frameUi().LED->hide();
}

void EngineWindowAdapter::stopWaitingAnimation()
{
    m_window.frameUi().Cekani->stop();
    m_window.frameUi().Cekani->hide();
}

void EngineWindowAdapter::showProgress(int maximum)
{
    // The maximum is set before the bar is shown; the bar's current value is not reset here.
    m_window.frameUi().Prubeh->setMaximum(maximum);
    m_window.frameUi().Prubeh->show();
}

void EngineWindowAdapter::setProgress(int position)
{
    m_window.frameUi().Prubeh->setValue(position);
}

void EngineWindowAdapter::hideProgress()
{
    m_window.frameUi().Prubeh->hide();
}

void EngineWindowAdapter::setOkLabelVisible(bool visible)
{
    m_window.frameUi().OK->setVisible(visible);
}

void EngineWindowAdapter::setLoadErrorVisible(bool visible)
{
    m_window.frameUi().LoadError->setVisible(visible);
}

void EngineWindowAdapter::lockButtons()
{
    m_window.lockButtons();
}

void EngineWindowAdapter::unlockButtons()
{
    m_window.unlockButtons();
}

bool EngineWindowAdapter::activeMode() const
{
    // Only item 0 of Rezim counts as the active mode.
    return RadioGroup::itemIndex(m_window.monitorUi().Rezim) == kActiveMode;
}

bool EngineWindowAdapter::gsmScanStarted() const
{
    return RadioGroup::itemIndex(m_window.monitorUi().GSMScan) == kStartItem;
}

bool EngineWindowAdapter::signalScanStarted() const
{
    return RadioGroup::itemIndex(m_window.monitorUi().SignalStrengthScan) == kStartItem;
}

void EngineWindowAdapter::resetBaudChoice(bool groupVisible)
{
    // 19200 is checked whether or not the group is then shown.
    m_window.monitorUi().Bd19200->setChecked(true);
    m_window.monitorUi().BdSet->setVisible(groupVisible);
}

void EngineWindowAdapter::selectGsmScan(bool start)
{
    // Start is item 0 and the other choice is item 1, so false selects index 1.
    RadioGroup::setItemIndex(m_window.monitorUi().GSMScan, start ? kStartItem : kStartItem + 1);
}

void EngineWindowAdapter::selectSignalScan(bool start)
{
    RadioGroup::setItemIndex(m_window.monitorUi().SignalStrengthScan, start ? kStartItem : kStartItem + 1);
}

void EngineWindowAdapter::setTelitEchoVisible(bool visible)
{
    m_window.monitorUi().TelitEchoSet->setVisible(visible);
}

bool EngineWindowAdapter::askYesNo(const QString &title, const QString &text)
{
    return m_window.prompts().askYesNo(title, text);
}

void EngineWindowAdapter::showMessage(const QString &text)
{
    // The text is handed to showMessageLater rather than shown within this call; showError takes
    // the same route.
    m_window.showMessageLater(text);
}

void EngineWindowAdapter::showError(const QString &text)
{
    m_window.showErrorLater(text);
}
