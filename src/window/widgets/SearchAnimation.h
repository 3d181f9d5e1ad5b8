#pragma once

#include <QTimer>
#include <QWidget>

// Small "searching" animation: a magnifying glass circling over a sheet of
// paper. It stands still until start() and keeps its last frame after stop().
class SearchAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit SearchAnimation(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isRunning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    static constexpr int FrameCount = 16;
    static constexpr int FrameIntervalMs = 80;

    QTimer m_timer;
    int m_frame = 0;
};
