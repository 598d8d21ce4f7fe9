/*
 * Runs a real HoldingListPage against canned order answers and a clock moved by hand, and compares
 * what the cards hold with what they show. The fixture answers the order request and registers the
 * list controller, so both must be in place before a test builds its page. Each test then shows
 * the window, makes the page visible, selects the forex market and steps frames until the wanted
 * cards exist. From there one test follows a quote event into a card in sight and one out of
 * sight, and the other measures a completed trade's card in a 220 pixel wide window.
 */
#include "app/events/market_events.h"
#include "app/modules/trade/controllers/trade_logic_fixture.h"
#include "app/modules/trade/holding/controllers/holding_list_logic.h"
#include "app/modules/trade/holding/views/holding_list_page.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace tavrin::test {
namespace {

using namespace std::chrono_literals;

class HoldingListPageTest : public TradeLogicFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because answer(), envelope(), the registry and the presenter
        // used below are inherited.
        TradeLogicFixture::SetUp();
        QByteArrayList items;
        // The orders P0 to P29 share one ticker, so a single quote concerns all of them, and
        // thirty cards overflow a window 300 pixels high.
        for (int i = 0; i < 30; ++i)
            items << QStringLiteral(R"({"orderId":"P%1","marketType":0,"ticker":"EURUSD","fullName":"Euro","orderSide":1,)"
                                    R"("coinType":100,"qty":"10","price":"1.08200","profit":"4.5","gmtOpen":1700000000000,)"
                                    R"("marginRate":"100"})")
                         .arg(i)
                         .toUtf8();
        const QByteArray listed = envelope(R"({"total":30,"items":[)" + items.join(',') + "]}");
        answer(QStringLiteral("/app-api/v1/order/get-holding-orders"), listed);
        DependencyContainer::instance().put(std::make_shared<HoldingListLogic>(HoldingListLogic::Options{
            .registry = &registry, .sync = [] {}, .presenter = presenter, .showToast = [](QString) {}}));
    }

    void TearDown() override
    {
        // The page is a child of the window, so it goes while its controller is still registered;
        // the controller is dropped next and the base fixture last.
        window.reset();
        HoldingListLogic::forget(DependencyContainer::instance());
        TradeLogicFixture::TearDown();
    }

    // Steps the clock a display frame at a time until the condition holds.
    bool stepUntil(const std::function<bool()> &condition)
    {
        // The condition is not looked at while the event bus has pending events, so a fired quote
        // has been delivered before the cards are judged.
        return waitUntil([&] {
            clock.advanceBy(16ms);
            return eventBus().pendingCount() == 0 && condition();
        });
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST_F(HoldingListPageTest, CardsOutOfSightTakeTheirNewPricesWhenTheListScrollsThemIntoSight)
{
    window->resize(420, 300);
    auto *page = new HoldingListPage(window.get());
    page->resize(420, 300);
    window->show();
    page->logic().handleVisibilityChanged(true);
    page->logic().selectMarketByValue(QStringLiteral("forex"));
    ASSERT_TRUE(stepUntil([&] { return page->cards().size() == 30; }));
    HoldingOrderCard *first = page->cards().front();
    HoldingOrderCard *last = page->cards().back();
    const QString before = last->shownPriceText();

    // Market type 0 and the ticker match the listed orders. Bid and ask differ, so the expected
    // 1.08503 shows that these cards take the bid and not the ask of 1.08511.
    eventBus().fire(MarketQuoteEvent([] {
        MarketQuoteItem item;
        item.marketType = WireEnum<MarketTypeEnum>(0);
        item.ticker = QStringLiteral("EURUSD");
        item.ask = Decimal::parse(QByteArrayView("1.08511"));
        item.bid = Decimal::parse(QByteArrayView("1.08503"));
        return item;
    }()));
    ASSERT_TRUE(stepUntil([&] { return first->shownPriceText() == QStringLiteral("1.08503"); }))
        << "a card in sight shows its new price by the next display frame";
    EXPECT_EQ(last->priceText(), QStringLiteral("1.08503")) << "every card holds the new price at once";
    // Three more frames, 48 ms, give the last card time to change, so an old text here is not just
    // a late one.
    for (int frame = 0; frame < 3; ++frame)
        clock.advanceBy(16ms);
    EXPECT_EQ(last->shownPriceText(), before) << "a card out of sight keeps its new text waiting";

    // Scrolled into sight, it shows the new price before it paints.
    QScrollBar *bar = page->findChild<QScrollArea *>()->verticalScrollBar();
    // The clock is not stepped between the scroll and the check, so the new text has to be there
    // when setValue returns.
    bar->setValue(bar->maximum());
    EXPECT_EQ(last->shownPriceText(), QStringLiteral("1.08503"));
}

TEST_F(HoldingListPageTest, ACompletedTradesCardFitsANarrowWindowWithItsTipCutShort)
{
    answer(QStringLiteral("/app-api/v1/order/trade-history"),
           envelope(R"({"total":1,"items":[{"orderId":"C1","marketType":0,"ticker":"GBPUSD","fullName":"GBP/USD",)"
                    R"("orderSide":1,"coinType":100,"qty":"10","price":"1.27","closePrice":"1.28","profit":"4.5",)"
                    R"("gmtOpen":1700000000000,"gmtClose":1700000060000,"marginRate":"100"}]})"));
    window->resize(220, 500);
    auto *page = new HoldingListPage(window.get());
    page->resize(220, 500);
    window->show();
    page->logic().handleVisibilityChanged(true);
    page->logic().selectMarketByValue(QStringLiteral("forex"));
    page->logic().changeOrderStatus(2);
    // Selecting the market may already have listed P0 to P29, so both the single card and its id
    // C1 are needed to know that the completed trades have arrived.
    ASSERT_TRUE(stepUntil([&] { return page->cards().size() == 1 && page->cards().front()->row().item.id.text() == u"C1"; }));
    auto *scroll = page->findChild<QScrollArea *>();
    // The widths and positions checked below mean nothing until the layout has given the card a
    // size.
    ASSERT_TRUE(stepUntil([&] { return page->cards().front()->width() > 0; }));
    const HoldingOrderCard *card = page->cards().front();
    EXPECT_LE(card->minimumSizeHint().width(), scroll->viewport()->width()) << "the tip does not widen the card";
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    const auto *price = card->findChild<QWidget *>(QStringLiteral("holdingPrice"));
    ASSERT_NE(price, nullptr);
    // QRect::right() is the last column inside the rectangle: in a card 200 pixels wide the price
    // may reach column 188 at most.
    EXPECT_LE(price->geometry().right(), card->width() - 12) << "the price shows whole inside the card";
    // The card's price is the opening 1.27 and not the closing 1.28.
    EXPECT_EQ(card->shownPriceText(), QStringLiteral("1.27"));
}

} // namespace
} // namespace tavrin::test
