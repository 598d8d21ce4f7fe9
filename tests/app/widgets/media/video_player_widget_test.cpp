#include "app/widgets/media/video_player_widget.h"

#include "app/widgets/media/glyph_button.h"
#include "app/widgets/media/mjpeg_clip.h"
#include "app/widgets/media/video_frame_view.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace tavrin {
namespace {

// Serves one clip from its own thread: the FFmpeg back end opens a network
// source on the thread that sets it, so a server on that thread would never
// answer.
class ClipServer : public QThread {
public:
    explicit ClipServer(QByteArray clip) : clip_(std::move(clip)) {}
    ~ClipServer() override
    {
        quit();
        wait();
    }

    quint16 start()
    {
        QThread::start();
        test::waitUntil([this] { return ready_.loadAcquire() != 0; });
        return static_cast<quint16>(port_.loadAcquire());
    }

protected:
    void run() override
    {
        QHttpServer server;
        const QByteArray clip = clip_;
        server.route(QStringLiteral("/clip.avi"), [clip] { return QHttpServerResponse("video/x-msvideo", clip); });
        port_.storeRelease(server.listen(QHostAddress::LocalHost, 0));
        ready_.storeRelease(1);
        exec();
    }

private:
    QByteArray clip_;
    QAtomicInt port_;
    QAtomicInt ready_;
};

class VideoPlayerWidgetTest : public ::testing::Test {
protected:
    std::unique_ptr<VideoPlayerWidget> open(const QString &url)
    {
        auto player = std::make_unique<VideoPlayerWidget>(
            url, VideoPlayerWidget::Services{[this] { ++backs; },
                                             [folder = cache.path()]() -> QCoro::Task<QString> { co_return folder; }});
        player->resize(640, 480);
        player->show();
        return player;
    }

    QTemporaryDir cache;
    int backs = 0;
};

TEST_F(VideoPlayerWidgetTest, PlaysAClipFromALoopbackAddressOnce)
{
    // GStreamer's http source cannot reach loopback peers on this machine
    // (it reports "connection refused" where every other client connects);
    // the FFmpeg back end of Qt Multimedia can. The back end is chosen by the
    // first player of the process, and CTest runs each test in its own.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    ClipServer server(test::mjpegClip(QSize(64, 48), 8, 10));
    const quint16 port = server.start();
    ASSERT_NE(port, 0);

    const auto player = open(QStringLiteral("http://127.0.0.1:%1/clip.avi").arg(port));
    ASSERT_TRUE(test::waitUntil([&] { return player->player()->mediaStatus() == QMediaPlayer::EndOfMedia; }, 30000))
        << player->player()->errorString().toStdString();
    EXPECT_GT(player->frameView()->framesShown(), 0);
    EXPECT_EQ(player->frameView()->currentFrame().size(), QSize(64, 48));
    // Played once: it stopped at the end instead of starting over.
    EXPECT_EQ(player->player()->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_FALSE(player->showsError());
}

TEST_F(VideoPlayerWidgetTest, AddressesOutsideTheRulesShowTheErrorAndLoadNothing)
{
    for (const char *url : {"C:\\Users\\ann\\video.mp4", "\\\\server\\share\\video.mp4", "/etc/passwd",
                            "file:///etc/passwd", "ftp://example.com/v.mp4", ""}) {
        const auto player = open(QString::fromLatin1(url));
        ASSERT_TRUE(test::waitUntil([&] { return player->showsError(); })) << url;
        EXPECT_TRUE(player->player()->source().isEmpty()) << url;
    }
}

TEST_F(VideoPlayerWidgetTest, AFileOfTheMediaCachePlaysAndTheCloseButtonGoesBack)
{
    const QString path = cache.filePath(QStringLiteral("clip.avi"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::mjpegClip(QSize(32, 32), 4, 10));
    file.close();

    const auto player = open(path);
    ASSERT_TRUE(test::waitUntil([&] { return player->frameView()->framesShown() > 0; }, 30000))
        << player->player()->errorString().toStdString();
    EXPECT_EQ(player->player()->source(), QUrl::fromLocalFile(path));
    // Centred at the top, 12 below the edge.
    EXPECT_EQ(player->closeButton()->geometry(), QRect((640 - 40) / 2, 12, 40, 40));
    QTest::mouseClick(player->closeButton(), Qt::LeftButton);
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace tavrin
