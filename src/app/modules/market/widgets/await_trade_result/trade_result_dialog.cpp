/*
 * Shows one result card in its centre and replaces it whenever the controller's value, the theme,
 * the language or the layout class changes. Each of these paths ends in rebuild(), which reads the
 * window size, picks the desktop or compact card and fades in new content where that applies. Save
 * and share start from the card on screen: it is rendered to PNG bytes first, and the rest of the
 * work uses those bytes. detach() cuts the link to the controller, after which the last card stays
 * as it is.
 */
#include "app/modules/market/widgets/await_trade_result/trade_result_dialog.h"

#include "app/modules/market/widgets/await_trade_result/compact_trade_result_card.h"
#include "app/modules/market/widgets/await_trade_result/desktop_trade_result_card.h"
#include "app/modules/market/widgets/await_trade_result/trade_result_picture_files.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/utils/notice/app_notice.h"
#include "app/widgets/dialogs/photo_permission.h"
#include "app/widgets/theme/theme_scope.h"

#include <QBuffer>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QVBoxLayout>

namespace tavrin {

namespace {

Q_LOGGING_CATEGORY(lcPicture, "tavrin.trade.result_picture")

void toast(const QString &text)
{
    if (const auto notice = DependencyContainer::instance().tryFind<AppNotice>())
        notice->showNotice(text, std::chrono::milliseconds(2000));
    else
        qCWarning(lcPicture) << "no notice host for" << text;
}

// Takes the bytes by value, so the coroutine owns them while it waits for permission. It uses
// nothing of the dialog, which may be gone by the time the answer comes.
QCoro::Task<void> saveCaptured(QByteArray png)
{
    const bool granted = co_await checkPhotoPermission();
    if (!granted) {
        toast(QStringLiteral("Permission denied"));
        co_return;
    }
    if (TradeResultPictureFiles::saveToGallery(png, Clock::current().nowMs()))
        toast(keyText(QStringLiteral("walletPage_savePictures")));
    else
        toast(QStringLiteral("Save failed"));
}

} // namespace

TradeResultDialog::TradeResultDialog(TradeResultDialogController &controller, QWidget *parent)
    : QWidget(parent), controller_(&controller)
{
    setObjectName(QStringLiteral("tradeResultDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Later values arrive through the subscription; the direct call after it shows the value the
    // controller holds now.
    subscription_ = controller.value().subscribe([this](const TradeResultDialogValue &value) { rebuild(value); });
    rebuild(controller.value().value());
}

// For the time when the controller may go before the widget does. Resize and change events test
// the pointer and then do nothing, and so does the close button; the card can still be captured.
void TradeResultDialog::detach()
{
    subscription_ = {};
    controller_ = nullptr;
}

// Cards are never updated in place: a new one is built for each call and takes over from the old
// one. The layout choice and shown key are stored here for the resize check and for the next
// comparison.
void TradeResultDialog::rebuild(const TradeResultDialogValue &value)
{
    // As a child the dialog measures its top window; as a window of its own it measures its
    // parent, and without a parent it uses its own size.
    const QWidget *frame = window() != this ? window() : parentWidget();
    const int windowWidth = frame ? frame->width() : width();
    const int windowHeight = frame ? frame->height() : height();
    desktop_ = DesktopLayoutContext::isDesktopFrame(windowWidth);
    std::optional<TradeResultPictureCallbacks> pictures;
    if (value.enableImageActions) {
        // The callbacks sit in buttons and may be copied, so they hold a guarded pointer and do
        // nothing once the dialog has been destroyed.
        QPointer<TradeResultDialog> self(this);
        pictures = TradeResultPictureCallbacks{
            [self] {
                if (self)
                    self->saveDialogImage();
            },
            [self](QWidget *origin) {
                if (self)
                    self->shareDialogImage(origin);
            }};
    }
    const ColorScheme &scheme = ThemeScope::of(this)->colorScheme;
    QWidget *next = nullptr;
    if (desktop_) {
        QPointer<TradeResultDialog> self(this);
        next = new DesktopTradeResultCard(
            value,
            [self] {
                // Tests the controller as well as the dialog, since after detach() the dialog can
                // still be alive without one.
                if (self && self->controller_)
                    self->controller_->close();
            },
            pictures, scheme, windowHeight);
    } else {
        next = new CompactTradeResultCard(value, pictures, scheme);
    }
    // Deletion is deferred because the change may come from a click on the old card: an action
    // that sets a new value runs inside that button's own signal, and deleting the button there
    // would pull it from under its handler.
    if (card_)
        card_->deleteLater();
    card_ = next;
    layout()->addWidget(next);
    layout()->setAlignment(next, Qt::AlignCenter);
    const QString key = value.switchKey();
    // Fades only when status, title or subtitle differ. Going from "loading__" to "success_Done_"
    // fades; a change in the details alone swaps the card at once. The stored key is empty only
    // before the first card, which therefore appears without a fade.
    if (key != shownKey_ && !shownKey_.isEmpty())
        fadeIn(desktop_ ? 180 : 240);
    shownKey_ = key;
}

void TradeResultDialog::fadeIn(int durationMs)
{
    // The compact card carries its shadow effect; only the desktop card
    // fades (a widget holds one effect at a time).
    if (!desktop_ || !card_)
        return;
    QPointer<QGraphicsOpacityEffect> effect = new QGraphicsOpacityEffect(card_);
    // Starts fully transparent, so the new card is not seen at full strength before the first
    // step.
    effect->setOpacity(0);
    card_->setGraphicsEffect(effect);
    // The handlers hold guarded pointers to this card and effect, not to card_, because another
    // rebuild may replace the card while the fade runs.
    QPointer<QWidget> card = card_;
    fade_.onStep([effect](double opacity) {
        if (effect)
            effect->setOpacity(opacity);
    });
    fade_.onFinished([card] {
        if (card)
            card->setGraphicsEffect(nullptr);
    });
    fade_.setDuration(std::chrono::milliseconds(durationMs));
    fade_.start(0.0, 1.0);
}

void TradeResultDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QWidget *frame = window() != this ? window() : parentWidget();
    // Rebuilds only when the width crosses between desktop and compact; other resizes keep the
    // present card, so dragging the window edge does not recreate it at each step.
    if (controller_ && frame && DesktopLayoutContext::isDesktopFrame(frame->width()) != desktop_)
        rebuild(controller_->value().value());
}

void TradeResultDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours and translated texts are fixed when a card is built, so a new theme or language
    // needs a new card.
    if (controller_ && (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange))
        rebuild(controller_->value().value());
}

// Renders the card alone, without the dialog around it, and returns nothing when there is no card
// or the PNG cannot be written.
std::optional<QByteArray> TradeResultDialog::captureDialogBytes() const
{
    if (!card_)
        return std::nullopt;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const qreal ratio = screens.isEmpty() ? card_->devicePixelRatioF() : screens.first()->devicePixelRatio();
    // The pixmap is sized in device pixels: a card of 460 by 400 at ratio 2 gives 920 by 800.
    // Setting the ratio on the pixmap lets the card still draw in its own coordinates and fill it.
    QPixmap pixmap(card_->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined content; clearing it keeps the area outside the rounded
    // corners transparent.
    pixmap.fill(Qt::transparent);
    card_->render(&pixmap, {}, {}, QWidget::DrawChildren);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, "PNG", 100) || png.isEmpty())
        return std::nullopt;
    return png;
}

// The picture is taken before permission is asked, so it shows the card as it was at the click,
// whatever happens to the dialog during the wait.
void TradeResultDialog::saveDialogImage()
{
    const auto png = captureDialogBytes();
    if (!png) {
        toast(QStringLiteral("Save failed"));
        return;
    }
    startDetached(saveCaptured(*png), QStringLiteral("saving the result picture"));
}

// `origin` may be null or hidden and serves only the debug log; the picture is the same either
// way. Failing to capture and failing to write both end with the same notice, but only the write
// failure is logged.
void TradeResultDialog::shareDialogImage(QWidget *origin)
{
    // Where a share sheet would point: the pressed button, else the card.
    const QWidget *anchor = origin && origin->isVisible() ? origin : card_.data();
    if (anchor)
        qCDebug(lcPicture) << "share origin" << QRect(anchor->mapToGlobal(QPoint()), anchor->size());
    const auto png = captureDialogBytes();
    if (!png) {
        toast(QStringLiteral("Share failed"));
        return;
    }
    if (!TradeResultPictureFiles::writeForSharing(*png, Clock::current().nowMs())) {
        qCWarning(lcPicture) << "the result picture could not be written for sharing";
        toast(QStringLiteral("Share failed"));
        return;
    }
    // This desktop has no system share sheet.
    toast(QStringLiteral("Share unavailable"));
}

} // namespace tavrin
