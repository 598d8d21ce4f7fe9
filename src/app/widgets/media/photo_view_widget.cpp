/*
 * Builds a page with a title bar above an image view and loads one image into it. The constructor
 * lays the spinner and the broken-image sign over the view, then starts a coroutine that hides the
 * spinner and either hands the image to the view or shows the sign. The back callback serves both
 * the title bar and the view's dismissal.
 */
#include "app/widgets/media/photo_view_widget.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/media/glyph_icon.h"
#include "app/widgets/media/media_title_bar.h"
#include "app/widgets/media/photo_zoom_view.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

PhotoViewWidget::PhotoViewWidget(QUrl imageUrl, Services services, QWidget *parent)
    : QWidget(parent), services_(std::move(services)),
      view_(new PhotoZoomView([this] {
          if (services_.back)
              services_.back();
      })),
      spinner_(new ProgressRing), broken_(new GlyphIcon(Icon::brokenImage, 64))
{
    // Has to come before the load starts, which uses this pointer without a check.
    if (!services_.images)
        services_.images = &NetworkImageLoader::shared();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MediaTitleBar(QString(), services_.back, this));
    // The spinner and the broken-image sign sit over the view's centre.
    auto *body = new QGridLayout;
    // The three widgets share one cell and stack in the order they are added, so the view comes
    // first; added later, it would cover the spinner and the sign.
    body->addWidget(view_, 0, 0);
    body->addWidget(spinner_, 0, 0, Qt::AlignCenter);
    body->addWidget(broken_, 0, 0, Qt::AlignCenter);
    column->addLayout(body, 1);
    broken_->hide();
    applyStyle();
    startDetached(load(std::move(imageUrl)), QStringLiteral("photo view image"));
}

PhotoViewWidget::~PhotoViewWidget() = default;

QCoro::Task<void> PhotoViewWidget::load(QUrl url)
{
    // The page may be closed while the image loads; the members are used again only after this
    // pointer is checked.
    QPointer<PhotoViewWidget> self(this);
    QCoro::Task<QImage> loading = services_.images->load(url);
    const QImage image = co_await std::move(loading);
    if (!self)
        co_return;
    spinner_->hide();
    if (image.isNull()) {
        image_ = Image::failed;
        broken_->show();
        co_return;
    }
    image_ = Image::shown;
    view_->setImage(image);
}

void PhotoViewWidget::applyStyle()
{
    const QColor background = ColorSchemeExtension::surfaceColor(this);
    view_->setBackgroundBrush(background);
    // The colour is part of the glyph, so a new theme means setting the glyph again.
    broken_->setGlyph(Icon::brokenImage, ColorSchemeExtension::onSurfaceVariantColor(this));
    QPalette fill = palette();
    fill.setColor(QPalette::Window, background);
    setPalette(fill);
    setAutoFillBackground(true);
}

void PhotoViewWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
