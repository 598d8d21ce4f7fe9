/*
 * Mirrors a media player in a button, a slider and a label, and passes clicks and seeks back to
 * it. A click only asks the player to play or pause; the button changes once the player reports
 * its new state. Duration and position changes share one refresh, which leaves the slider alone
 * while the user holds it. The bar does not own the player.
 */
#include "app/widgets/media/video_control_bar.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/media/glyph_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QSlider>

namespace tavrin {

namespace {

constexpr int kHeight = 56;

GlyphButton::Look playLook() { return {Qt::transparent, Qt::white, 36, 18, 12}; }

// "m:ss", or "h:mm:ss" from an hour on.
QString clockText(qint64 ms)
{
    // Negative times count as 0 and part seconds are cut: 65000 ms gives "1:05", and 3725900 ms
    // gives 3725 seconds, shown as "1:02:05".
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (seconds >= 3600)
        return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(two(seconds / 60 % 60), two(seconds % 60));
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(two(seconds % 60));
}

} // namespace

VideoControlBar::VideoControlBar(QMediaPlayer *player, QWidget *parent)
    : QWidget(parent), player_(player), play_(new GlyphButton(Icon::linePlay, playLook(), this)),
      position_(new QSlider(Qt::Horizontal, this)), time_(new QLabel(this))
{
    setFixedHeight(kHeight);
    time_->setTextFormat(Qt::PlainText);
    QPalette white = time_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    time_->setPalette(white);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(play_);
    row->addWidget(position_, 1);
    row->addWidget(time_);

    connect(play_, &QAbstractButton::clicked, this, [this] {
        if (player_->playbackState() == QMediaPlayer::PlayingState)
            player_->pause();
        else
            player_->play();
    });
    // Between press and release the player's position updates must not move the slider, or they
    // would pull the handle from under the pointer.
    connect(position_, &QSlider::sliderPressed, this, [this] { seeking_ = true; });
    connect(position_, &QSlider::sliderReleased, this, [this] {
        // Cleared before the seek, so the position change that follows can move the slider again.
        // The player is sent one position, on release.
        seeking_ = false;
        player_->setPosition(position_->value());
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { showPlaybackState(); });
    connect(player_, &QMediaPlayer::durationChanged, this, [this] { showTimes(); });
    connect(player_, &QMediaPlayer::positionChanged, this, [this] { showTimes(); });
    // The signals tell only of later changes, so the player's present state is read once here.
    showPlaybackState();
    showTimes();
}

QString VideoControlBar::timeText() const { return time_->text(); }

void VideoControlBar::showPlaybackState()
{
    const bool playing = player_->playbackState() == QMediaPlayer::PlayingState;
    play_->setGlyph(playing ? Icon::pause : Icon::linePlay);
    play_->setToolTip(keyText(playing ? QStringLiteral("videoPlayer_pause") : QStringLiteral("videoPlayer_play")));
}

void VideoControlBar::showTimes()
{
    const qint64 duration = player_->duration();
    // The player counts milliseconds in 64 bits and the slider in int, so longer durations are
    // capped. The range is set before the value, which is limited by the new maximum.
    position_->setRange(0, static_cast<int>(std::min<qint64>(duration, std::numeric_limits<int>::max())));
    if (!seeking_)
        position_->setValue(static_cast<int>(std::min<qint64>(player_->position(), position_->maximum())));
    // Some streams tell no duration; the elapsed time then stands alone.
    const QString elapsed = clockText(player_->position());
    time_->setText(duration > 0 ? elapsed + QStringLiteral(" / ") + clockText(duration) : elapsed);
}

void VideoControlBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor veil(Qt::black);
    veil.setAlphaF(0.45);
    painter.fillRect(rect(), veil);
}

} // namespace tavrin
