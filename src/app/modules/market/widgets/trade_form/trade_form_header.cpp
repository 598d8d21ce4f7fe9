#include "app/modules/market/widgets/trade_form/trade_form_header.h"

#include "app/modules/market/list/detail/controllers/detail_page_routes.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/trade_form/trade_form_logo.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kStatWidth = 150;

QPushButton *action(const QString &glyph, const QString &name, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(glyph, parent);
    button->setObjectName(name);
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; font-size: 18px; }")
                              .arg(tradeFormCssColor(color)));
    return button;
}

QWidget *statBox(QWidget *parent, const QString &caption, const QColor &color, QLabel *value)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("tradeFormStat"));
    box->setFixedWidth(kStatWidth);
    QColor ground = color;
    ground.setAlphaF(0.12);
    box->setStyleSheet(QStringLiteral("QFrame#tradeFormStat { background-color: %1; border-radius: 10px; }")
                           .arg(tradeFormCssColor(ground)));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    column->addWidget(tradeFormLabel(caption, TextSchemeExtension::labelSmallTextStyle(parent), color, box));
    value->setParent(box);
    column->addWidget(value);
    return box;
}

} // namespace

void addTradeFormRouteActions(QHBoxLayout &row, QWidget *parent, const QColor &color)
{
    // The pages these open belong to other screens; without them the
    // actions are left out.
    const auto routes = DependencyContainer::instance().tryFind<DetailPageRoutes>();
    if (!routes)
        return;
    QPushButton *favourites = action(QStringLiteral("☆"), QStringLiteral("tradeFormFavourites"), color, parent);
    QPushButton *search = action(QStringLiteral("⌕"), QStringLiteral("tradeFormSearch"), color, parent);
    QObject::connect(favourites, &QPushButton::clicked, parent, [parent] {
        // After the current frame, and only while the form is still shown.
        QTimer::singleShot(0, parent, [] {
            if (auto routes = DependencyContainer::instance().tryFind<DetailPageRoutes>())
                routes->openFocusListPage();
        });
    });
    QObject::connect(search, &QPushButton::clicked, parent, [] {
        if (auto routes = DependencyContainer::instance().tryFind<DetailPageRoutes>())
            routes->openSearchPage(false);
    });
    row.addWidget(favourites);
    row.addWidget(search);
    search->setVisible(routes->offersSearchPage());
}

TradeFormHeader::TradeFormHeader(TradeFormState &state, std::function<void()> back, QWidget *parent)
    : TradeFormSection(state, parent)
{
    const QColor text = ColorSchemeExtension::onSurfaceColor(this);
    const QColor muted = ColorSchemeExtension::onSurfaceVariantColor(this);
    auto *card = new TradeFormCard(this, 14);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    card->column()->addLayout(row);

    back_ = action(QStringLiteral("‹"), QStringLiteral("tradeFormBack"), text, card);
    connect(back_, &QPushButton::clicked, this, std::move(back));
    row->addWidget(back_);
    logo_ = new TradeFormLogo(40, TradeFormLogo::Tile::rounded, card);
    logo_->setObjectName(QStringLiteral("tradeFormLogo"));
    row->addWidget(logo_);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    TextStyle titleStyle = TextSchemeExtension::titleMediumTextStyle(this);
    titleStyle.fontWeight = 700;
    title_ = tradeFormLabel({}, titleStyle, text, card);
    title_->setObjectName(QStringLiteral("tradeFormTitle"));
    subtitle_ = tradeFormLabel({}, TextSchemeExtension::bodySmallTextStyle(this), muted, card);
    subtitle_->setObjectName(QStringLiteral("tradeFormSubtitle"));
    names->addWidget(title_);
    names->addWidget(subtitle_);
    row->addLayout(names, 1);

    TextStyle statStyle = TextSchemeExtension::titleSmallTextStyle(this);
    statStyle.fontWeight = 700;
    ask_ = tradeFormLabel({}, statStyle, TradeFormLook::buyColor(), card);
    bid_ = tradeFormLabel({}, statStyle, TradeFormLook::sellColor(), card);
    row->addWidget(statBox(card, keyText(QStringLiteral("marketPage_askPrice")), TradeFormLook::buyColor(), ask_));
    row->addWidget(statBox(card, keyText(QStringLiteral("marketPage_bidPrice")), TradeFormLook::sellColor(), bid_));

    addTradeFormRouteActions(*row, card, text);
    refresh();
}

void TradeFormHeader::refresh()
{
    const TradeFormState &form = state();
    const MarketDetailLogic &logic = form.logic();
    const MarketDetailItem &detail = logic.detail().value();
    title_->setText(detail.name.isEmpty() ? logic.ticker() : detail.name);
    const QString type = keyText(form.isLimitOrder() ? QStringLiteral("tradeOrder_limit")
                                                     : QStringLiteral("tradeOrder_marketPriceShort"));
    const QString side = keyText(form.isBuy() ? QStringLiteral("tradeOrder_collectBuy")
                                              : QStringLiteral("tradeOrder_collectSell"));
    subtitle_->setText(QStringList{logic.ticker(), type, side}.join(QStringLiteral("  •  ")));
    // Only crypto instruments show their logo here; the others keep the tile.
    logo_->setContent(logic.market() == MarketType::crypto ? detail.logo : QString(), logic.ticker().left(1).toUpper(),
                      TradeFormLook::accent(form.isLimitOrder()));
    ask_->setText(logic.priceToPrecision(logic.buyPrice().value()));
    bid_->setText(logic.priceToPrecision(logic.sellPrice().value()));
}

} // namespace tavrin
