#pragma once

#include "app/utils/async/alive_token.h"
#include "app/widgets/network_image/network_image_fetch_thread.h"

#include <QCache>
#include <QCoroTask>
#include <QImage>
#include <QUrl>

namespace tavrin {

// Loads small images (avatars, icons) named by outside data: only http and
// https addresses with a host, through a disk cache under the application's
// cache folder, fetched and decoded off the UI thread and kept decoded in
// memory. A
// failure (refused address, network error, not an image) gives a null
// image; nothing is raised. UI thread only.
class NetworkImageLoader {
public:
    // The loader of the application, made on first use.
    static NetworkImageLoader &shared();

    // A loader whose disk cache lives in the folder (tests); an empty folder
    // means no disk cache.
    explicit NetworkImageLoader(const QString &diskCacheFolder);
    NetworkImageLoader(const NetworkImageLoader &) = delete;
    NetworkImageLoader &operator=(const NetworkImageLoader &) = delete;

    // http or https with a host: the only addresses that are loaded.
    static bool isLoadable(const QUrl &url);

    // The decoded image held in memory; null when it is not held.
    QImage cached(const QUrl &url) const;
    // The image at the address (from memory when held).
    QCoro::Task<QImage> load(QUrl url);
    // How many fetches have not answered yet, so a picture of a page can
    // wait until its images have either arrived or failed.
    int loadsUnderWay() const noexcept { return loadsUnderWay_; }

private:
    NetworkImageFetchThread fetcher_;
    QCache<QUrl, QImage> images_;
    AliveToken alive_;
    int loadsUnderWay_ = 0;
};

} // namespace tavrin
