#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_action_sheets.h"
#include "app/modules/trade/holding/views/holding_list_page.h"
#include "app/modules/trade/views/trade_page.h"
#include "app/modules/trade/views/trade_text.h"

#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/key_translator.h"
#include "app/modules/home/bindings/home_slots_binding.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/views/compact_home_face.h"
#include "app/modules/home/views/desktop_nav_item.h"
#include "app/modules/home/views/fake_home_services.h"
#include "app/modules/home/views/home_view.h"
#include "app/modules/home/views/standard_shell_frame.h"
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"
#include "app/modules/market/list/detail/desktop/detail_action_panel.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/modules/market/widgets/trade_form/show_trade_form.h"
#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// The home as the product binds it, in the simple desktop mode, signed in
// to the local back end as the demo account whose prices step ten times a
// second of the test's clock: the trader reaches the order list through
// the shell's Trade destination (or the compact face's Trade tab in a
// narrow window) and picks markets with the trade header's tabs.
class TradeShellFlowTest : public test::AccountBackendFixture {
protected:
    TradeShellFlowTest() : AccountBackendFixture(marketTicking(10)) {}

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        KeyTranslator::install();
        startSignedInWithPages(QStringLiteral("10001"));
        DependencyContainer::instance().put<TradeResultDialogPresenter>(presenter);
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        controller = DependencyContainer::instance().put<HomeController>(std::make_shared<HomeController>());
        HomeSlotsBinding::dependencies(DependencyContainer::instance());
    }

    void TearDown() override
    {
        detail.reset();
        window.reset();
        settle();
        AccountBackendFixture::TearDown();
    }

    // Posted events delivered and the views' frames run.
    void settle()
    {
        for (int turn = 0; turn < 3; ++turn) {
            AccountBackendFixture::settle();
            clock.advanceBy(20ms);
        }
    }

    bool settleUntil(const std::function<bool()> &condition)
    {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }

    void openHome(QSize size)
    {
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        home = new HomeView(HomeView::withSlotsFrom(DependencyContainer::instance(), HomeView::Parts{controller, services}));
        column->addWidget(home);
        window->resize(size);
        window->show();
        settle();
    }

    // The shell's Trade destination (or the compact face's Trade tab) and
    // its order list once loaded.
    HoldingListPage *openTrade()
    {
        QWidget *entry = nullptr;
        if (StandardShellFrame *shell = home->standardShell()) {
            for (DesktopNavItem *item : shell->entries())
                if (item->destination().badge == DesktopBadgeSource::tradeOrders)
                    entry = item;
        } else if (CompactHomeFace *face = home->compactFace()) {
            for (HomeNavEntry *item : face->findChildren<HomeNavEntry *>())
                if (item->destination().badge == DesktopBadgeSource::tradeOrders)
                    entry = item;
        }
        if (!entry)
            return nullptr;
        QTest::mouseClick(entry, Qt::LeftButton);
        HoldingListPage *page = nullptr;
        const bool loaded = settleUntil([&] {
            page = nullptr;
            for (HoldingListPage *shown : home->findChildren<HoldingListPage *>())
                if (shown->isVisible())
                    page = shown;
            return page && !page->logic().isLoading()() && !page->logic().marketMapKeys().isEmpty();
        });
        return loaded ? page : nullptr;
    }

    const DemoTradingAccount &book() { return backend.state().trading; }

    // The ids of the book's orders in the coin the order list shows.
    QSet<QString> idsOf(const QList<DemoOrder> &orders, qint64 coin)
    {
        QSet<QString> ids;
        for (const DemoOrder &order : orders)
            if (order.coinType == coin)
                ids.insert(order.orderId);
        return ids;
    }

    static QSet<QString> cardIds(HoldingListPage *page)
    {
        QSet<QString> ids;
        for (const HoldingOrderCard *card : page->cards())
            ids.insert(card->row().item.id);
        return ids;
    }

    static QSet<QString> listedIds(HoldingListLogic &logic, const QString &key)
    {
        QSet<QString> ids;
        for (const auto &[id, row] : logic.getOrderList(key)().entries())
            ids.insert(id);
        return ids;
    }

    // Picks a market with the trade header's tab (the desktop frame) or the
    // page's own tab, and waits for its cards.
    bool showTab(HoldingListPage *page, const QString &key)
    {
        QAbstractButton *tab = nullptr;
        if (page->isDesktopLayout()) {
            for (MarketTabChip *chip : home->findChildren<MarketTabChip *>(key))
                if (chip->isVisible())
                    tab = chip;
        } else {
            tab = page->tabButton(int(page->logic().marketMapKeys().indexOf(key)));
        }
        if (!tab)
            return false;
        QTest::mouseClick(tab, Qt::LeftButton);
        return settleUntil([&] {
            return page->logic().selectedMarketKey() == key && cardIds(page) == listedIds(page->logic(), key);
        });
    }

    HoldingOrderCard *cardOf(HoldingListPage *page, const QString &id)
    {
        for (HoldingOrderCard *card : page->cards())
            if (card->row().item.id == id)
                return card;
        return nullptr;
    }

    template <typename View>
    View *shownView()
    {
        for (View *view : window->findChildren<View *>())
            if (view->isVisible())
                return view;
        return nullptr;
    }

    // A market buy from the instrument's detail page, as its route opens it
    // in a window of its own.
    bool buyAtMarket(MarketType market, const QString &ticker, const Decimal &quantity)
    {
        MarketDetailRequest request;
        request.market = market;
        request.item.ticker = ticker;
        const RouteDefinition route = MarketDetailRoute::route(
            DependencyContainer::instance(), {.tradeSheet = [](QWidget *context) { return openTradeSheet(context); }});
        route.binding(DependencyContainer::instance(), QVariant::fromValue(request));
        std::unique_ptr<QWidget> shown = route.page(QVariant::fromValue(request));
        auto *page = static_cast<MarketDetailPage *>(shown.get());
        detail = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(detail.get());
        column->addWidget(shown.release());
        detail->resize(1600, 900);
        detail->show();
        DetailActionPanel *action = page->desktopView()->actionPanel();
        if (!settleUntil([&] { return page->logic().hasInfo() && action->tradeEnabled(); }))
            return false;
        action->repaint();
        if (!action->tapArea(QStringLiteral("trade")))
            return false;
        TradeFormDialogOverlay *dialog = nullptr;
        if (!settleUntil([&] { return (dialog = TradeFormDialogOverlay::topOf(detail.get())) != nullptr; }))
            return false;
        TradeFormPage *form = dialog->form();
        form->state().submitQuantity(quantity);
        settle();
        if (form->okButtons().size() != 1 || !form->okButtons().first()->isEnabled())
            return false;
        QTest::mouseClick(form->okButtons().first(), Qt::LeftButton);
        const auto status = [&] { return page->logic().tradeResultDialog().value().value().status; };
        return settleUntil([&] { return status() != TradeResultDialogStatus::loading; })
               && status() == TradeResultDialogStatus::success;
    }

    std::shared_ptr<test::RecordingTradeResultPresenter> presenter =
        std::make_shared<test::RecordingTradeResultPresenter>();
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<HomeController> controller;
    std::shared_ptr<test::FakeHomeServices> services = std::make_shared<test::FakeHomeServices>();
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QWidget> detail;
    HomeView *home = nullptr;
};

constexpr qint64 kUsd = 0;
constexpr qint64 kUsdt = 100;

TEST_F(TradeShellFlowTest, TheTradeDestinationListsThePositionsPerHeaderTabBadgedAndReloadsOnACoinSwitch)
{
    openHome(QSize(1600, 900));
    HoldingListPage *page = openTrade();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isDesktopLayout());
    HoldingListLogic &logic = page->logic();
    ASSERT_EQ(logic.activeCoinTypeValue(), kUsdt);
    const int active = int(idsOf(book().positions(), kUsdt).size() + idsOf(book().pendingOrders(), kUsdt).size());
    DesktopNavItem *entry = nullptr;
    for (DesktopNavItem *item : home->standardShell()->entries())
        if (item->destination().badge == DesktopBadgeSource::tradeOrders)
            entry = item;
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(settleUntil([&] { return entry->badgeCount() == active; })) << "the Trade entry counts the open orders";

    QSet<QString> listed;
    for (const QString &key : logic.marketMapKeys()) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(showTab(page, key)) << "the header's tab shows the market's orders";
        for (const HoldingOrderCard *card : page->cards())
            EXPECT_EQ(card->row().item.market, key.toLower());
        listed += cardIds(page);
    }
    EXPECT_EQ(listed, idsOf(book().positions(), kUsdt));

    // The trade page's coin menu: the list reloads in the other coin.
    auto *trade = page->parentWidget();
    while (trade && !qobject_cast<TradePage *>(trade))
        trade = trade->parentWidget();
    ASSERT_NE(trade, nullptr);
    QToolButton *coin = static_cast<TradePage *>(trade)->coinChip();
    ASSERT_NE(coin->menu(), nullptr);
    QAction *usd = nullptr;
    for (QAction *choice : coin->menu()->actions())
        if (choice->text() == tradeCoinName(CoinType::usd))
            usd = choice;
    ASSERT_NE(usd, nullptr);
    usd->trigger();
    ASSERT_TRUE(settleUntil([&] { return logic.activeCoinTypeValue() == kUsd && !logic.isLoading()(); }));
    listed.clear();
    for (const QString &key : logic.marketMapKeys()) {
        ASSERT_TRUE(showTab(page, key));
        listed += cardIds(page);
    }
    EXPECT_EQ(listed, idsOf(book().positions(), kUsd)) << "the USD positions only";
}

} // namespace
} // namespace tavrin
