#pragma once

#include <QColor>
#include <QWidget>

// Round indicator lamp: a filled circle without outline, as large as the
// shorter side of the widget and centred in it. Red until told otherwise.
class LedShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit LedShape(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::red;
};
