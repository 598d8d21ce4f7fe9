#include "app/quant/presentation/live/quant_monitor_account.h"
#include "app/quant/presentation/live/quant_monitor_followers.h"
#include "app/quant/presentation/live/quant_monitor_positions.h"
#include "app/quant/presentation/live/quant_monitor_product.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/ws/web_socket_service.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The run monitor's models over a real sign-in to the local back end, its
// socket and a moving market, on virtual time. The day begins at midnight
// of UTC+8, so the seeded last hours' trading is today's.
class QuantMonitorsBackendTest : public test::AccountBackendFixture {
protected:
    QuantMonitorsBackendTest() : AccountBackendFixture(tradingVenue()) {}

    static BackendSettings tradingVenue()
    {
        BackendSettings settings = marketTicking(10);
        settings.demoTradingDay = true;
        return settings;
    }

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("u-1"));
        start({.accountServices = standardAccountServices(dir.path())});
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return socket->isConnected()(); }));
        store = std::make_unique<QuantModelOrderStore>(dir.filePath(QStringLiteral("support")));
        accounts = std::make_unique<QuantMonitorAccounts>(
            QuantMonitorAccounts::Options{.api = [] { return DependencyContainer::instance().tryFind<ApiProvider>(); }});
        positions = std::make_unique<QuantMonitorPositions>(
            *accounts, *store, QuantMonitorPositions::Options{.zone = QTimeZone(8 * 3600)});
        products = std::make_unique<QuantMonitorProducts>([] { return DependencyContainer::instance().tryFind<ApiProvider>(); });
        logs = std::make_unique<QuantMonitorLogs>(QuantMonitorLogs::Options{.account = quantMonitorLogsAccount(*accounts),
                                                                            .positions = quantMonitorLogsPositions(*positions),
                                                                            .product = quantMonitorLogsProduct(*products)});
        equity = std::make_unique<QuantMonitorEquity>(quantMonitorEquityOptions(*accounts));
    }
    void TearDown() override
    {
        logs->dispose();
        equity->dispose();
        positions->dispose();
        accounts->dispose();
        products->dispose();
        AccountBackendFixture::TearDown();
    }

    // Lets virtual time pass (the market steps, debounces fire) until done.
    void until(const std::function<bool()> &done)
    {
        ASSERT_TRUE(test::waitUntil([&] {
            if (done())
                return true;
            clock.advanceBy(50ms);
            return done();
        }));
    }
    void selected(CoinType coin)
    {
        if (accounts->accounts().isEmpty())
            test::runTask(accounts->loadAccounts());
        test::runTask(accounts->select(coin));
        ASSERT_TRUE(accounts->ready());
        until([&] { return positions->dayStart() && !positions->historyLoading() && !positions->tradeHistory().isEmpty(); });
    }
    std::optional<OrderItemDTO> held(const QString &ticker) const
    {
        for (const OrderItemDTO &position : positions->positions()) {
            if (position.ticker == ticker)
                return position;
        }
        return std::nullopt;
    }
    QStringList closesOf(const QString &orderId) const
    {
        QStringList closes;
        for (const QuantMonitorOrder &order : positions->todayOrders()) {
            if (order.state == QuantMonitorOrderState::closed && order.item.orderId && order.item.orderId->text() == orderId)
                closes << order.item.closeQty->decimal().toString();
        }
        return closes;
    }
    bool logged(const QString &title) const
    {
        for (const QuantReplayLog &entry : logs->logs()) {
            if (entry.title == title)
                return true;
        }
        return false;
    }

    std::unique_ptr<QuantModelOrderStore> store;
    std::unique_ptr<QuantMonitorAccounts> accounts;
    std::unique_ptr<QuantMonitorPositions> positions;
    std::unique_ptr<QuantMonitorProducts> products;
    std::unique_ptr<QuantMonitorLogs> logs;
    std::unique_ptr<QuantMonitorEquity> equity;
};

TEST_F(QuantMonitorsBackendTest, TheMonitorsFollowTheSelectedAccount)
{
    test::runTask(accounts->loadAccounts());
    ASSERT_EQ(accounts->accounts().size(), 2);
    EXPECT_EQ(accounts->accounts().at(0).label, QStringLiteral("USD"));
    selected(CoinType::usdt);
    EXPECT_EQ(accounts->walletNumber(), QStringLiteral("W100001"));
    EXPECT_TRUE(held(QStringLiteral("EURUSD")));
    EXPECT_FALSE(held(QStringLiteral("AAPL")));
    // Today: the seeded EURUSD buy closed in two parts, the BTCUSDT sell,
    // and the pending XAUUSD limit order placed five hours ago (at the time
    // of the first part: their order is open).
    QStringList today;
    for (const QuantMonitorOrder &order : positions->todayOrders())
        today << order.item.ticker.value_or(QString()) + u'/' + quantMonitorOrderStateName(order.state);
    EXPECT_EQ(today.mid(0, 2), (QStringList{QStringLiteral("BTCUSDT/closed"), QStringLiteral("EURUSD/closed")}));
    today.sort();
    EXPECT_EQ(today, (QStringList{QStringLiteral("BTCUSDT/closed"), QStringLiteral("EURUSD/closed"),
                                  QStringLiteral("EURUSD/closed"), QStringLiteral("XAUUSD/pending")}));
    EXPECT_FALSE(equity->points().isEmpty());

    selected(CoinType::usd);
    EXPECT_TRUE(held(QStringLiteral("AAPL")));
    EXPECT_FALSE(held(QStringLiteral("EURUSD")));
    ASSERT_EQ(positions->todayOrders().size(), 1);
    EXPECT_EQ(positions->todayOrders().first().item.ticker, QStringLiteral("AAPL"));
    EXPECT_EQ(accounts->balance(),
              amountOf(WalletDetailVO::fromJson(backend.state().trading.spotWalletJson()).usdAmount));

    // The broker stops offering USD.
    backend.setCoinSupported(QStringLiteral("usd"), false);
    test::runTask(accounts->loadAccounts());
    ASSERT_EQ(accounts->accounts().size(), 1);
    EXPECT_EQ(accounts->accounts().first().coin, CoinType::usdt);
    EXPECT_FALSE(accounts->ready());
    EXPECT_TRUE(positions->positions().isEmpty());
}

TEST_F(QuantMonitorsBackendTest, APositionClosesInPartThenWhollyThroughTheMonitor)
{
    selected(CoinType::usdt);
    const std::optional<OrderItemDTO> eur = held(QStringLiteral("EURUSD"));
    ASSERT_TRUE(eur);
    const QString id = eur->orderId->text();
    const Decimal whole = eur->qty->decimal();
    const Decimal part = Decimal::fromInt64(4000);

    test::runTask(positions->closePosition(*eur, part));
    until([&] { return !positions->closing(OrderId(id)); });
    ASSERT_TRUE(held(QStringLiteral("EURUSD")));
    EXPECT_EQ(held(QStringLiteral("EURUSD"))->qty->decimal(), whole - part);
    until([&] { return closesOf(id).size() == 1; });

    test::runTask(positions->closePosition(*held(QStringLiteral("EURUSD")), whole - part));
    until([&] { return !positions->closing(OrderId(id)) && !held(QStringLiteral("EURUSD")); });
    until([&] { return closesOf(id).size() == 2; });
    EXPECT_EQ(closesOf(id), (QStringList{(whole - part).toString(), part.toString()}));
    ASSERT_TRUE(positions->lastAction());
    EXPECT_EQ(positions->lastAction()->title, QStringLiteral("平仓已核验"));
    EXPECT_TRUE(logged(QStringLiteral("平仓已核验")));
}

TEST_F(QuantMonitorsBackendTest, AForcedCloseAndAnOrderTimeOutReachTheLog)
{
    selected(CoinType::usdt);
    until([&] { return !logs->logs().isEmpty(); });
    const std::optional<OrderItemDTO> btc = held(QStringLiteral("BTCUSDT"));
    ASSERT_TRUE(btc);
    backend.forceClose(btc->orderId->text());
    until([&] { return logged(QStringLiteral("强制平仓通知")) && !held(QStringLiteral("BTCUSDT")); });

    backend.orderControls().timeOutNextOrder = true;
    CreateOrderDTOO order;
    order.ticker = QStringLiteral("ETHUSDT");
    order.orderSide = OrderSideEnum::buy;
    order.qty = Decimal::fromInt64(1);
    order.coinType = CoinTypeEnum::usdt;
    order.marginRate = 10;
    order.marketType = MarketTypeEnum::crypto;
    const auto api = registered<ApiProvider>();
    EXPECT_TRUE(test::runTask(api->orderCreateOrder(order, true)).data);
    until([&] { return logged(QStringLiteral("交易服务通知")); });
    const auto notice = std::find_if(logs->logs().cbegin(), logs->logs().cend(),
                                     [](const QuantReplayLog &entry) { return entry.title == QStringLiteral("交易服务通知"); });
    EXPECT_TRUE(notice->message.startsWith(QStringLiteral("Order timed out")));
    EXPECT_FALSE(held(QStringLiteral("ETHUSDT")));
}

TEST_F(QuantMonitorsBackendTest, TheEquitySeriesFollowsTheWalletPushes)
{
    selected(CoinType::usdt);
    const qsizetype before = equity->points().size();
    // The walk moves the open positions' profit; each second's wallet push
    // gives a reading.
    until([&] { return accounts->pushedFloating().has_value(); });
    until([&] { return equity->points().size() >= before + 3; });
    const auto &points = equity->points();
    for (qsizetype i = 1; i < points.size(); ++i)
        EXPECT_LT(points.at(i - 1).time.toMSecsSinceEpoch() / 1000, points.at(i).time.toMSecsSinceEpoch() / 1000);
    EXPECT_EQ(points.last().equity, *accounts->equity());
    EXPECT_EQ(accounts->floating(), accounts->pushedFloating());
    EXPECT_EQ(*accounts->equity(), *accounts->balance() + *accounts->pushedFloating());
}

} // namespace
} // namespace tavrin
