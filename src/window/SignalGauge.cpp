/*
 * Keeps a progress-bar gauge's colour in a dynamic property, because the colour reaches the bar
 * only as text in a style sheet, and clamps levels into the bar's range.
 */
#include "window/SignalGauge.h"

#include <QProgressBar>

namespace SignalGauge {

namespace {
constexpr char kColorProperty[] = "gaugeColor";
}

void setColor(QProgressBar *gauge, const QColor &color)
{
    gauge->setProperty(kColorProperty, color);
    gauge->setStyleSheet(QStringLiteral("QProgressBar { background: #808080; border: none; }"
                                        "QProgressBar::chunk { background: %1; }")
                             .arg(color.name()));
}

QColor color(const QProgressBar *gauge)
{
    return gauge->property(kColorProperty).value<QColor>();
}

void setLevel(QProgressBar *gauge, int level)
{
    // With a range of 0 to 100, a level of 130 shows as 100 and -5 as 0.
    gauge->setValue(qBound(gauge->minimum(), level, gauge->maximum()));
}

} // namespace SignalGauge
