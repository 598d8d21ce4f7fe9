/*
 * Answers an image request in one of three ways: a null image at once for an address that cannot
 * be loaded, a held copy at once, or a detached load that answers later.
 */
#include "app/modules/settings/editors/views/profile_image_fetch.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QPointer>
#include <QUrl>

namespace tavrin {

namespace {

// The owner may be deleted during the wait, so it is checked afterwards and done is then dropped
// uncalled.
QCoro::Task<void> fetch(QPointer<QObject> owner, QUrl url, std::function<void(const QImage &)> done)
{
    const QImage image = co_await NetworkImageLoader::shared().load(std::move(url));
    if (owner)
        done(image);
}

} // namespace

void fetchProfileImage(QObject *owner, const QString &url, std::function<void(const QImage &)> done)
{
    const QUrl address(url);
    if (url.isEmpty() || !NetworkImageLoader::isLoadable(address)) {
        done(QImage());
        return;
    }
    // On this path, as on the refused one, done runs before the function returns.
    const QImage held = NetworkImageLoader::shared().cached(address);
    if (!held.isNull()) {
        done(held);
        return;
    }
    startDetached(fetch(QPointer<QObject>(owner), address, std::move(done)), QStringLiteral("a profile image"));
}

} // namespace tavrin
