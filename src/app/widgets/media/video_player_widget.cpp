/*
 * Builds a page around a media player whose frames go to a view's sink and whose sound goes to an
 * audio output, with a control bar that follows it. The constructor connects these, then starts a
 * coroutine that waits for the cache folder, has the address checked, and only then sets the
 * source and plays. A refused address and a player error end in the same error line. The child
 * widgets overlap, so they are placed by hand on resize.
 */
#include "app/widgets/media/video_player_widget.h"

#include "app/utils/async/detached_task.h"
#include "app/utils/format/key_text.h"
#include "app/utils/log/log.h"
#include "app/utils/media_cache/media_cache.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/media/video_control_bar.h"
#include "app/widgets/media/video_frame_view.h"
#include "app/widgets/media/video_source.h"

#include <QAudioOutput>
#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>

namespace tavrin {

namespace {

constexpr int kCloseTop = 12;

GlyphButton::Look closeLook()
{
    QColor background(Qt::black);
    background.setAlphaF(0.42);
    return {background, Qt::white, 40, 20, 18};
}

} // namespace

// Members are initialised in the order of their declaration: player_ has to stay ahead of
// controls_, whose constructor already reads the player.
VideoPlayerWidget::VideoPlayerWidget(QString url, Services services, QWidget *parent)
    : QWidget(parent), url_(std::move(url)), services_(std::move(services)), player_(new QMediaPlayer(this)),
      audio_(new QAudioOutput(this)), frames_(new VideoFrameView(this)), controls_(new VideoControlBar(player_, this)),
      error_(new QLabel(keyText(QStringLiteral("videoPlayer_cannotPlay")), this)),
      close_(new GlyphButton(Icon::lineClose, closeLook(), this))
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    error_->hide();

    player_->setAudioOutput(audio_);
    player_->setVideoOutput(frames_->videoSink());
    player_->setLoops(1);
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        Log::w(QStringLiteral("The video cannot be played: ") + text);
        showError();
    });
    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
    close_->raise();
    startDetached(start(), QStringLiteral("video start"));
}

VideoPlayerWidget::~VideoPlayerWidget()
{
    // The player goes first, then the controls that follow it.
    player_->stop();
    // Deleted by hand while the sink, the audio output and the controls still exist, instead of
    // leaving the order to the base class.
    delete player_;
    player_ = nullptr;
    delete controls_;
}

QCoro::Task<void> VideoPlayerWidget::start()
{
    QPointer<VideoPlayerWidget> self(this);
    QString folder;
    try {
        QCoro::Task<QString> cache = services_.mediaCacheFolder ? services_.mediaCacheFolder() : getCacheDirPath();
        folder = co_await std::move(cache);
    } catch (const std::exception &error) {
        // The folder stays empty after a failure. Local files are then refused, but web addresses
        // can still play.
        Log::w(QStringLiteral("The media cache folder is not available"), &error);
    }
    // Stands after the try block, so it covers both a delivered folder and a failure.
    if (!self)
        co_return;
    const std::optional<QUrl> source = VideoSource::playable(url_, folder);
    if (!source) {
        showError();
        co_return;
    }
    player_->setSource(*source);
    player_->play();
}

// Asks whether the label itself is hidden; isVisible() would also be false whenever the page is
// not on screen.
bool VideoPlayerWidget::showsError() const { return !error_->isHidden(); }

void VideoPlayerWidget::showError()
{
    error_->show();
    error_->raise();
    // The error line spans the page down to the controls, so the close button is lifted above it
    // again to stay clickable.
    close_->raise();
}

void VideoPlayerWidget::close()
{
    if (services_.back)
        services_.back();
}

void VideoPlayerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    frames_->setGeometry(rect());
    controls_->setGeometry(0, height() - controls_->height(), width(), controls_->height());
    error_->setGeometry(rect().adjusted(24, 0, -24, -controls_->height()));
    close_->move((width() - close_->width()) / 2, kCloseTop);
}

} // namespace tavrin
