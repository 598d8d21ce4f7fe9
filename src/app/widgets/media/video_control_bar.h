#pragma once

#include <QWidget>

class QLabel;
class QMediaPlayer;
class QSlider;

namespace tavrin {

class GlyphButton;

// The player's standard controls over the foot of the picture: play or
// pause, a position slider that seeks, and the elapsed and total time.
// White on a dark veil in both themes, as the picture is.
class VideoControlBar : public QWidget {
    Q_OBJECT

public:
    explicit VideoControlBar(QMediaPlayer *player, QWidget *parent = nullptr);

    GlyphButton *playButton() const noexcept { return play_; }
    QSlider *positionSlider() const noexcept { return position_; }
    QString timeText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPlaybackState();
    void showTimes();

    QMediaPlayer *player_;
    GlyphButton *play_;
    QSlider *position_;
    QLabel *time_;
    bool seeking_ = false;
};

} // namespace tavrin
