/*
 * Shows an image cropped to a round or rounded-square shape, with a text or plain fill while there
 * is none. Both image setters record their source in address_ and clear image_ first, so the old
 * picture never stands in for the new one. A web image comes from the cache at once or from load
 * later, and load uses address_ to tell whether its result is still wanted.
 */
#include "app/modules/home/widgets/standard_shell/shell_avatar.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSvgRenderer>

namespace tavrin {

ShellAvatar::ShellAvatar(Shape shape, int side, QWidget *parent) : QWidget(parent), shape_(shape), side_(side)
{
    setFixedSize(side, side);
}

void ShellAvatar::setImageUrl(const QString &address)
{
    // Repeating the current address keeps the image and starts no second load.
    if (address == address_)
        return;
    address_ = address;
    image_ = QImage();
    update();
    const QUrl url(address);
    if (!NetworkImageLoader::isLoadable(url))
        return;
    // A cached image is set right here and appears without a moment of fallback.
    image_ = NetworkImageLoader::shared().cached(url);
    if (image_.isNull())
        startDetached(load(address), QStringLiteral("avatar image"));
}

void ShellAvatar::setImageResource(const QString &resource)
{
    // Replacing the address also makes a web load still under way drop its result.
    address_ = resource;
    image_ = QImage();
    // Other paths are not opened and leave the fallback showing.
    if (resource.startsWith(u":/")) {
        // Drawn at twice the side so that it stays sharp on dense screens.
        QSvgRenderer svg(resource);
        if (svg.isValid()) {
            image_ = QImage(side_ * 2, side_ * 2, QImage::Format_ARGB32_Premultiplied);
            image_.fill(Qt::transparent);
            QPainter painter(&image_);
            svg.render(&painter);
        } else {
            // Resources that are not valid SVG are read as ordinary images.
            image_.load(resource);
        }
    }
    update();
}

// The address is taken by value because the coroutine outlives the caller's string.
QCoro::Task<void> ShellAvatar::load(QString address)
{
    const QPointer<ShellAvatar> self(this);
    const QImage image = co_await NetworkImageLoader::shared().load(QUrl(address));
    // During the wait the avatar may have been deleted or given another source; either way the
    // image is dropped. The null test must come first, as the second one reads through the
    // pointer.
    if (!self || self->address_ != address)
        co_return;
    self->image_ = image;
    self->update();
}

void ShellAvatar::setFallbackText(const QString &text)
{
    text_ = text;
    update();
}

void ShellAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    if (shape_ == Shape::round)
        shape.addEllipse(box);
    else
        shape.addRoundedRect(box, side_ * 0.28, side_ * 0.28);
    painter.setClipPath(shape);
    if (!image_.isNull()) {
        paintCoverImage(painter, shape, image_);
        return;
    }
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    if (text_.isEmpty()) {
        painter.fillPath(shape, ColorSchemeExtension::outlineVariantColor(this));
        return;
    }
    QColor faint = primary;
    faint.setAlphaF(0.14);
    painter.fillPath(shape, faint);
    QFont font = this->font();
    // Text is 0.4 of the side but at least 8 px: a side of 36 gives 14, a side of 16 gives 8
    // instead of 6.
    font.setPixelSize(std::max(8, int(side_ * 0.4)));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(primary);
    painter.drawText(box, Qt::AlignCenter, text_);
}

void ShellAvatar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tavrin
