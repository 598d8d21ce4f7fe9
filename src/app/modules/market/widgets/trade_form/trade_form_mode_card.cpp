#include "app/modules/market/widgets/trade_form/trade_form_mode_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QPushButton *choice(const QString &key, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(keyText(key), parent);
    button->setObjectName(name);
    button->setFixedHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void paintChoice(QPushButton &button, const QColor &fill, const QColor &text, const QColor &border)
{
    button.setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                                        " border-radius: 10px; font-weight: 600; font-size: 14px; }")
                             .arg(tradeFormCssColor(fill), tradeFormCssColor(text), tradeFormCssColor(border)));
}

} // namespace

TradeFormModeCard::TradeFormModeCard(TradeFormState &state, bool withCard, QWidget *parent)
    : TradeFormSection(state, parent),
      buy_(choice(QStringLiteral("tradeOrder_collectBuy"), QStringLiteral("buySide"), this)),
      sell_(choice(QStringLiteral("tradeOrder_collectSell"), QStringLiteral("sellSide"), this)),
      market_(choice(QStringLiteral("tradeOrder_marketPriceShort"), QStringLiteral("marketTab"), this)),
      limit_(choice(QStringLiteral("tradeOrder_limit"), QStringLiteral("limitTab"), this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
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
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(10);
    tabs->addWidget(market_);
    tabs->addWidget(limit_);
    column->addLayout(sides);
    column->addLayout(tabs);
    // Pressing the side already chosen runs the same steps again.
    connect(buy_, &QPushButton::clicked, this, [this] { this->state().chooseSide(true); });
    connect(sell_, &QPushButton::clicked, this, [this] { this->state().chooseSide(false); });
    connect(market_, &QPushButton::clicked, this, [this] { this->state().chooseOrderType(TradeFormState::marketOrder); });
    connect(limit_, &QPushButton::clicked, this, [this] { this->state().chooseOrderType(TradeFormState::limitOrder); });
    refresh();
}

void TradeFormModeCard::refresh()
{
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(this);
    const QColor outline = ColorSchemeExtension::outlineVariantColor(this);
    const QColor clear(Qt::transparent);
    const bool buy = state().isBuy();
    paintChoice(*buy_, buy ? TradeFormLook::buyColor() : clear, buy ? QColor(Qt::white) : muted,
          buy ? TradeFormLook::buyColor() : outline);
    paintChoice(*sell_, !buy ? TradeFormLook::sellColor() : clear, !buy ? QColor(Qt::white) : muted,
          !buy ? TradeFormLook::sellColor() : outline);
    const bool limit = state().isLimitOrder();
    QColor tint = TradeFormLook::accent(limit);
    tint.setAlphaF(0.14);
    paintChoice(*market_, !limit ? tint : clear, !limit ? TradeFormLook::marketAccent() : muted,
          !limit ? TradeFormLook::marketAccent() : outline);
    paintChoice(*limit_, limit ? tint : clear, limit ? TradeFormLook::limitAccent() : muted,
          limit ? TradeFormLook::limitAccent() : outline);
}

} // namespace tavrin
