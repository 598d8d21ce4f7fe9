#include "app/modules/market/list/detail/desktop/detail_avatar_images.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QCoroTask>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace tavrin {

namespace {

QCoro::Task<void> loadInto(AliveToken::Watch alive, QPointer<QWidget> owner, QHash<QString, QImage> *images,
                           QString address)
{
    const QImage image = co_await NetworkImageLoader::shared().load(QUrl(address));
    if (alive.expired() || !owner)
        co_return;
    images->insert(address, image);
    if (!image.isNull())
        owner->update();
}

} // namespace

QImage DetailAvatarImages::image(const QString &address)
{
    const auto found = images_.constFind(address);
    if (found != images_.constEnd())
        return *found;
    const QUrl url(address);
    images_.insert(address, QImage()); // asked once, whatever comes back
    if (!NetworkImageLoader::isLoadable(url))
        return {};
    const QImage cached = NetworkImageLoader::shared().cached(url);
    if (!cached.isNull()) {
        images_.insert(address, cached);
        return cached;
    }
    startDetached(loadInto(alive_.watch(), owner_, &images_, address), QStringLiteral("detail avatar"));
    return {};
}

bool DetailAvatarImages::drawCircle(QPainter &painter, const QRectF &box, const QString &address)
{
    if (address.isEmpty())
        return false;
    const QImage picture = image(address);
    if (picture.isNull())
        return false;
    painter.save();
    QPainterPath clip;
    clip.addEllipse(box);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, picture);
    painter.restore();
    return true;
}

} // namespace tavrin
