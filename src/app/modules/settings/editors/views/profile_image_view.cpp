/*
 * Shows one of three stacked pages, spinner, zoomable image or notice, over a faint rounded box
 * that the widget paints itself. The constructor builds the pages and starts the single load;
 * showStatus then records the state and turns to the matching page. Theme colours are set once at
 * construction and again on a style change.
 */
#include "app/modules/settings/editors/views/profile_image_view.h"

#include "app/modules/settings/editors/views/profile_image_fetch.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/media/photo_zoom_view.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr double kBoxRadius = 12;
constexpr double kFaintFill = 0.45;

QColor faintSurface(const QWidget *context)
{
    QColor fill = ColorSchemeExtension::surfaceVariantColor(context);
    fill.setAlphaF(kFaintFill);
    return fill;
}

} // namespace

// The notice is created inside missing_, so missing_ must stay declared before notice_ in the
// class.
ProfileImageView::ProfileImageView(const QString &url, int height, QWidget *parent)
    : QWidget(parent), stack_(new QStackedLayout(this)), zoom_(new PhotoZoomView({}, this)),
      spinner_(new ProgressRing(this)), missing_(new QWidget(this)),
      notice_(new ProfileText(QString(), {.style = ProfileText::label().style,
                                          .color = ProfileText::label().color,
                                          .alignment = Qt::AlignCenter},
                              missing_))
{
    setFixedHeight(height);
    auto *spinnerBox = new QWidget(this);
    auto *spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);
    auto *missingLayout = new QVBoxLayout(missing_);
    missingLayout->addWidget(notice_, 0, Qt::AlignCenter);
    zoom_->setFrameShape(QFrame::NoFrame);
    // The order of adding fixes the page numbers showStatus relies on: 0 spinner, 1 image, 2
    // notice.
    stack_->addWidget(spinnerBox);
    stack_->addWidget(zoom_);
    stack_->addWidget(missing_);
    applyTheme();
    if (url.isEmpty()) {
        showStatus(ProfileImageStatus::unavailable);
        return;
    }
    showStatus(ProfileImageStatus::loading);
    // A cached image is answered within this call, so the pages and the loading status must be in
    // place first; setting loading afterwards would cover the result with the spinner.
    fetchProfileImage(this, url, [this](const QImage &image) {
        if (!image.isNull())
            zoom_->setImage(image);
        showStatus(image.isNull() ? ProfileImageStatus::unavailable : ProfileImageStatus::shown);
    });
}

void ProfileImageView::showStatus(ProfileImageStatus status)
{
    status_ = status;
    switch (status) {
    case ProfileImageStatus::loading: stack_->setCurrentIndex(0); break;
    case ProfileImageStatus::shown: stack_->setCurrentIndex(1); break;
    case ProfileImageStatus::unavailable:
        // The notice is created empty and gets its text only here, when it is about to be shown.
        notice_->setText(keyText(QStringLiteral("settingPage_imageUnavailable")));
        stack_->setCurrentIndex(2);
        break;
    }
}

// The brush and palette hold colours already worked out, so they must be set again for a new
// theme, while the outer box looks its colour up at each paint.
void ProfileImageView::applyTheme()
{
    zoom_->setBackgroundBrush(faintSurface(this));
    QPalette clear = zoom_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    zoom_->setPalette(clear);
    update();
}

void ProfileImageView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void ProfileImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faintSurface(this));
    painter.drawRoundedRect(QRectF(rect()), kBoxRadius, kBoxRadius);
}

} // namespace tavrin
