/*
 * Runs WalletService against the local back end after a real sign-in, so that socket frames, the
 * service's handling of them and its wallet loads are tested as one chain. The fixture returns
 * once the socket is connected and the first wallet and status have arrived. Each test then pushes
 * a frame and waits for the service's figures to follow.
 */
#include "app/services/global/account_backend_fixture.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/services/global/account_service_table.h"
#include "app/services/wallet/wallet_service.h"

#include "backend/websocket/server_frame.h"

#include <QDateTime>

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

QByteArray written(const WalletDetailVO &wallet)
{
    return Json::compact(JsonValue(wallet.toJson()));
}

// The wallet of a real sign-in, made by the account services at their
// place, following the back end's socket.
class WalletServiceBackendTest : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("u-1"));
        start({.accountServices = standardAccountServices(dir.path())});
        wallet = registered<WalletService>();
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            return socket->isConnected()() && wallet->walletDetail()()
                && wallet->accountOpenStatus()() == OpenStatusEnum::opened;
        }));
        // A barrier: the loads of the sign-in were asked before this one.
        runTask(wallet->refreshStatus());
    }

    // Passing the server's JSON through WalletDetailVO gives both sides the same form, so field
    // order does not count as a difference.
    QByteArray serverWallet() const
    {
        return written(WalletDetailVO::fromJson(backend.state().trading.spotWalletJson()));
    }

    void push(qint64 action, qint64 msgType, JsonObject content)
    {
        // A failure here leaves push() only; the calling test still goes on to its own wait.
        ASSERT_TRUE(backend.webSocket().sendText(QString::fromUtf8(
            ServerFrame::bytes(action, msgType, std::move(content), QDateTime::currentMSecsSinceEpoch()))));
    }

    std::shared_ptr<WalletService> wallet;
};

TEST_F(WalletServiceBackendTest, AWalletChangeFrameReloadsTheExactBalances)
{
    EXPECT_EQ(written(*wallet->walletDetail()()), serverWallet());
    EXPECT_EQ(wallet->accountOpenStatus()(), OpenStatusEnum::opened);
    const QByteArray before = serverWallet();

    // Withdrawing the pending limit order frees its margin on the server;
    // the terminal learns of it from the socket only.
    const QString pending = backend.state().trading.pendingOrders().front().orderId;
    OrderLimitCancelDTO cancel;
    cancel.orderId = OrderId(pending);
    ASSERT_TRUE(runTask(DependencyContainer::instance().find<ApiProvider>()->orderCancelOrder(cancel)).data);
    // The server must have changed and the terminal must still hold the old copy; otherwise the
    // wait below could succeed without a reload.
    ASSERT_NE(serverWallet(), before);
    EXPECT_EQ(written(*wallet->walletDetail()()), before);

    // The frame carries no content, so the new figures can only come from loading the wallet.
    push(5, 2, JsonObject{});
    ASSERT_TRUE(waitUntil([&] { return written(*wallet->walletDetail()()) == serverWallet(); }));
    const WalletDetailVO server = WalletDetailVO::fromJson(backend.state().trading.spotWalletJson());
    EXPECT_EQ(wallet->balance().freezeAmount(), server.freezeAmount.value());
    EXPECT_EQ(wallet->balance().usdtBalance(), *server.amount - *server.marginAmount - *server.freezeAmount
                                                   + *server.floatingPnl);
}

TEST_F(WalletServiceBackendTest, AWalletFloatFrameMovesTheNetAmount)
{
    const Money amount = wallet->balance().amount();
    // Twenty significant digits are more than a double holds, so a conversion on the way would
    // break the equality below.
    push(4, 6, JsonObject{{QStringLiteral("floatProfit"), QStringLiteral("12.345678901234567891")},
                          {QStringLiteral("usdFloatProfit"), QStringLiteral("-3.5")}});
    ASSERT_TRUE(waitUntil([&] {
        return wallet->balance().netAmount() == amount + Money(Decimal::parse(u"12.345678901234567891"), Coin::usdt());
    }));
    // One frame carries both floats: the switch shows the usd one without another push.
    wallet->onChangeCoin(CoinType::usd);
    EXPECT_EQ(wallet->balance().netAmount(), wallet->balance().amount() - Money(Decimal::parse(u"3.5"), Coin::usd()));
}

} // namespace
} // namespace tavrin
