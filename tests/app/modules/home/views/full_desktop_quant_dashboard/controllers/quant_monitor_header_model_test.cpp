/*
 * Feeds hand-made header inputs to Model::of and compares the texts, flags and action buttons it
 * returns. ready() gives a stopped baseline with two accounts, two strategies and two markets; a
 * test changes the few fields it is about and calls Model::of again, because a model is computed
 * from the inputs as they are at the call and does not follow later changes. The translator handed
 * in puts brackets around what it is given, so an expected text also says which of its parts are
 * translated and which are plain data.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_monitor_header_model.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using Model = QuantMonitorHeaderModel;
using Action = QuantMonitorHeaderModel::Action;

// Marks what was translated, so that the tests see which texts are data.
QString tr(const QString &text) { return u"["_s + text + u"]"_s; }

// Leaves the model choice, the tradable flag and the run flags at their defaults. A test that
// depends on one of them sets it itself, so changing a default in the inputs can change what these
// tests mean.
QuantMonitorHeaderInputs ready()
{
    QuantMonitorHeaderInputs in;
    in.width = 1200;
    in.accountReady = true;
    // The number beside a name comes back as the option's value in text form: 100 at index 1 is
    // expected as "100" in the account selector.
    in.accounts = {{u"USD 账户"_s, 0}, {u"USDT 账户"_s, 100}};
    in.selectedAccount = u"USDT 账户"_s;
    in.available = u"1520.25"_s;
    in.status = u"已停止"_s;
    in.strategies = {{u"Dual MA"_s, u"v2.3"_s}, {u"RSI"_s, u"v1"_s}};
    in.strategyName = u"Dual MA"_s;
    in.strategyVersion = u"v2.3"_s;
    in.markets = {{1, u"美股"_s}, {5, u"加密货币"_s}};
    in.symbol = u"BTCUSDT"_s;
    in.timeframe = u"1h"_s;
    return in;
}

// Keeps the order of the buttons, so a comparison with a list checks their places as well as their
// presence. Other tests rely on those places when they index actions[0] and actions[1].
QList<Action> actions(const Model &model)
{
    QList<Action> made;
    for (const Model::ActionButton &button : model.actions)
        made << button.action;
    return made;
}

TEST(QuantMonitorHeaderModel, CompactBelow800AndTheInfoLine)
{
    QuantMonitorHeaderInputs in = ready();
    // 799 and 800 are the two sides of the limit: the first is compact, the second is not.
    in.width = 799;
    EXPECT_TRUE(Model::of(in, tr).compact);
    in.width = 800;
    const Model wide = Model::of(in, tr);
    EXPECT_FALSE(wide.compact);
    // The symbol and the timeframe's value stand without brackets, so they are data. The two
    // captions are translated one by one, not as part of a whole sentence.
    EXPECT_EQ(wide.info, u"BTCUSDT   ·   [周期] 1h   ·   [本地运行器]"_s);
    EXPECT_EQ(wide.status, u"[已停止]"_s);
    EXPECT_EQ(actions(wide), (QList<Action>{Action::start, Action::restart, Action::backtest, Action::parameters}));
}

TEST(QuantMonitorHeaderModel, AccountSelectorTextsTooltipsAndEnabling)
{
    struct Case {
        const char *name;
        bool loading;
        bool switching;
        std::optional<QString> error;
        bool readyAccount;
        bool running;
        QString text;
        // Without a ready account or an error this is the prompt to choose one. A failure puts its
        // raw text here, unbracketed, while the selector's own text asks for a retry.
        QString tooltip;
        bool enabled;
        // Independent of enabled: the loading row is busy and disabled, the switching row busy and
        // enabled, and the running row disabled without being busy.
        bool busy;
    } cases[] = {
        {"loading", true, false, {}, false, false, u"[正在读取账户]"_s, u"[选择账号]"_s, false, true},
        {"failed", false, false, u"HTTP 500"_s, false, false, u"[账户读取失败，点击重试]"_s, u"HTTP 500"_s, true, false},
        {"ready", false, false, {}, true, false, u"USDT 账户"_s, u"USDT 账户 · [可用资金] 1520.25"_s, true, false},
        {"switching", false, true, {}, false, false, u"USDT 账户"_s, u"[选择账号]"_s, true, true},
        {"running", false, false, {}, true, true, u"USDT 账户"_s, u"USDT 账户 · [可用资金] 1520.25"_s, false, false},
    };
    for (const Case &c : cases) {
        QuantMonitorHeaderInputs in = ready();
        in.loadingAccounts = c.loading;
        in.switching = c.switching;
        in.accountError = c.error;
        in.accountReady = c.readyAccount;
        in.running = c.running;
        const Model::Selector account = Model::of(in, tr).account;
        EXPECT_EQ(account.text, c.text) << c.name;
        EXPECT_EQ(account.tooltip, c.tooltip) << c.name;
        EXPECT_EQ(account.enabled, c.enabled) << c.name;
        EXPECT_EQ(account.busy, c.busy) << c.name;
    }
    // The same cleared list reads first as "no accounts" and, once accountError is set, as a
    // failed read, so the error takes precedence over the empty list.
    QuantMonitorHeaderInputs none = ready();
    none.accounts.clear();
    EXPECT_EQ(Model::of(none, tr).account.emptyText, u"[暂无可用账户]"_s);
    none.accountError = u"x"_s;
    EXPECT_EQ(Model::of(none, tr).account.emptyText, u"[账户读取失败，点击重试]"_s);
    EXPECT_EQ(Model::of(ready(), tr).account.options[1].value, u"100"_s);
}

TEST(QuantMonitorHeaderModel, StrategyAndStartWaitForAReadyAccountAModelAndATradableProduct)
{
    QuantMonitorHeaderInputs in = ready();
    // The inputs still name Dual MA, yet the selector shows its prompt: a strategy name alone is
    // not enough while no account is ready and no model is selected.
    in.accountReady = false;
    Model model = Model::of(in, tr);
    EXPECT_FALSE(model.strategy.enabled);
    EXPECT_EQ(model.strategy.text, u"[选择模型]"_s);
    EXPECT_FALSE(model.actions[0].enabled);

    // The account and the model together open the strategy selector; start needs canTrade on top
    // of them, which is why it is checked before and after that flag is set.
    in.accountReady = true;
    in.modelSelected = true;
    model = Model::of(in, tr);
    EXPECT_TRUE(model.strategy.enabled);
    EXPECT_EQ(model.strategy.text, u"Dual MA  v2.3"_s);
    EXPECT_FALSE(model.actions[0].enabled); // no tradable product yet
    in.canTrade = true;
    EXPECT_TRUE(Model::of(in, tr).actions[0].enabled);
    // While the account's orders are read again, a start would be refused.
    in.ordersRead = false;
    EXPECT_FALSE(Model::of(in, tr).actions[0].enabled);
    in.ordersRead = true;
    EXPECT_TRUE(Model::of(in, tr).actions[0].primary);
    // The checked option is the one that matches strategyName and strategyVersion, here index 0.
    // Option labels join name and version with two spaces, as the selector's own text does.
    EXPECT_TRUE(Model::of(in, tr).strategy.options[0].checked);
    EXPECT_EQ(Model::of(in, tr).strategy.options[1].label, u"RSI  v1"_s);
    // With nothing to choose from, the selector is disabled although the account and the model are
    // still set.
    in.strategies.clear();
    EXPECT_FALSE(Model::of(in, tr).strategy.enabled);
}

TEST(QuantMonitorHeaderModel, RunningShowsStopAndRestartOnlyWhileRunning)
{
    QuantMonitorHeaderInputs in = ready();
    in.modelSelected = true;
    in.canTrade = true;
    // starting alone already puts stop in start's place at index 0, before running is set. Restart
    // keeps index 1 but is disabled until the run is up.
    in.starting = true;
    Model model = Model::of(in, tr);
    EXPECT_EQ(model.actions[0].action, Action::stop);
    EXPECT_TRUE(model.actions[0].danger);
    EXPECT_FALSE(model.actions[1].enabled); // restart while starting
    EXPECT_FALSE(model.market.enabled);
    in.starting = false;
    in.running = true;
    model = Model::of(in, tr);
    EXPECT_EQ(model.actions[0].label, u"[停止策略]"_s);
    EXPECT_TRUE(model.actions[1].enabled);
}

TEST(QuantMonitorHeaderModel, ALockedProductShowsLocksAndTheModelsTickerUntilItsDetailLoads)
{
    QuantMonitorHeaderInputs in = ready();
    in.modelSelected = true;
    in.productLocked = true;
    in.modelTicker = u"AAPL"_s;
    in.selectedMarket = u"美股"_s;
    // The market is given as a name and as its type number; 1 is the number ready() lists beside
    // the same name.
    in.selectedMarketType = 1;
    // A ticker is listed, yet the locked selector must offer no options, so their absence comes
    // from the lock and not from a lack of data.
    in.tickers = {{u"AAPL"_s, u"Apple"_s}};
    Model model = Model::of(in, tr);
    EXPECT_TRUE(model.market.locked);
    EXPECT_TRUE(model.ticker.locked);
    EXPECT_FALSE(model.market.enabled);
    EXPECT_FALSE(model.ticker.enabled);
    EXPECT_EQ(model.market.text, u"[美股]"_s);
    EXPECT_EQ(model.ticker.text, u"AAPL"_s);
    EXPECT_TRUE(model.ticker.options.isEmpty());
    // The detail's ticker takes precedence over the model's: the text goes from AAPL to AAPL.US
    // although modelTicker is unchanged.
    in.detailTicker = u"AAPL.US"_s;
    EXPECT_EQ(Model::of(in, tr).ticker.text, u"AAPL.US"_s);
    // Not chosen yet: no locks.
    in.modelSelected = false;
    // productLocked is still true here, so the missing model choice is what takes the lock away.
    EXPECT_FALSE(Model::of(in, tr).market.locked);
}

TEST(QuantMonitorHeaderModel, AFreeProductListsTheMarketsTickersAndTheRetry)
{
    QuantMonitorHeaderInputs in = ready();
    in.modelSelected = true;
    in.productLocked = false;
    Model model = Model::of(in, tr);
    EXPECT_TRUE(model.market.enabled);
    EXPECT_FALSE(model.ticker.enabled); // no market yet
    EXPECT_EQ(model.market.text, u"[选择市场]"_s);
    EXPECT_EQ(model.ticker.text, u"[选择交易产品]"_s);
    // An option carries the market's type number as its value and the translated name as its
    // label, so a choice is told by a value that does not change with the language.
    EXPECT_EQ(model.market.options[1].value, u"5"_s);
    EXPECT_EQ(model.market.options[1].label, u"[加密货币]"_s);

    in.selectedMarket = u"加密货币"_s;
    in.selectedMarketType = 5;
    // The second ticker has no name. Its label is then the bare symbol, without the " · " that
    // joins symbol and name in the first.
    in.tickers = {{u"BTCUSDT"_s, u"Bitcoin"_s}, {u"ETHUSDT"_s, QString()}};
    model = Model::of(in, tr);
    EXPECT_TRUE(model.ticker.enabled);
    ASSERT_EQ(model.ticker.options.size(), 2);
    EXPECT_EQ(model.ticker.options[0].label, u"BTCUSDT · Bitcoin"_s);
    EXPECT_EQ(model.ticker.options[1].label, u"ETHUSDT"_s);
    // While a run is active the ticker stays usable, the market does not.
    in.running = true;
    EXPECT_TRUE(Model::of(in, tr).ticker.enabled);
    EXPECT_FALSE(Model::of(in, tr).market.enabled);

    in.running = false;
    // The two tickers are still in the inputs, but loading replaces the text and disables the
    // selector.
    in.productLoading = true;
    EXPECT_EQ(Model::of(in, tr).ticker.text, u"[正在读取产品]"_s);
    EXPECT_FALSE(Model::of(in, tr).ticker.enabled);
    // Cleared before the error is set, so that the failed state is judged without the loading
    // flag.
    in.productLoading = false;
    in.productError = u"timeout"_s;
    model = Model::of(in, tr);
    EXPECT_EQ(model.ticker.text, u"[产品读取失败，点击重试]"_s);
    EXPECT_EQ(model.ticker.tooltip, u"timeout"_s);
    EXPECT_EQ(model.market.tooltip, u"timeout"_s);
    EXPECT_TRUE(model.ticker.enabled);
    // The retry is itself an option, told by a fixed value that is not translated. The selector
    // has to stay enabled in the failed state, or the retry could not be reached.
    EXPECT_EQ(model.ticker.options[0].value, u"__retry__"_s);
    EXPECT_EQ(model.ticker.options[0].label, u"[重试]"_s);
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

TEST(QuantMonitorHeaderModel, ARefusedPendingIntentOffersItsCheckUntilARunStarts)
{
    QuantMonitorHeaderInputs in = ready();
    // The check goes in at index 1 and moves restart to index 2, so a button has to be told by its
    // action and not by a fixed place.
    in.pendingIntent = true;
    Model model = Model::of(in, tr);
    ASSERT_EQ(actions(model), (QList<Action>{Action::start, Action::resolvePending, Action::restart, Action::backtest,
                                             Action::parameters}));
    EXPECT_EQ(model.actions[1].label, u"[核对待确认订单]"_s);
    EXPECT_TRUE(model.actions[1].warning);
    // pendingIntent stays true; starting alone is enough to take the check out of the list.
    in.starting = true;
    EXPECT_FALSE(actions(Model::of(in, tr)).contains(Action::resolvePending));
}

} // namespace
} // namespace tavrin
