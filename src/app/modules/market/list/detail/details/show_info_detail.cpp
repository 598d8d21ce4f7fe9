/*
 * Wraps a card in an overlay and presents it, sized to the window.
 */
#include "app/modules/market/list/detail/details/show_info_detail.h"

#include "app/modules/market/list/detail/details/info_detail_card.h"
#include "app/widgets/desktop_dialog/box_overlay.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kInset = 24;

} // namespace

void showInfoDetail(QWidget *context, InfoDetailCard *card)
{
    const auto sizing = [card](const QSize &window) {
        // Keeps the inset free on both sides of a small window: at 390 px the card gets 390 - 48 =
        // 342 px instead of 360, and its height follows.
        const int width = std::min(InfoDetailCard::cardWidth, window.width() - 2 * kInset);
        return QSize(width, card->heightForWidth(width));
    };
    auto *overlay = new BoxOverlay(context, card, sizing, {.inset = kInset});
    overlay->setObjectName(QStringLiteral("infoDetailOverlay"));
    overlay->present();
}

} // namespace tavrin
