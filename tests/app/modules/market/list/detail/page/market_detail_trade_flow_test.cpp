#include "app/dataSdk/ws/web_socket_service.h"
#include "app/localization/key_translator.h"
#include "app/modules/market/list/detail/desktop/detail_action_panel.h"
#include "app/modules/market/list/detail/desktop/detail_desktop_view.h"
#include "app/modules/market/list/detail/page/market_detail_route.h"
#include "app/modules/market/widgets/trade_form/show_trade_form.h"
#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"
#include "app/modules/market/widgets/trade_form/view_models/trade_form_state.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/services/global/account_service_table.h"
#include "app/services/page/page_service.h"
#include "app/services/wallet/wallet_service.h"

#include "backend/demo/demo_instrument.h"
#include "support/clock_steps.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace std::chrono_literals;
using test::runTask;
using test::waitUntil;

const QString kTicker = QStringLiteral("ETHUSDT");
constexpr qint64 kUsdt = 100;

// The detail page as the route opens it, signed in to the local back end:
// its Trade button, the desktop order form, the order over HTTP and its
// result from the socket's ORDER frame.
class MarketDetailTradeFlowTest : public test::AccountBackendFixture {
protected:
    // Prices step every 100 ms of the test's clock, and each step pushes
    // the book the page takes its prices from.
    MarketDetailTradeFlowTest() : AccountBackendFixture(marketTicking(10)) {}

    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        KeyTranslator::install();
        pages = startSignedInWithPages(QStringLiteral("10001"));
        wallet = registered<WalletService>();
        ASSERT_NE(wallet, nullptr);
        const auto socket = registered<WebSocketService>();
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(waitUntil([&] { return socket->isConnected()() && wallet->walletDetail()(); }));
        ASSERT_TRUE(pages->checkMarketIsOpen(MarketType::crypto));
    }

    void TearDown() override
    {
        window.reset();
        settle();
        AccountBackendFixture::TearDown();
    }

    // Posted events delivered and the panels' frames run out.
    void settle() { test::settleDisplayFrames(clock, [] { test::settleEvents(1); }); }

    bool settleUntil(const std::function<bool()> &condition)
    {
        return waitUntil([&] {
            settle();
            return condition();
        });
    }

    MarketDetailPage *openPage()
    {
        MarketDetailRequest request;
        request.market = MarketType::crypto;
        request.item.ticker = kTicker;
        request.item.name = QStringLiteral("ETH/USDT");
        const RouteDefinition route = MarketDetailRoute::route(
            DependencyContainer::instance(), {.tradeSheet = [](QWidget *context) { return openTradeSheet(context); }});
        route.binding(DependencyContainer::instance(), QVariant::fromValue(request));
        std::unique_ptr<QWidget> page = route.page(QVariant::fromValue(request));
        auto *shown = static_cast<MarketDetailPage *>(page.get());
        window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page.release());
        window->resize(1600, 900);
        window->show();
        settle();
        return shown;
    }

    std::shared_ptr<PageService> pages;
    std::shared_ptr<WalletService> wallet;
    std::unique_ptr<QWidget> window;
};

TEST_F(MarketDetailTradeFlowTest, AMarketBuyFromTheDesktopFormEndsOnTheServersOrderFrame)
{
    const DemoTradingAccount &trading = backend.state().trading;
    // The free margin moves with every price; what the order takes is
    // read from it without the floating profit.
    const auto cash = [&] { return trading.available(kUsdt) - trading.floatingPnl(kUsdt); };
    const Decimal availableBefore = cash();
    const qsizetype positionsBefore = trading.positions().size();

    MarketDetailPage *page = openPage();
    ASSERT_TRUE(page->isDesktopLayout());
    MarketDetailLogic &logic = page->logic();
    DetailActionPanel *action = page->desktopView()->actionPanel();
    ASSERT_TRUE(settleUntil([&] { return logic.hasInfo() && action->tradeEnabled(); }))
        << "detail " << logic.hasInfo() << ", orders " << logic.canOrder()() << ", price "
        << logic.nowPrice().toString().toStdString() << ", open " << pages->checkMarketIsOpen(MarketType::crypto);

    action->repaint();
    ASSERT_TRUE(action->tapArea(QStringLiteral("trade")));
    TradeFormDialogOverlay *dialog = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (dialog = TradeFormDialogOverlay::topOf(window.get())) != nullptr; }))
        << "a desktop window shows the form as a dialog";
    TradeFormPage *form = dialog->form();
    form->state().submitQuantity(Decimal::fromInt64(2));
    settle();
    ASSERT_EQ(form->okButtons().size(), 1);
    QPushButton *ok = form->okButtons().first();
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);

    const auto status = [&] { return logic.tradeResultDialog().value().value().status; };
    ASSERT_TRUE(settleUntil([&] { return status() != TradeResultDialogStatus::loading; }));
    EXPECT_EQ(status(), TradeResultDialogStatus::success);
    EXPECT_FALSE(logic.awaitingOrderResult().value());

    // The venue filled the buy at its ask; the account pays the margin at
    // the chosen leverage and the opening fee, to the cent and beyond.
    ASSERT_EQ(trading.positions().size(), positionsBefore + 1);
    const DemoOrder &position = trading.positions().last();
    EXPECT_EQ(position.qty, Decimal::fromInt64(2));
    const Decimal value = position.price * Decimal::fromInt64(2);
    const Decimal expected = availableBefore - value.divide(Decimal::fromInt64(position.marginRate), 12)
                             - value * Decimal::parse(u"0.0005");
    EXPECT_EQ(cash(), expected);
    // The wallet reloads a second after the order frame.
    clock.advanceBy(1s);
    EXPECT_TRUE(settleUntil([&] {
        const auto detail = wallet->walletDetail()();
        return detail && detail->availableBalance && detail->floatingPnl
            && (*detail->availableBalance - *detail->floatingPnl).amount() == expected;
    }));
}

} // namespace
} // namespace tavrin
