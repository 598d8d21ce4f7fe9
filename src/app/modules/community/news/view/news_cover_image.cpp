/*
 * Shows one remote image cropped to fill a rounded box. setAddress() clears the old image, takes a
 * cached one when there is one and otherwise starts load(), which fills image_ later; paintEvent()
 * draws whatever image_ holds at that moment. failed_ feeds showOrHide(), which hides the widget
 * only when setHiddenWithoutImage() asked for it.
 */
#include "app/modules/community/news/view/news_cover_image.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tavrin {

NewsCoverImage::NewsCoverImage(int radius, QWidget *parent) : QWidget(parent), radius_(radius) {}

void NewsCoverImage::setAddress(const QString &address)
{
    if (address == address_)
        return;
    address_ = address;
    image_ = QImage();
    failed_ = false;
    update();
    const QUrl url(address_.trimmed());
    if (!NetworkImageLoader::isLoadable(url)) {
        failed_ = true;
        showOrHide();
        return;
    }
    image_ = NetworkImageLoader::shared().cached(url);
    showOrHide();
    if (image_.isNull())
        startDetached(load(url), QStringLiteral("a news image"));
}

void NewsCoverImage::setHiddenWithoutImage(bool hidden)
{
    hiddenWithoutImage_ = hidden;
    showOrHide();
}

void NewsCoverImage::showOrHide()
{
    // Shown while it loads, so the page does not jump when it arrives.
    if (!hiddenWithoutImage_)
        return;
    // hiddenByFailure_ records that this method did the hiding, so a new loadable address shows
    // the widget again without undoing a hide() from elsewhere.
    if (failed_ && !hiddenByFailure_) {
        hiddenByFailure_ = true;
        hide();
    } else if (!failed_ && hiddenByFailure_) {
        hiddenByFailure_ = false;
        show();
    }
}

QCoro::Task<void> NewsCoverImage::load(QUrl url)
{
    const QPointer<NewsCoverImage> self(this);
    QImage image = co_await NetworkImageLoader::shared().load(url);
    // The widget may be gone or have another address after the wait; a late result for the old
    // address is dropped.
    if (!self || QUrl(self->address_.trimmed()) != url)
        co_return;
    self->failed_ = image.isNull();
    self->image_ = std::move(image);
    self->showOrHide();
    self->update();
}

void NewsCoverImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.setClipPath(box);
    painter.fillRect(rect(), FullDesktopPalette::raised(this));
    if (image_.isNull())
        return;
    // A 400x200 image in a 100x100 box scales to 200x100 and starts at x = -50, so 50 pixels are
    // cut on each side.
    const QSizeF scaled = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, image_);
}

} // namespace tavrin
