/*
 * Draws one square and fetches its cover in the background. The constructor starts the load at
 * once; the coroutine later stores the image, moves the cover state from loading to shown or
 * failed, and asks for a repaint. Painting works from the stored state, so a tile can be drawn
 * before or after the answer comes.
 */
#include "app/widgets/media/media_tile.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/kit_colors.h"

#include <QPainter>
#include <QPointer>

namespace tavrin {

namespace {

constexpr int kInset = 2;
constexpr double kVeilOpacity = 0.35;

} // namespace

MediaTile::MediaTile(MediaCollectionItemState item, NetworkImageLoader &images, QWidget *parent)
    : QAbstractButton(parent), item_(std::move(item))
{
    setCursor(Qt::PointingHandCursor);
    startDetached(loadCover(images), QStringLiteral("media tile cover"));
}

QCoro::Task<void> MediaTile::loadCover(NetworkImageLoader &images)
{
    // The tile may be destroyed during the wait. The guarded pointer is then null, so no member
    // may be touched after co_await until it has been checked.
    QPointer<MediaTile> self(this);
    const QUrl url(item_.coverUrl);
    // A refused address gives a null image without asking anyone.
    QCoro::Task<QImage> loading = images.load(url);
    const QImage image = co_await std::move(loading);
    if (!self)
        co_return;
    image_ = image;
    cover_ = image.isNull() ? Cover::failed : Cover::shown;
    update();
}

void MediaTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect box = rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (cover_ == Cover::shown) {
        // Cover fit: scale to fill, crop what sticks out.
        const QSize scaled = image_.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        // A 400 by 200 image in a 96 by 96 box is scaled to 192 by 96; the source then starts at x
        // = 48, which cuts 48 pixels from each side.
        const QRect source((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(),
                           box.height());
        const QImage fitted = image_.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(box, fitted, source);
    } else {
        painter.fillRect(box, QColor::fromRgba(kitColors(this).mediaPlaceholder));
        if (cover_ == Cover::failed) {
            const int side = std::min(box.width(), box.height()) / 3;
            paintBoxIcon(painter, QRectF(box.center().x() - side / 2.0, box.center().y() - side / 2.0, side, side),
                           Icon::brokenImage, QColor::fromRgba(kitColors(this).onMediaPlaceholder));
        }
    }
    // Drawn last and in each cover state, so a video is marked as one even while its cover loads.
    if (isVideo()) {
        QColor veil(Qt::black);
        veil.setAlphaF(kVeilOpacity);
        painter.fillRect(box, veil);
        // A third of the shorter side, held to 48: a 96 pixel box gets a sign of 32.
        const int side = std::min(48, std::min(box.width(), box.height()) / 3);
        paintBoxIcon(painter, QRectF(box.center().x() - side / 2.0, box.center().y() - side / 2.0, side, side),
                       Icon::linePlay, Qt::white);
    }
}

} // namespace tavrin
