/*
 * Loads an image by address and paints it cropped to a circle or a rounded box, with a tinted mark
 * in its place while there is none. setUrl starts the load and resets the image, and painting
 * looks only at whether an image is held, not at the status. An empty size given at construction
 * turns the widget into a square that follows its width.
 */
#include "app/modules/settings/editors/views/profile_image_thumb.h"

#include "app/modules/settings/editors/views/profile_image_fetch.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

ProfileImageThumb::ProfileImageThumb(Shape shape, QSize size, QWidget *parent)
    : QWidget(parent), shape_(shape), size_(size)
{
    // isEmpty holds when either side is zero or less, so 0 x 40 also takes the square branch.
    if (size_.isEmpty()) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    } else {
        setFixedSize(size_);
    }
}

void ProfileImageThumb::setUrl(const QString &url)
{
    // An address that is loading or shown is not asked for again, but one that failed is retried.
    if (url == url_ && status_ != ProfileImageStatus::unavailable)
        return;
    url_ = url;
    image_ = QImage();
    status_ = ProfileImageStatus::loading;
    // Only the answer for the latest address is shown.
    const int generation = ++generation_;
    // A held or refused address answers inside this call, so the status and generation must be set
    // before it. If A is asked for as 1 and B as 2, A's late answer compares 1 with 2 and is
    // dropped.
    fetchProfileImage(this, url, [this, generation](const QImage &image) {
        if (generation != generation_)
            return;
        image_ = image;
        status_ = image.isNull() ? ProfileImageStatus::unavailable : ProfileImageStatus::shown;
        update();
    });
    update();
}

bool ProfileImageThumb::hasHeightForWidth() const
{
    return size_.isEmpty();
}

int ProfileImageThumb::heightForWidth(int width) const
{
    return size_.isEmpty() ? width : size_.height();
}

QSize ProfileImageThumb::sizeHint() const
{
    return size_.isEmpty() ? QSize(240, 240) : size_;
}

void ProfileImageThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect());
    QPainterPath clip;
    if (shape_ == Shape::circle)
        clip.addEllipse(box);
    else
        clip.addRoundedRect(box, 8, 8);
    painter.setClipPath(clip);
    if (!image_.isNull()) {
        paintCoverImage(painter, clip, image_);
        return;
    }
    QColor fill = ColorSchemeExtension::surfaceVariantColor(this);
    painter.fillPath(clip, fill);
    // Half the shorter side but at least 8: a 40 x 40 thumb gets a mark of 20 placed at 10, 10.
    const int mark = qMax(8, qMin(width(), height()) / 2);
    const QRect markBox((width() - mark) / 2, (height() - mark) / 2, mark, mark);
    painter.drawPixmap(markBox, tintedIcon(lineIcon(Icon::image), markBox.size(),
                                           ColorSchemeExtension::onSurfaceVariantColor(this), devicePixelRatioF()));
}

} // namespace tavrin
