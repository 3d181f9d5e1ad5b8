#pragma once

#include <QColor>

class QProgressBar;

// The signal gauge `Smeter`: a bar whose colour tells the signal quality.
namespace SignalGauge {

void setColor(QProgressBar *gauge, const QColor &color);
QColor color(const QProgressBar *gauge);
// Values above the gauge's maximum show as a full bar.
void setLevel(QProgressBar *gauge, int level);

} // namespace SignalGauge
