/*
 * Offers the choice of side and of order type. A click only tells the shared state what was
 * chosen; refresh() reads the state back and marks the buttons, so the highlight shows what the
 * state holds rather than what was pressed last. The constructor builds the buttons, then the tab
 * strip around two of them, and refreshes last because refresh() uses them all.
 */
#include "app/modules/market/widgets/trade_form/trade_form_mode_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/widgets/trade_form/trade_form_choice_button.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/trade_form_tab_strip.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

TradeFormChoiceButton *choice(const QString &key, const QString &name, QWidget *parent)
{
    auto *button = new TradeFormChoiceButton(keyText(key), parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TradeFormModeCard::TradeFormModeCard(TradeFormState &state, bool withCard, QWidget *parent)
    : TradeFormSection(state, parent),
      buy_(choice(QStringLiteral("tradeOrder_collectBuy"), QStringLiteral("buySide"), this)),
      sell_(choice(QStringLiteral("tradeOrder_collectSell"), QStringLiteral("sellSide"), this)),
      market_(choice(QStringLiteral("tradeOrder_marketPriceShort"), QStringLiteral("marketTab"), this)),
      limit_(choice(QStringLiteral("tradeOrder_limit"), QStringLiteral("limitTab"), this)), tabs_(nullptr)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Both layouts are filled through this pointer: it stays on the bare outer column, or moves to
    // the card's column below the title.
    QVBoxLayout *column = outer;
    if (withCard) {
        auto *card = new TradeFormCard(this);
        card->addTitle(fullDesktopText(QStringLiteral("委托设置")));
        outer->addWidget(card);
        column = card->column();
    }
    auto *sides = new QHBoxLayout;
    sides->setSpacing(10);
    sides->addWidget(buy_);
    sides->addWidget(sell_);
    // The strip is given the two tab buttons, so only the strip is added to the column.
    tabs_ = new TradeFormTabStrip(market_, limit_, this);
    column->addLayout(sides);
    column->addWidget(tabs_);
    // Pressing the side already chosen runs the same steps again.
    connect(buy_, &QPushButton::clicked, this, [this] { this->state().chooseSide(true); });
    connect(sell_, &QPushButton::clicked, this, [this] { this->state().chooseSide(false); });
    connect(market_, &QPushButton::clicked, this, [this] { this->state().chooseOrderType(TradeFormState::marketOrder); });
    connect(limit_, &QPushButton::clicked, this, [this] { this->state().chooseOrderType(TradeFormState::limitOrder); });
    refresh();
}

void TradeFormModeCard::slideTabsInFrom(int orderTypeIndex)
{
    tabs_->slideInFrom(orderTypeIndex);
}

void TradeFormModeCard::refresh()
{
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(this);
    const QColor outline = ColorSchemeExtension::outlineVariantColor(this);
    const QColor clear(Qt::transparent);
    // The look of a button that is not chosen, shared by sides and tabs: no ground, muted text and
    // a quiet outline.
    const TradeFormChoiceLook idle{clear, muted, outline};
    for (const bool buy : {true, false}) {
        TradeFormChoiceButton *side = buy ? buy_ : sell_;
        const QColor colour = TradeFormLook::sideColor(buy);
        side->setLooks(idle, {colour, QColor(Qt::white), colour});
        // Exactly one side is chosen: when selling, isBuy() is false, which differs from true for
        // the buy button and equals false for the sell button.
        side->setChosen(state().isBuy() == buy);
    }
    // The chosen tab shows its text in its accent on the indicator's tint.
    std::array<TradeFormChoiceLook, 2> indicator;
    // Index 0 is the market tab and index 1 the limit tab; select() below uses the same order.
    for (const bool limit : {false, true}) {
        const QColor accent = TradeFormLook::accent(limit);
        QColor tint = accent;
        tint.setAlphaF(0.14);
        indicator[limit ? 1 : 0] = {tint, accent, accent};
        (limit ? limit_ : market_)->setLooks(idle, {clear, accent, clear});
    }
    // Both indicator looks are handed over, not only the chosen one, so the strip has the colours
    // of either end.
    tabs_->select(state().isLimitOrder() ? 1 : 0, indicator);
}

} // namespace tavrin
