/*
 * Shows a card in the middle of a frameless modal dialog and paints the backdrop around it. The
 * card is in no layout of the dialog, so placeCard sets its geometry by hand from the dialog's
 * current size, within the bounds that cardLimit works out, on each show and resize. The close
 * button and a press outside the card both end in reject.
 */
#include "app/modules/account/login/views/login_overlay_dialog.h"

#include "app/modules/account/login/views/login_themed_frame.h"
#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/overlay/window_layer.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/sign_in_role_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kSideGap = 24;

} // namespace

LoginOverlayDialog::LoginOverlayDialog(int maxWidth, QWidget *anchor)
    : QDialog(anchor ? anchor->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint), maxWidth_(maxWidth),
      card_(new QFrame(this)), close_(new CloseIconButton(card_)), titleRow_(new QHBoxLayout),
      content_(new QVBoxLayout)
{
    setModal(true);
    card_->setObjectName(QStringLiteral("loginOverlayCard"));
    titleRow_->setContentsMargins(0, 0, 0, 0);
    titleRow_->setSpacing(8);
    // The stretch pushes the close button to the right, so a subclass has to insert its title at
    // index 0; one added at the end would land after the button.
    titleRow_->addStretch(1);
    titleRow_->addWidget(close_, 0, Qt::AlignTop);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(12);
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(24, 16, 16, 24);
    column->setSpacing(8);
    column->addLayout(titleRow_);
    column->addLayout(content_, 1);
    connect(close_, &QAbstractButton::clicked, this, &QDialog::reject);
    new WindowLayer(*this, anchor ? anchor->window() : nullptr);
    // During construction this runs the version of this class, even for a subclass that overrides
    // it; a subclass has to call its own.
    applyTheme();
}

QSize LoginOverlayDialog::cardLimit() const
{
    // In a window of 1000 by 700 a maxWidth of 560 gives 560 by 636; at a width of 500 the side
    // gaps leave 452. The lower bound of 0 keeps a tiny window from giving a negative size.
    return QSize(std::max(0, std::min(maxWidth_, width() - 2 * kSideGap)), std::max(0, height() - windowGap));
}

void LoginOverlayDialog::placeCard()
{
    const QSize limit = cardLimit();
    card_->setMaximumSize(limit);
    const int cardWidth = limit.width();
    // Wrapped text gets taller as the card gets narrower, so the height is asked for at the final
    // width where the layout supports that.
    const int wanted = card_->layout()->hasHeightForWidth() ? card_->layout()->heightForWidth(cardWidth)
                                                            : card_->sizeHint().height();
    const int cardHeight = std::min(wanted, limit.height());
    card_->setGeometry((width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight);
}

void LoginOverlayDialog::showEvent(QShowEvent *event)
{
    // Content may have been added since the last resize, so the height is worked out again on each
    // show.
    placeCard();
    QDialog::showEvent(event);
}

void LoginOverlayDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeCard();
}

void LoginOverlayDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses that the card's own widgets ignore also travel up to the dialog, in its coordinates;
    // this test keeps them from closing it.
    if (!card_->geometry().contains(event->position().toPoint())) {
        event->accept();
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void LoginOverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(signInRoleColors(schemeBrightness(this)).overlayBarrier));
}

void LoginOverlayDialog::applyTheme()
{
    setLoginBox(*card_, ColorSchemeExtension::surfaceColor(this), ColorSchemeExtension::outlineVariantColor(this),
                radius);
}

void LoginOverlayDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QDialog::changeEvent(event);
}

} // namespace tavrin
