#include "app/widgets/network_image/network_image_loader.h"

#include "app/utils/async/later_deleter.h"
#include "app/utils/network/network_threads_at_exit.h"

#include <QPointer>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QtConcurrent>

#include <memory>

namespace tavrin {

namespace {

// Decoded images kept, counted in kilobytes of pixels.
constexpr int kMemoryKilobytes = 16 * 1024;
constexpr qint64 kDiskBytes = 32 * 1024 * 1024;
// Images larger than this are not decoded: avatars are small.
constexpr qint64 kMaximumBytes = 8 * 1024 * 1024;
constexpr int kTimeoutMs = 15000;

QImage decode(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image;
}

int costOf(const QImage &image) { return std::max<int>(1, static_cast<int>(image.sizeInBytes() / 1024)); }

} // namespace

NetworkImageLoader &NetworkImageLoader::shared()
{
    static NetworkImageLoader instance(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                       + QStringLiteral("/network_images"));
    return instance;
}

NetworkImageLoader::NetworkImageLoader(const QString &diskCacheFolder) : images_(kMemoryKilobytes)
{
    if (!diskCacheFolder.isEmpty()) {
        auto *cache = new QNetworkDiskCache(&network_);
        cache->setCacheDirectory(diskCacheFolder);
        cache->setMaximumCacheSize(kDiskBytes);
        network_.setCache(cache);
    }
    network_.setTransferTimeout(kTimeoutMs);
    stopNetworkThreadAtExit(network_);
}

bool NetworkImageLoader::isLoadable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

QImage NetworkImageLoader::cached(const QUrl &url) const
{
    const QImage *image = images_.object(url);
    return image ? *image : QImage();
}

QCoro::Task<QImage> NetworkImageLoader::load(QUrl url)
{
    if (!isLoadable(url))
        co_return QImage();
    if (const QImage held = cached(url); !held.isNull())
        co_return held;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A loader may go while its loads wait: its network manager then
    // deletes the reply, and nothing of the loader may be touched again.
    const AliveToken::Watch alive = alive_.watch();
    LaterOwned<QNetworkReply> reply(network_.get(request));
    const QPointer<QNetworkReply> replyAlive(reply.get());
    co_await reply.get();
    if (!replyAlive || alive.expired()) {
        (void)reply.release();
        co_return QImage();
    }
    if (reply->error() != QNetworkReply::NoError)
        co_return QImage();
    const QByteArray bytes = reply->read(kMaximumBytes + 1);
    // Handed back now: the decode below may outlive this loader.
    reply.reset();
    if (bytes.size() > kMaximumBytes)
        co_return QImage();
    const QImage image = co_await QtConcurrent::run(decode, bytes);
    if (alive.expired())
        co_return QImage();
    if (!image.isNull())
        images_.insert(url, new QImage(image), costOf(image));
    co_return image;
}

} // namespace tavrin
