/*
 * Draws a magnifying glass that circles over a lined sheet, moving one step on each timer tick.
 * The timer set up in the constructor calls advance(), which steps m_frame through FrameCount
 * positions and asks for a repaint. paintEvent() turns the frame number into an angle and places
 * the lens at that point of an ellipse. start() and stop() only drive the timer, so the last frame
 * stays on screen after stopping. All drawing uses a fixed design grid that is scaled to the
 * widget's size.
 */
#include "window/widgets/SearchAnimation.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

SearchAnimation::SearchAnimation(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(FrameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &SearchAnimation::advance);
}

void SearchAnimation::start()
{
    // Checked first because QTimer::start() on a running timer restarts its interval, so repeated
    // start() calls would otherwise hold back the next frame.
    if (!m_timer.isActive())
        m_timer.start();
}

void SearchAnimation::stop()
{
    m_timer.stop();
}

bool SearchAnimation::isRunning() const
{
    return m_timer.isActive();
}

QSize SearchAnimation::sizeHint() const
{
    return {33, 25};
}

void SearchAnimation::advance()
{
    // Wraps at FrameCount: with 16 frames, frame 15 goes back to 0, so the glass makes one full
    // circle every 16 ticks of 80 ms, that is 1.28 s.
    m_frame = (m_frame + 1) % FrameCount;
    update();
}

void SearchAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Everything is drawn on a 33 x 25 design grid, scaled to the widget.
    const qreal scale = std::min(width() / 33.0, height() / 25.0);
    // Centres the scaled grid. A 66 x 40 widget gives scale min(2, 1.6) = 1.6, so the grid is 52.8
    // wide, sits 6.6 px from the left edge and fills the height exactly.
    painter.translate((width() - 33.0 * scale) / 2.0, (height() - 25.0 * scale) / 2.0);
    painter.scale(scale, scale);

    // The sheet being searched, with a few lines of "text".
    const QRectF sheet(8.5, 3.5, 16, 19);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    // The lines start 4 below the top of the sheet and stop 2 above its bottom. The sheet runs
    // from 3.5 to 22.5, so five lines are drawn, at y = 7.5, 10.5, 13.5, 16.5 and 19.5.
    for (qreal y = sheet.top() + 4; y < sheet.bottom() - 2; y += 3)
        painter.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));

    // The glass moves on an ellipse over the sheet.
    const qreal angle = 2 * M_PI * m_frame / FrameCount;
    // Frame 0 puts the lens centre at (20, 11) and frame 4 at (15, 15). Because y grows downward,
    // the glass first moves down and to the left.
    const QPointF lens(15.0 + 5.0 * qCos(angle), 11.0 + 4.0 * qSin(angle));
    const qreal radius = 4.5;

    // 0.71 is about cos 45 degrees, so the handle starts on the lens rim toward the lower right
    // and runs 4 units further out.
    const QPointF handleStart = lens + QPointF(radius * 0.71, radius * 0.71);
    painter.setPen(QPen(QColor(64, 40, 16), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handleStart, handleStart + QPointF(4, 4));

    // The lens is drawn after the handle, so its translucent fill and rim cover the handle's
    // starting end.
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(QColor(150, 200, 255, 150));
    painter.drawEllipse(lens, radius, radius);
}
