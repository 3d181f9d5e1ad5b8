#include "window/widgets/EventButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace {

constexpr int IconWidth = 28;
constexpr int IconHeight = 40;

struct DiscColours
{
    QColor light;  // highlight of the disc
    QColor dark;   // rim of the disc
    QColor symbol; // the power sign
};

// A shaded disc with the power sign (a broken ring and a bar) on it, centred
// in a 28 x 40 frame, drawn at the given scale.
QPixmap powerDisc(const DiscColours &colours, int scale)
{
    QPixmap pixmap(IconWidth * scale, IconHeight * scale);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QRectF disc(1.5, 7.5, 25.0, 25.0);
    QRadialGradient shade(disc.center() - QPointF(4, 4), disc.width() * 0.75);
    shade.setColorAt(0.0, colours.light);
    shade.setColorAt(1.0, colours.dark);
    painter.setPen(QPen(colours.dark.darker(140), 1.0));
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    QPen symbolPen(colours.symbol, 2.6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(symbolPen);
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = disc.adjusted(6.5, 6.5, -6.5, -6.5);
    // Qt angles are in 1/16 degree, counter-clockwise from 3 o'clock; leave
    // a gap of 80 degrees around 12 o'clock for the bar.
    painter.drawArc(ring, (90 + 40) * 16, (360 - 80) * 16);
    const QPointF centre = disc.center();
    painter.drawLine(QPointF(centre.x(), ring.top() - 2.0), QPointF(centre.x(), centre.y() + 0.5));
    painter.end();

    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIcon powerIcon(const DiscColours &colours)
{
    QIcon icon;
    icon.addPixmap(powerDisc(colours, 1));
    icon.addPixmap(powerDisc(colours, 2));
    return icon;
}

} // namespace

QIcon activateIcon()
{
    return powerIcon({QColor(170, 255, 150), QColor(0, 140, 30), Qt::white});
}

QIcon deactivateIcon()
{
    return powerIcon({QColor(200, 200, 200), QColor(90, 90, 90), QColor(220, 20, 20)});
}
