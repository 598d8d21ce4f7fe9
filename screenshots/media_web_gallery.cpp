/*
 * Builds one window that holds a web page, a media collection, a photo, a page whose external
 * launch was refused, and a video. The web page comes from a loopback server, the images from the
 * local back end and the video from a clip written to the cache directory. The work goes in a
 * fixed order: translations, cover images, widgets, then settle(), which shows the window off
 * screen and blocks until page and video have got far enough. The caller thus receives a window
 * that is already shown and at rest.
 */
#include "screenshots/media_web_gallery.h"

#include "app/localization/key_translator.h"
#include "app/utils/clock/clock.h"
#include "app/utils/media_cache/media_cache.h"
#include "app/widgets/media/media_collection.h"
#include "app/widgets/media/photo_view_widget.h"
#include "app/widgets/media/video_frame_view.h"
#include "app/widgets/media/video_player_widget.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/web_view/web_view_page.h"
#include "app/widgets/media/mjpeg_clip.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QMediaPlayer>
#include <QPainter>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// The web page keeps one size in every picture: Chromium draws a new size
// only some frames later, after the picture has been taken.
constexpr QSize kWebPageSize(600, 380);

// The styles are inline and the markup refers to no other file, so a single route is enough to
// serve it.
const QByteArray demoPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Account opening</title>
<style>body{font-family:Inter,sans-serif;margin:0;background:#f4f6fa;color:#1a2029}
header{background:#17324d;color:#fff;padding:18px 24px;font-size:20px;font-weight:700}
main{padding:20px 24px}.step{display:flex;gap:12px;align-items:center;margin:10px 0}
.dot{width:26px;height:26px;border-radius:13px;background:#d3a94b;color:#16120b;text-align:center;line-height:26px;font-weight:700}
button{font:inherit;margin-top:14px;background:#d3a94b;border:0;border-radius:10px;padding:10px 22px;font-size:15px;font-weight:700}</style>
</head><body><header>Open your trading account</header><main>
<div class="step"><span class="dot">1</span>Personal details</div>
<div class="step"><span class="dot">2</span>Identity verification</div>
<div class="step"><span class="dot">3</span>Bank card</div>
<button>Continue</button></main></body></html>)";

// The loopback server of the demo web page, for the program's lifetime.
QUrl demoPageUrl()
{
    // Created on the first call and never deleted, so the port stays the same for the whole run.
    static QHttpServer *server = [] {
        auto *made = new QHttpServer;
        made->route(QStringLiteral("/account/open"),
                    [] { return QHttpServerResponse("text/html; charset=utf-8", demoPage); });
        // Port 0 leaves the choice to the system, so the address has to be put together from the
        // port actually bound.
        made->listen(QHostAddress::LocalHost, 0);
        return made;
    }();
    // value(0) yields 0 instead of failing when no port was bound.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/account/open").arg(server->serverPorts().value(0)));
}

// Waits in real time (this is a picture program, not a test) until the
// condition holds or the limit passes.
void waitFor(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    // Condition and limit are passed as arguments so that they live in the coroutine's own frame.
    // The outer call keeps the event loop running meanwhile, which is what lets the page and the
    // player advance.
    QCoro::waitFor([](std::function<bool()> done, std::chrono::milliseconds left) -> QCoro::Task<void> {
        while (!done() && left > 0ms) {
            co_await Clock::current().delay(50ms);
            // Time is counted in steps and not measured: a limit of 1500 ms means 30 rounds of 50
            // ms, and what the condition itself takes is not included.
            left -= 50ms;
        }
    }(condition, limit));
}

// The origin must come without a trailing slash, as the paths begin with one. The collection and
// the fetch ahead of it both call this, so they name the same cover addresses.
MediaCollectionItems demoMedia(const QString &origin)
{
    const auto image = [&](const char *id, const char *path) {
        const QString url = origin + QString::fromLatin1(path);
        // An image is its own cover, so the address stands twice; a video has a picture as cover
        // and shares one clip with the others.
        return MediaCollectionItemState{QString::fromLatin1(id), url, url, QStringLiteral("image")};
    };
    const auto video = [&](const char *id, const char *cover) {
        return MediaCollectionItemState{QString::fromLatin1(id), origin + QStringLiteral("/demo/clip.mp4"),
                                        origin + QString::fromLatin1(cover), QStringLiteral("video")};
    };
    return {image("9", "/demo/avatar_1.png"), video("8", "/demo/avatar_2.png"), image("7", "/demo/avatar_3.png"),
            image("6", "/default/manAvatar.png"), image("5", "/demo/missing.png"), video("4", "/demo/avatar_1.png")};
}

// Reports every launch as failed and opens nothing, which puts the page into its refused state
// without a system browser appearing.
class RefusingLauncher : public UrlLauncher {
public:
    QCoro::Task<bool> launch(QUrl) override { co_return false; }
};

class MediaWebGallery : public QWidget {
public:
    explicit MediaWebGallery(const ScreenContext &context)
    {
        const QString origin = context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
        auto *columns = new QHBoxLayout(this);
        columns->setContentsMargins(16, 16, 16, 16);
        columns->setSpacing(16);
        auto *left = new QVBoxLayout;
        left->setSpacing(16);
        auto *right = new QVBoxLayout;
        right->setSpacing(16);
        // Only the right column stretches. At the 1280 pixels set in settle(), 32 go to the
        // margins, 16 to the gap and 600 to the fixed left column, which leaves 632.
        columns->addLayout(left);
        columns->addLayout(right, 1);

        WebViewPageServices webServices = WebViewPageServices::standard();
        webServices.back = [] {};
        web_ = new WebViewPage({demoPageUrl().toString(), false, false, true, true}, std::move(webServices));
        web_->setFixedSize(kWebPageSize);
        left->addWidget(web_);

        const MediaCollectionItems items = demoMedia(origin);
        // The list is captured by value because the collection may ask for it after the
        // constructor has ended. The second source, which takes a string, answers with an empty
        // list, so nothing is added to the first.
        auto *media = new MediaCollection([items]() -> QCoro::Task<MediaCollectionItems> { co_return items; },
                                          [](QString) -> QCoro::Task<MediaCollectionItems> { co_return {}; },
                                          {[](std::unique_ptr<QWidget>) {}, [] {}, nullptr});
        // The same width as the web page above it, so the column has one edge.
        media->setFixedWidth(kWebPageSize.width());
        left->addWidget(media, 1);

        auto *upper = new QHBoxLayout;
        upper->setSpacing(16);
        upper->addWidget(new PhotoViewWidget(QUrl(origin + QStringLiteral("/demo/avatar_2.png")), {[] {}, nullptr}), 1);
        // The external mode after the system browser refused the address.
        WebViewPageServices refusing = WebViewPageServices::standard();
        refusing.launcher = std::make_shared<RefusingLauncher>();
        refusing.back = [] {};
        upper->addWidget(new WebViewPage({QStringLiteral("https://help.example.com/terms"), false, true, true, true},
                                         std::move(refusing)),
                         1);
        right->addLayout(upper, 1);

        const QString clip = QDir(QCoro::waitFor(getCacheDirPath())).filePath(QStringLiteral("gallery_clip.avi"));
        QFile file(clip);
        // Opening for writing truncates the file, so a clip from an earlier run is replaced and
        // not added to.
        if (file.open(QIODevice::WriteOnly))
            file.write(test::mjpegClip(QSize(320, 180), 8, 4));
        // Closed before the player gets the path, so that the buffered bytes are in the file when
        // it is opened.
        file.close();
        video_ = new VideoPlayerWidget(clip, {[] {}, {}});
        right->addWidget(video_, 1);
    }

    // Shows the gallery off screen until the web page has drawn and the clip
    // has played into its middle.
    void settle()
    {
        // Has to be set before show(): the window is then laid out and painted without appearing
        // on the screen.
        setAttribute(Qt::WA_DontShowOnScreen);
        resize(1280, 800);
        show();
        // Both conditions are needed, the page's own state and a complete load. After 20 seconds
        // the work goes on regardless, and the picture shows whatever is there.
        waitFor([this] { return web_->state().ready() && web_->state().progress() >= 1.0; }, 20s);
        // A frame from the middle of the clip, held there.
        waitFor([this] { return video_->frameView()->framesShown() >= 4; }, 10s);
        // Follows the wait directly, since the clip would otherwise run on during the pause below.
        video_->player()->pause();
        // Chromium's first frames of the page.
        waitFor([] { return false; }, 1500ms);
    }

    // Neither pointer owns its widget; the layouts make both children of this window. They are
    // kept for settle().
    WebViewPage *web_;
    VideoPlayerWidget *video_;

protected:
    // Fills the window with the theme's background, on which the children are then painted.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorSchemeExtension::backgroundColor(this));
    }
};

} // namespace

std::unique_ptr<QWidget> mediaWebGallery(const ScreenContext &context)
{
    // Installed before the first widget, so that texts set in the constructors are already
    // translated.
    KeyTranslator::install();
    // The images are fetched first, so that every picture shows them.
    const QString origin = context.backendOrigin.toString(QUrl::RemovePath | QUrl::StripTrailingSlash);
    // Fetched one after another through the shared loader, each finished before the next begins.
    // The origin is formed exactly as in the constructor, so the addresses match those the
    // collection asks for later.
    for (const MediaCollectionItemState &item : demoMedia(origin))
        QCoro::waitFor(NetworkImageLoader::shared().load(QUrl(item.coverUrl)));
    auto gallery = std::make_unique<MediaWebGallery>(context);
    // Blocks until the window is ready. The waits inside have limits of 20, 10 and 1.5 seconds, so
    // it returns even if the page or the video never gets there.
    gallery->settle();
    return gallery;
}

} // namespace tavrin
