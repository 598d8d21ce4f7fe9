/*
 * Runs whole trading journeys through the home shell: open the Trade destination, pick a market
 * tab, then buy, modify or close a position and compare the cards with the demo account's book.
 * The fixture signs in and fills the dependency container first; openHome then builds the view
 * from it, and openTrade finds the order list inside. The window's size decides between the
 * desktop shell and the compact face, and the helpers handle both. Waits go through settleUntil,
 * which also runs the views' frames, since cards and sheets change only as events and frames are
 * processed.
 */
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
#include "app/modules/home/views/compact_nav_item.h"
#include "app/modules/home/views/desktop_nav_item.h"
#include "app/modules/home/views/fake_home_services.h"
#include "app/modules/home/views/home_view.h"
#include "app/modules/home/views/standard_shell_frame.h"
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"
#include "app/modules/market/list/detail/desktop/detail_action_panel.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/widgets/await_trade_result/controllers/recording_trade_result_presenter.h"
#include "app/modules/market/widgets/await_trade_result/controllers/trade_result_dialog_navigator.h"
#include "app/modules/market/widgets/trade_form/show_trade_form.h"
#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/wallet/wallet_service.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "support/clock_steps.h"

#include "app/modules/trade/views/trade_flow_ids.h"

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

using test::waitUntil;

// The home as the product binds it, in the simple desktop mode, signed in
// to the local back end as the demo account whose prices step ten times a
// second of the test's clock: the trader reaches the order list through
// the shell's Trade destination (or the compact face's Trade tab in a
// narrow window) and picks markets with the trade header's tabs.
class TradeShellFlowTest : public test::AccountBackendFixture {
protected:
    // The moving prices matter to the tests: a card whose price must change, and a modify sheet
    // that needs a reference price, would otherwise wait in vain.
    TradeShellFlowTest() : AccountBackendFixture(marketTicking(10)) {}

    // Brings the account to a signed-in, connected state before any view exists. A fatal failure
    // here keeps the test body from running, so tests can use wallet and controller without
    // checking them.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        KeyTranslator::install();
        startSignedInWithPages(QStringLiteral("10001"));
        // The recording presenter goes into the container before the home is built, so trade
        // results are handed to it when pages look up their presenter.
        DependencyContainer::instance().put<TradeResultDialogPresenter>(presenter);
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        // Both are awaited, because a connected socket doesn't mean the wallet's details have
        // arrived, and the trade pages need the wallet's coin.
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        controller = DependencyContainer::instance().put<HomeController>(std::make_shared<HomeController>());
        // Must come before openHome, which takes the home's slots from the container.
        HomeSlotsBinding::dependencies(DependencyContainer::instance());
    }

    // The windows go first, while the services their pages use still exist. Settling then delivers
    // events left over from their destruction before the back end is taken down.
    void TearDown() override
    {
        detail.reset();
        window.reset();
        settle();
        AccountBackendFixture::TearDown();
    }

    // Posted events delivered and the views' frames run.
    void settle() { test::settleDisplayFrames(clock, &AccountBackendFixture::settle); }

    // Settles before each look at the condition, so it sees widgets after their pending events and
    // frames. Returns false if the condition never holds in the time allowed.
    bool settleUntil(const std::function<bool()> &condition)
    {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }

    // Builds the home in a new window of the given size. At 1600 by 900 the tests get the desktop
    // shell, at 420 by 851 the compact face. The home belongs to the window, so the raw pointer is
    // good only as long as the window lives.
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
        // Stays null if neither face is present or the shell has no such entry, and the method
        // then returns null.
        QWidget *entry = nullptr;
        if (StandardShellFrame *shell = home->standardShell()) {
            // The desktop entry is recognised by the badge it carries, not by its caption, so the
            // lookup doesn't depend on the language.
            for (DesktopNavItem *item : shell->entries())
                if (item->destination().badge == DesktopBadgeSource::tradeOrders)
                    entry = item;
        } else if (CompactHomeFace *face = home->compactFace()) {
            // The compact face's pages: market, community, trade, info.
            entry = face->items().value(TradeResultDialogNavigator::tradePageIndex);
        }
        if (!entry)
            return nullptr;
        QTest::mouseClick(entry, Qt::LeftButton);
        HoldingListPage *page = nullptr;
        // The page is searched anew on each round and only a visible one counts, so a pointer from
        // an earlier round is never reused. Market keys are required too, as a page that has
        // finished loading without tabs would be of no use to the callers.
        const bool loaded = settleUntil([&] {
            page = nullptr;
            for (HoldingListPage *shown : home->findChildren<HoldingListPage *>())
                if (shown->isVisible())
                    page = shown;
            return page && !page->logic().isLoading()() && !page->logic().marketMapKeys().isEmpty();
        });
        return loaded ? page : nullptr;
    }

    // A reference to the live account: it changes as orders run, so a test that needs an earlier
    // state has to copy it first.
    const DemoTradingAccount &book() { return backend.state().trading; }

    // These forward to the shared helpers. The book's ids are always asked for per coin, since the
    // page lists the orders of one coin at a time.
    static QSet<QString> idsOf(const QList<DemoOrder> &orders, qint64 coin) { return test::bookIds(orders, coin); }
    static QSet<QString> cardIds(HoldingListPage *page) { return test::cardIds(page); }
    static QSet<QString> listedIds(HoldingListLogic &logic, const QString &key) { return test::listedIds(logic, key); }

    // Picks a market with the trade header's tab (the desktop frame) or the
    // page's own tab, and waits for its cards.
    bool showTab(HoldingListPage *page, const QString &key)
    {
        // The desktop frame's chips carry the market key as their object name and more than one
        // may exist, so the visible one is taken. On the compact page the button's position
        // follows marketMapKeys().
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
        // Matching ids alone would not do: when going from one empty tab to another, both sets are
        // empty before the switch has happened. The selected key settles that case.
        return settleUntil([&] {
            return page->logic().selectedMarketKey() == key && cardIds(page) == listedIds(page->logic(), key);
        });
    }

    // Returns null when no card has the id. Cards may be replaced when the list changes, so
    // callers look the card up again after a change instead of keeping the pointer.
    HoldingOrderCard *cardOf(HoldingListPage *page, const QString &id)
    {
        for (HoldingOrderCard *card : page->cards())
            if (card->row().item.id == id)
                return card;
        return nullptr;
    }

    // Finds a sheet of the given type that is visible inside the home's window. Null also serves
    // the tests as the sign that a sheet has closed. Views in the separate detail window are not
    // searched.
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
        // Every step that can't go on returns false, so the caller sees one result for the whole
        // path: page loaded, trade form opened, order accepted.
        MarketDetailRequest request;
        request.market = market;
        request.item.ticker = ticker;
        const RouteDefinition route = MarketDetailRoute::route(
            DependencyContainer::instance(), {.tradeSheet = [](QWidget *context) { return openTradeSheet(context); }});
        // The binding gets the same request as the page and runs before it, so that what it
        // registers is there when the page is built.
        route.binding(DependencyContainer::instance(), QVariant::fromValue(request));
        std::unique_ptr<QWidget> shown = route.page(QVariant::fromValue(request));
        // The cast is unchecked and relies on this route building a MarketDetailPage. The pointer
        // stays usable after the release below, when the detail window becomes the page's owner.
        auto *page = static_cast<MarketDetailPage *>(shown.get());
        detail = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(detail.get());
        column->addWidget(shown.release());
        detail->resize(1600, 900);
        detail->show();
        DetailActionPanel *action = page->desktopView()->actionPanel();
        // Info and an enabled trade action are both awaited, as a tap before then could not open
        // the form.
        if (!settleUntil([&] { return page->logic().hasInfo() && action->tradeEnabled(); }))
            return false;
        // repaint() paints at once, so the tap looks for its area on a panel drawn in its present,
        // enabled state.
        action->repaint();
        if (!action->tapArea(QStringLiteral("trade")))
            return false;
        TradeFormDialogOverlay *dialog = nullptr;
        // The condition stores the overlay it finds, so the pointer is set as soon as the wait
        // succeeds.
        if (!settleUntil([&] { return (dialog = TradeFormDialogOverlay::topOf(detail.get())) != nullptr; }))
            return false;
        TradeFormPage *form = dialog->form();
        // The quantity goes in through the form's state and not by typing. Settling then lets the
        // OK button follow it before its state is checked.
        form->state().submitQuantity(quantity);
        settle();
        if (form->okButtons().size() != 1 || !form->okButtons().first()->isEnabled())
            return false;
        QTest::mouseClick(form->okButtons().first(), Qt::LeftButton);
        const auto status = [&] { return page->logic().tradeResultDialog().value().value().status; };
        // Any status other than loading ends the wait, so a refused buy returns false straight
        // away instead of using up the whole time.
        return settleUntil([&] { return status() != TradeResultDialogStatus::loading; })
               && status() == TradeResultDialogStatus::success;
    }

    std::shared_ptr<test::RecordingTradeResultPresenter> presenter =
        std::make_shared<test::RecordingTradeResultPresenter>();
    std::shared_ptr<WalletService> wallet;
    std::shared_ptr<HomeController> controller;
    std::shared_ptr<test::FakeHomeServices> services = std::make_shared<test::FakeHomeServices>();
    // Both windows own everything shown in them and are released in TearDown, not left to the
    // fixture's destructor, which runs only after the back end is down.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QWidget> detail;
    // Not owned: a child of the window, set by openHome and not to be used once the window is
    // gone.
    HomeView *home = nullptr;
};

// The numbers by which the book's orders and the list's activeCoinTypeValue() name a coin.
constexpr qint64 kUsd = 0;
constexpr qint64 kUsdt = 100;

TEST_F(TradeShellFlowTest, TheTradeDestinationListsThePositionsPerHeaderTabBadgedAndReloadsOnACoinSwitch)
{
    openHome(QSize(1600, 900));
    HoldingListPage *page = openTrade();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isDesktopLayout());
    HoldingListLogic &logic = page->logic();
    // The expectations below are for USDT, so the account has to start in that coin.
    ASSERT_EQ(logic.activeCoinTypeValue(), kUsdt);
    // The entry's badge counts pending orders as well as positions, but only those of the active
    // coin.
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
    // The list sits at some depth inside the trade page, so the parents are climbed until the page
    // is found, or null is reached.
    while (trade && !qobject_cast<TradePage *>(trade))
        trade = trade->parentWidget();
    ASSERT_NE(trade, nullptr);
    QToolButton *coin = static_cast<TradePage *>(trade)->coinChip();
    ASSERT_NE(coin->menu(), nullptr);
    QAction *usd = nullptr;
    // The menu's choices are matched by the same text function that names the coins, so the match
    // holds in any interface language.
    for (QAction *choice : coin->menu()->actions())
        if (choice->text() == tradeCoinName(CoinType::usd))
            usd = choice;
    ASSERT_NE(usd, nullptr);
    // Triggering the action makes the choice without opening the menu as a popup.
    usd->trigger();
    // The coin can change before the new list has arrived, so the end of loading is awaited as
    // well.
    ASSERT_TRUE(settleUntil([&] { return logic.activeCoinTypeValue() == kUsd && !logic.isLoading()(); }));
    // Without this the USDT ids would stay in the set and the comparison with the USD positions
    // would fail.
    listed.clear();
    for (const QString &key : logic.marketMapKeys()) {
        ASSERT_TRUE(showTab(page, key));
        listed += cardIds(page);
    }
    EXPECT_EQ(listed, idsOf(book().positions(), kUsd)) << "the USD positions only";
}

TEST_F(TradeShellFlowTest, AMarketBuyFromADetailPageAppearsByItsOrderFrameWithAMovingPrice)
{
    openHome(QSize(1600, 900));
    HoldingListPage *page = openTrade();
    ASSERT_NE(page, nullptr);
    // The Forex tab is opened before the buy, so the new card has to appear on a page already on
    // show, with no reload by the test.
    ASSERT_TRUE(showTab(page, QStringLiteral("Forex")));
    const QSet<QString> before = idsOf(book().positions(), kUsdt);
    ASSERT_TRUE(buyAtMarket(MarketType::forex, QStringLiteral("EURUSD"), Decimal::fromInt64(1000)));
    // The difference of the two snapshots is the new position: {a, b} before and {a, b, c} after
    // leave {c}. The size check below also guards the read of the first element.
    const QSet<QString> bought = idsOf(book().positions(), kUsdt) - before;
    ASSERT_EQ(bought.size(), 1);
    const QString id = *bought.begin();
    ASSERT_TRUE(settleUntil([&] { return cardOf(page, id) != nullptr; })) << "the new position's card on the Forex tab";
    const QString opened = cardOf(page, id)->priceText();
    // The card is looked up on every round, since it may have been replaced. A live price is
    // required too, so a text that changed for another reason doesn't pass.
    EXPECT_TRUE(settleUntil([&] {
        const HoldingOrderCard *card = cardOf(page, id);
        return card && card->row().livePrice && card->priceText() != opened;
    })) << "the card follows the market's prices";
}

TEST_F(TradeShellFlowTest, AModifyIsRefusedWithItsMessagesThenAccepted)
{
    openHome(QSize(1600, 900));
    HoldingListPage *page = openTrade();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(showTab(page, QStringLiteral("Forex")));
    // The EURUSD position is taken because the take-profit values typed below are chosen around
    // that ticker's price.
    const auto position = std::find_if(book().positions().begin(), book().positions().end(),
                                       [](const DemoOrder &order) { return order.ticker == QStringLiteral("EURUSD"); });
    ASSERT_NE(position, book().positions().end());
    const QString id = position->orderId;
    HoldingOrderCard *card = cardOf(page, id);
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    // The click opens the card, and its action buttons are awaited before use. For a held
    // position, button 0 opens the modify sheet and button 1 the close sheet.
    ASSERT_TRUE(settleUntil([&] { return card->isExpanded() && card->actionButton(0); }));
    QTest::mouseClick(card->actionButton(0), Qt::LeftButton);
    ModifyLimitOrder *sheet = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (sheet = shownView<ModifyLimitOrder>()) != nullptr; })) << "the modify sheet";
    // The reference price comes with the ticker's next frame.
    ASSERT_TRUE(settleUntil([&] { return page->logic().currentPrice().sign() > 0; }));

    // A buy's take-profit under its reference price is refused under its
    // field, and nothing is sent.
    sheet->takeProfitField()->setText(QStringLiteral("0.5"));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    settle();
    // The message names the least take-profit in place of its marker.
    const QString least = keyText(QStringLiteral("errorTip_min")).section(QLatin1Char('@'), 0, 0);
    // Every text starts with an empty one, so an empty message would let the check below pass
    // without proving anything.
    ASSERT_FALSE(least.isEmpty());
    EXPECT_TRUE(sheet->errorOf(sheet->takeProfitField()).startsWith(least))
        << sheet->errorOf(sheet->takeProfitField()).toStdString();
    // The book still holds the old take-profit, which shows that the refused value never reached
    // it.
    EXPECT_EQ(position->takeProfit, std::optional<Decimal>(Decimal::parse(u"1.09500")));
    ASSERT_EQ(shownView<ModifyLimitOrder>(), sheet) << "a refusal keeps the sheet open";

    // The same field takes a value above the reference price, as a buy's take-profit must be, and
    // the sheet still open from the refusal is used again.
    sheet->takeProfitField()->setText(QStringLiteral("2.5"));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] { return shownView<ModifyLimitOrder>() == nullptr; })) << "an accepted change closes it";
    // The position is looked up again by id, so the check doesn't rest on an iterator obtained
    // before the book was changed.
    const auto changed = std::find_if(book().positions().begin(), book().positions().end(),
                                      [&](const DemoOrder &order) { return order.orderId == id; });
    ASSERT_NE(changed, book().positions().end());
    EXPECT_EQ(changed->takeProfit, std::optional<Decimal>(Decimal::parse(u"2.5")));
    // The page's own list has to carry the new value too, not only the back end's book.
    const HoldingItemWithFrame *listed = page->logic().getOrderList(QStringLiteral("Forex"))().find(id);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->item.takeProfit, Decimal::parse(u"2.5"));
}

// In a narrow window the compact face's Trade tab shows the page with its
// own market tabs, and the close view comes as a bottom sheet.
TEST_F(TradeShellFlowTest, TheCompactTradeTabClosesAPositionPartlyThenFullyThroughTheSheet)
{
    openHome(QSize(420, 851));
    ASSERT_NE(home->compactFace(), nullptr);
    HoldingListPage *page = openTrade();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->isDesktopLayout());
    HoldingListLogic &logic = page->logic();
    ASSERT_TRUE(showTab(page, QStringLiteral("Forex")));
    ASSERT_FALSE(page->cards().isEmpty());
    // Id and quantity are copied from the card, because the partial close changes the row and the
    // full one removes the card.
    const QString id = page->cards().front()->row().item.id.text();
    const Decimal whole = page->cards().front()->row().item.quantity.decimal();

    // Runs one close from card to sheet. True means the sheet was confirmed and went away; whether
    // the position really changed is for the caller to check.
    const auto closeThroughSheet = [&](bool all) {
        HoldingOrderCard *card = cardOf(page, id);
        if (!card)
            return false;
        // A card left open by the partial close is not clicked again, as another click could fold
        // it.
        if (!card->isExpanded())
            QTest::mouseClick(card, Qt::LeftButton);
        if (!settleUntil([&] { return card->isExpanded() && card->actionButton(1); }))
            return false;
        QTest::mouseClick(card->actionButton(1), Qt::LeftButton);
        CloseQuantity *view = nullptr;
        if (!settleUntil([&] { return (view = shownView<CloseQuantity>()) != nullptr; }) || !view->quantityWidget())
            return false;
        // The sheet starts at the whole position; the trader types one step.
        if (!all) {
            // Setting the text alone is not the same as entering it, so Return follows to commit
            // the typed quantity to the stepper.
            QLineEdit *field = view->quantityWidget()->field();
            field->setText(view->stepper().step().toString());
            QTest::keyClick(field, Qt::Key_Return);
            settle();
        }
        // Checks that the sheet holds the intended amount. For a partial close the equality must
        // be false: if one step were already the whole position, true != false would stop here,
        // before a full close is sent by mistake.
        if ((view->stepper().value() == card->row().item.quantity) != all)
            return false;
        QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
        return settleUntil([&] { return shownView<CloseQuantity>() == nullptr; });
    };

    ASSERT_TRUE(closeThroughSheet(false));
    ASSERT_TRUE(settleUntil([&] { return logic.resultDialog().value()().status == TradeResultDialogStatus::success; }));
    EXPECT_EQ(logic.resultDialog().value()().details.size(), 6) << "the close's six result lines";
    ASSERT_TRUE(settleUntil([&] {
        const HoldingOrderCard *card = cardOf(page, id);
        return card && card->row().item.quantity.decimal() < whole;
    })) << "the card shows the reduced position";
    // The result is dismissed before the card is used again, so it isn't left open over the second
    // close.
    logic.resultDialog().close();
    settle();

    // The second run looks the card up by the same id and starts from the reduced quantity, which
    // the sheet offers as the whole.
    ASSERT_TRUE(closeThroughSheet(true));
    ASSERT_TRUE(settleUntil([&] { return cardOf(page, id) == nullptr; })) << "the closed position leaves the tab";
    EXPECT_FALSE(idsOf(book().positions(), kUsdt).contains(id));
}

} // namespace
} // namespace tavrin
