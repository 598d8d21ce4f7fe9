/*
 * Builds three order form screens for ETH/USDT over one MarketDetailLogic kept in the dependency
 * container. Each screen function fetches that logic first, because the widgets are built from it,
 * then fills a backdrop and hands it to the caller. Form values are set through the form's own
 * state once the form exists.
 */
#include "screenshots/trade_form_gallery.h"

#include "app/modules/market/list/detail/controllers/market_detail_logic.h"
#include "app/modules/market/list/detail/details/interest_detail.h"
#include "app/modules/market/list/detail/details/limit_price_detail.h"
#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"
#include "app/modules/market/widgets/trade_form/trade_form_page.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/container/dependency_container.h"
#include "screenshots/bounded_wait.h"
#include "screenshots/trade_chart_gallery.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Takes the shared_ptr by value, so the coroutine frame holds its own reference to the wallet
// across the co_await.
QCoro::Task<void> refreshWallet(std::shared_ptr<WalletService> wallet)
{
    try {
        co_await wallet->refreshStatus();
    } catch (const std::exception &) {
        // Without it the form shows a zero balance.
    }
}

// The ETH/USDT detail logic, set up once per run as its page would have it.
MarketDetailLogic &demoLogic(const ScreenContext &context)
{
    // Comes first because it registers the WalletService that is looked up further down.
    prepareDemoDesk(context);
    DependencyContainer &container = DependencyContainer::instance();
    const QString tag = MarketDetailLogic::containerTag({MarketType::crypto, QStringLiteral("ETHUSDT")});
    // A later screen in the same run returns here, so the wallet refresh, the seed row and the
    // wait for initialisation happen only for the first one.
    if (const auto logic = container.tryFind<MarketDetailLogic>(tag))
        return *logic;
    if (const auto wallet = container.tryFind<WalletService>())
        waitAtMost(refreshWallet(wallet), std::chrono::seconds(5));
    MarketListItem row;
    row.ticker = QStringLiteral("ETHUSDT");
    row.name = QStringLiteral("ETH/USDT");
    row.ask = Decimal::parse(u"2250.60");
    row.bid = Decimal::parse(u"2250.10");
    row.pricePrecision = 2;
    // The container keeps a reference too, so the object returned by reference outlives this local
    // pointer.
    const auto logic = container.put<MarketDetailLogic>(
        std::make_shared<MarketDetailLogic>(InstrumentKey{MarketType::crypto, row.ticker}, row), {.tag = tag, .permanent = true});
    waitAtMost(logic->initialized(), std::chrono::seconds(5));
    return *logic;
}

std::unique_ptr<QWidget> backdrop()
{
    auto root = std::make_unique<QWidget>();
    root->setAutoFillBackground(true);
    return root;
}

} // namespace

std::unique_ptr<QWidget> tradeFormMarketScreen(const ScreenContext &context)
{
    MarketDetailLogic &logic = demoLogic(context);
    auto root = backdrop();
    auto *layout = new QVBoxLayout(root.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new TradeFormPage(logic, false);
    layout->addWidget(form);
    TradeFormState &state = form->state();
    state.moveSlider(40);
    // Stops are switched on before a take-profit is submitted. At a price of 2250.60, for example,
    // the submitted value is 2251.10, short of the 2251.60 that a whole unit would give.
    state.setTakeProfitStopLossEnabled(true);
    // Below one unit above the price: the take-profit text shows.
    state.submitTakeProfit(state.price() + Price::parse(u"0.5"));
    return root;
}

std::unique_ptr<QWidget> tradeFormLimitDialogScreen(const ScreenContext &context)
{
    MarketDetailLogic &logic = demoLogic(context);
    auto root = backdrop();
    auto *form = new TradeFormPage(logic, true);
    auto *dialog = new TradeFormDialogOverlay(root.get(), form);
    form->state().chooseOrderType(TradeFormState::limitOrder);
    form->state().moveSlider(25);
    // Presented last, when the order type and slider are already set.
    dialog->present();
    return root;
}

std::unique_ptr<QWidget> tradeFormInfoDialogsScreen(const ScreenContext &context)
{
    MarketDetailLogic &logic = demoLogic(context);
    auto root = backdrop();
    auto *row = new QHBoxLayout(root.get());
    row->setContentsMargins(40, 40, 40, 40);
    row->setSpacing(24);
    // If no interest and fee data has arrived by now, the card is built from a default item
    // instead.
    row->addWidget(new InterestDetail(logic.interestAndFee().value_or(InterestAndFeeItem{})), 0, Qt::AlignTop);
    auto *tips = new QVBoxLayout;
    tips->setSpacing(24);
    tips->addWidget(new LimitPriceDetail(false), 0, Qt::AlignTop);
    tips->addWidget(new LimitPriceDetail(true), 0, Qt::AlignTop);
    tips->addStretch(1);
    row->addLayout(tips);
    row->addStretch(1);
    return root;
}

} // namespace tavrin
