#include "app/modules/market/widgets/trade_form/trade_form_funding_rows.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/widgets/trade_form/trade_form_look.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMenuItemHeight = 48;

// The coin's name as the page service knows it.
QString coinName(CoinType coin)
{
    if (const auto pages = DependencyContainer::instance().tryFind<PageService>())
        return pages->getCoinNickname(coinTypeEnum(coin));
    return name(coin);
}

QString leverageText(qint64 leverage)
{
    return QString::number(leverage) + QStringLiteral(" x");
}

QToolButton *menuButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(120);
    button->setFixedHeight(36);
    button->setMenu(new QMenu(button));
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    button->menu()->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 16px; }").arg(kMenuItemHeight - 8));
    return button;
}

void addRow(QVBoxLayout &column, QWidget *parent, const QString &labelKey, QToolButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(tradeFormLabel(keyText(labelKey), TextSchemeExtension::bodyMediumTextStyle(parent),
                                  ColorSchemeExtension::onSurfaceColor(parent), parent),
                   1);
    row->addWidget(button, 0);
    column.addLayout(row);
}

} // namespace

TradeFormFundingRows::TradeFormFundingRows(TradeFormState &state, Frame frame, QWidget *parent)
    : TradeFormSection(state, parent), payment_(menuButton(QStringLiteral("paymentMenu"), this)),
      leverage_(menuButton(QStringLiteral("leverageMenu"), this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = outer;
    if (frame != Frame::bare) {
        auto *card = new TradeFormCard(this);
        if (frame == Frame::titledCard)
            card->addTitle(fullDesktopText(QStringLiteral("资金与杠杆")),
                           fullDesktopText(QStringLiteral("提交委托前选择保证金币种与杠杆")));
        outer->addWidget(card);
        column = card->column();
    }
    addRow(*column, this, QStringLiteral("marketPage_payment"), payment_);
    addRow(*column, this, QStringLiteral("marketPage_marginRate"), leverage_);

    connect(payment_->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu *menu = payment_->menu();
        menu->clear();
        for (const CoinType coin : this->state().logic().paymentList())
            connect(menu->addAction(coinName(coin)), &QAction::triggered, this,
                    [this, coin] { this->state().chooseCoin(coin); });
    });
    connect(leverage_->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu *menu = leverage_->menu();
        menu->clear();
        for (const qint64 leverage : this->state().logic().marginRatios())
            connect(menu->addAction(leverageText(leverage)), &QAction::triggered, this,
                    [this, leverage] { this->state().chooseLeverage(leverage); });
    });
    refresh();
}

void TradeFormFundingRows::refresh()
{
    const MarketDetailLogic &logic = state().logic();
    payment_->setText(coinName(logic.coinType().value()) + QStringLiteral("  ▾"));
    leverage_->setText(leverageText(logic.marginRatio().value()) + QStringLiteral("  ▾"));
}

} // namespace tavrin
