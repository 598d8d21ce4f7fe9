#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

class QAudioOutput;
class QLabel;
class QMediaPlayer;

namespace tavrin {

class GlyphButton;
class VideoControlBar;
class VideoFrameView;

// One video on a black page, played once from the start without looping,
// with the player's controls at its foot and a close button centred at the
// top. It plays an http or https address with a host, or a file inside the
// application's media cache; anything else, and a video that cannot be
// played, shows the player's error line. The close button always works.
class VideoPlayerWidget : public QWidget {
    Q_OBJECT

public:
    struct Services {
        std::function<void()> back;
        // The media cache folder; the chat media cache when empty.
        std::function<QCoro::Task<QString>()> mediaCacheFolder;
    };

    VideoPlayerWidget(QString url, Services services, QWidget *parent = nullptr);
    ~VideoPlayerWidget() override;

    QMediaPlayer *player() const noexcept { return player_; }
    VideoFrameView *frameView() const noexcept { return frames_; }
    VideoControlBar *controls() const noexcept { return controls_; }
    GlyphButton *closeButton() const noexcept { return close_; }
    bool showsError() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> start();
    void showError();
    void close();

    QString url_;
    Services services_;
    QMediaPlayer *player_;
    QAudioOutput *audio_;
    VideoFrameView *frames_;
    VideoControlBar *controls_;
    QLabel *error_;
    GlyphButton *close_;
};

} // namespace tavrin
