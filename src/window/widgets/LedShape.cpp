/*
 * Lamp widget that paints a filled circle in its current colour, repainting only when setColor
 * gets a different colour.
 */
#include "window/widgets/LedShape.h"

#include <QPainter>

#include <algorithm>

LedShape::LedShape(QWidget *parent)
    : QWidget(parent)
{
}

QColor LedShape::color() const
{
    return m_color;
}

void LedShape::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize LedShape::sizeHint() const
{
    return {11, 11};
}

void LedShape::paintEvent(QPaintEvent *)
{
    // In a 20 by 11 widget the diameter is 11 and the circle starts at x 4.5, which centres it.
    const qreal diameter = std::min(width(), height());
    const QRectF circle((width() - diameter) / 2.0, (height() - diameter) / 2.0, diameter, diameter);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(circle);
}
