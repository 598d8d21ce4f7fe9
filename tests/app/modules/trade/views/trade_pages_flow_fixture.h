#pragma once

#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/modules/trade/views/trade_flow_ids.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/wallet/wallet_service.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tavrin::test {

using namespace std::chrono_literals;

// The trade pages over the real controllers, API client and socket,
// signed in to the local back end as the demo account (prices held still,
// 250 more closed trades), in a narrow window whose order list shows its
// own market tabs.
class TradePagesFlowFixture : public AccountBackendFixture {
protected:
    TradePagesFlowFixture() : AccountBackendFixture(withClosedTrades()) {}

    static BackendSettings withClosedTrades()
    {
        BackendSettings settings = marketTicking(0);
        settings.demoClosedTrades = 250;
        return settings;
    }

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        startSignedInWithPages(QStringLiteral("10001"));
        DependencyContainer::instance().put<TradeResultDialogPresenter>(presenter);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        const auto wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        window = std::make_unique<QWidget>();
        column = new QVBoxLayout(window.get());
        window->resize(420, 800);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        HoldingListLogic::forget(DependencyContainer::instance());
        settle();
        AccountBackendFixture::TearDown();
    }

    const DemoTradingAccount &book() { return backend.state().trading; }

    // Steps the clock a little until the condition holds.
    bool stepUntil(const std::function<bool()> &condition)
    {
        return waitUntil([&] {
            clock.advanceBy(50ms);
            settle();
            return condition();
        });
    }

    HoldingListPage *showOrders()
    {
        auto *page = new HoldingListPage;
        column->addWidget(page);
        settle();
        return page;
    }

    bool loaded(HoldingListPage *page)
    {
        return stepUntil([&] { return !page->logic().isLoading()() && !page->logic().marketMapKeys().isEmpty(); });
    }

    static QSet<QString> idsOf(HoldingListLogic &logic, const QString &key) { return listedIds(logic, key); }
    static QSet<QString> cardIds(HoldingListPage *page) { return test::cardIds(page); }

    // The ids of the book's orders in the coin the order list shows.
    QSet<QString> idsOf(const QList<DemoOrder> &orders)
    {
        return bookIds(orders, HoldingListLogic::obtain(DependencyContainer::instance())->activeCoinTypeValue());
    }

    // Clicks the tab of that key and waits for its cards.
    bool showTab(HoldingListPage *page, const QString &key)
    {
        const int index = int(page->logic().marketMapKeys().indexOf(key));
        QPushButton *tab = page->tabButton(index);
        if (!tab)
            return false;
        QTest::mouseClick(tab, Qt::LeftButton);
        return stepUntil([&] { return page->logic().selectedMarketKey() == key && cardIds(page) == idsOf(page->logic(), key); });
    }

    std::shared_ptr<RecordingTradeResultPresenter> presenter =
        std::make_shared<RecordingTradeResultPresenter>();
    std::unique_ptr<QWidget> window;
    QVBoxLayout *column = nullptr;
};

} // namespace tavrin::test
