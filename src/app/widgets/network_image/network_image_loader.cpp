/*
 * Turns an address into a decoded image. A request is checked, answered from the in-memory cache
 * if the image is held, and otherwise passed to the fetch thread, whose result enters the cache
 * before it is returned. The cache and the counter have no lock, so they rely on all calls coming
 * from the UI thread.
 */
#include "app/widgets/network_image/network_image_loader.h"

#include <QCoroFuture>
#include <QStandardPaths>

#include <memory>

namespace tavrin {

namespace {

// Decoded images kept, counted in kilobytes of pixels.
constexpr int kMemoryKilobytes = 16 * 1024;
constexpr qint64 kDiskBytes = 32 * 1024 * 1024;
// Images larger than this are not decoded: avatars are small.
constexpr qint64 kMaximumBytes = 8 * 1024 * 1024;
constexpr int kTimeoutMs = 15000;

// At least 1, so that tiny images still count against the limit: 64 x 64 pixels of 4 bytes cost
// 16, an image under 1024 bytes costs 1.
int costOf(const QImage &image) { return std::max<int>(1, static_cast<int>(image.sizeInBytes() / 1024)); }

} // namespace

NetworkImageLoader &NetworkImageLoader::shared()
{
    static NetworkImageLoader instance(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                       + QStringLiteral("/network_images"));
    return instance;
}

NetworkImageLoader::NetworkImageLoader(const QString &diskCacheFolder)
    : fetcher_(diskCacheFolder, {kMaximumBytes, kDiskBytes, kTimeoutMs}), images_(kMemoryKilobytes)
{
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
    // Taken before the wait, because afterwards the members may be gone.
    const AliveToken::Watch alive = alive_.watch();
    auto fetched = std::make_shared<QImage>();
    ++loadsUnderWay_;
    co_await fetcher_.fetch(url, fetched);
    // A loader gone meanwhile is not touched again.
    if (alive.expired())
        co_return QImage();
    --loadsUnderWay_;
    const QImage image = *fetched;
    // QCache owns the copy and deletes it at once if it costs more than the whole cache, so the
    // caller gets `image`, not the cached object.
    if (!image.isNull())
        images_.insert(url, new QImage(image), costOf(image));
    co_return image;
}

} // namespace tavrin
