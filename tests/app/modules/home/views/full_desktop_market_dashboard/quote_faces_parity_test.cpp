/*
 * Compares two displays of the same stock quotes: bid, ask, change and percent must be equal
 * decimals in the page list and in the desktop screener. Both run on one session and one virtual
 * clock. A bus subscription keeps the newest stock quote time in lastStep, and stepMarketAt waits
 * on it to know that a market step has arrived. The faces are then read half-way to the next step,
 * when both have repainted and no newer quote is due.
 */
#include "app/events/market_events.h"
#include "app/modules/home/views/full_desktop_market_dashboard/full_desktop_market_dashboard.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_backend_fixture.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_row.h"
#include "app/modules/home/workbench/persistence/memory_workspace_store.h"
#include "app/modules/market/list/controllers/market_list_logic.h"
#include "app/modules/market/list/views/market_list_page.h"
#include "app/modules/market/list/views/market_list_without_page_widget.h"
#include "app/modules/market/list/views/quote_list_view.h"
#include "app/utils/event_bus/event_bus.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The stock quote list of the page face and the market destination of the
// full desktop, side by side on one session against the local back end.
// The market steps every 500 ms, longer than either face's repaint window,
// so on a frame between two steps each face shows that step's quotes.
class QuoteFacesParityTest : public test::MarketDashboardBackendFixture {
protected:
    // Two steps a second gives the 500 ms that the test adds to lastStep for each frame.
    QuoteFacesParityTest() : MarketDashboardBackendFixture(2) {}

    void SetUp() override
    {
        MarketDashboardBackendFixture::SetUp();
        // Subscribed before either face is built, so quotes that arrive while they load are
        // counted too.
        quotes = eventBus().subscribe<MarketQuoteEvent>([this](const MarketQuoteEvent &event) {
            // 3 is the stock market's number. Taking the maximum keeps lastStep from going back
            // when a quote carries an older time.
            if (event.data.marketType == 3)
                lastStep = std::max(lastStep, event.data.time);
        });
        auto *column = new QVBoxLayout(window.get());
        // Adding the list to the window's layout makes the window its parent, so this raw pointer
        // is good until the base class destroys the window.
        list = new MarketListPage(MarketType::stock);
        column->addWidget(list);
        dashboard = std::make_unique<FullDesktopMarketDashboard>(
            key, FullDesktopMarketDashboard::Options{.store = std::make_shared<test::MemoryWorkspaceStore>()});
        dashboard->resize(1600, 900);
        dashboard->show();
        settle();
    }

    void TearDown() override
    {
        // The dashboard is not a child of the window, so it is released here, before the base
        // class takes down the window and the session.
        dashboard.reset();
        MarketDashboardBackendFixture::TearDown();
    }

    // Null when the screener is not in its slot as well as when the ticker is not listed, so it
    // can be polled while the desktop loads.
    const MarketScreenerRow *desktopRow(const QString &ticker) const
    {
        if (auto *panel = qobject_cast<MarketScreenerPanel *>(dashboard->panelBody(QStringLiteral("market.table")))) {
            for (const MarketScreenerRow *shown : panel->rows())
                if (shown->quote().ticker == ticker)
                    return shown;
        }
        return nullptr;
    }

    // Returns a copy, so the figures stay as they were even if the list changes afterwards.
    std::optional<MarketListItem> listRow(const QString &ticker) const
    {
        const QuoteListView *view = list->list()->listView();
        for (int row = 0; row < int(view->logic().list().size()); ++row)
            if (view->itemAt(row).ticker == ticker)
                return view->itemAt(row);
        return std::nullopt;
    }

    // Moves the clock to `at` and waits until the step the market takes
    // there has come over the socket.
    bool stepMarketAt(qint64 at)
    {
        // Advances by the distance still left, so `at` must not lie in the past. With lastStep at
        // 10000 and the clock already at 10250, a step at 10500 needs an advance of 250.
        clock.advanceBy(std::chrono::milliseconds(at - clock.nowMs()));
        return test::waitUntil([&] {
            settle();
            return lastStep >= at;
        });
    }

    FullDesktopWorkspaceKey key;
    std::unique_ptr<FullDesktopMarketDashboard> dashboard;
    MarketListPage *list = nullptr;
    Subscription quotes;
    // Zero until the first stock quote arrives, which the test uses as the sign that quotes
    // stream.
    qint64 lastStep = 0;
};

TEST_F(QuoteFacesParityTest, BidAskChangeAndPercentAreTheSameDecimalsOnBothFacesFrameByFrame)
{
    const QStringList tickers{QStringLiteral("AAPL"), QStringLiteral("MSFT"), QStringLiteral("JPM")};
    // Pairs the members that hold one figure on either side, so a single loop compares all four.
    // The list holds plain decimals, the desktop optional ones.
    struct Figure {
        const char *name;
        Decimal MarketListItem::*listed;
        std::optional<Decimal> MarketLiveQuote::*desktop;
    };
    const Figure figures[] = {
        {"bid", &MarketListItem::bid, &MarketLiveQuote::bid},
        {"ask", &MarketListItem::ask, &MarketLiveQuote::ask},
        {"change", &MarketListItem::change, &MarketLiveQuote::change},
        {"percent", &MarketListItem::percent, &MarketLiveQuote::percent},
    };
    ASSERT_TRUE(stepUntil([&] {
        for (const QString &ticker : tickers)
            if (!desktopRow(ticker) || !listRow(ticker))
                return false;
        return lastStep > 0;
    })) << "both faces list the tickers and quotes stream";

    // Taken before the frames begin, as the reference for whether the market moved at all.
    const Decimal openingAsk = listRow(tickers.first())->ask;
    int moved = 0;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(stepMarketAt(lastStep + 500));
        // Half-way to the next step: both repaint windows have closed.
        step(250ms);
        for (const QString &ticker : tickers) {
            SCOPED_TRACE(ticker.toStdString());
            const MarketListItem listed = *listRow(ticker);
            // A reference into the row, which is fine because no events are handled until the
            // comparisons for this ticker are done.
            const MarketLiveQuote &desktop = desktopRow(ticker)->quote();
            for (const Figure &figure : figures) {
                SCOPED_TRACE(figure.name);
                const Decimal shown = listed.*figure.listed;
                const std::optional<Decimal> &other = desktop.*figure.desktop;
                // An empty optional must stop here, before it is dereferenced below.
                ASSERT_TRUE(other.has_value());
                EXPECT_TRUE(shown == *other) << shown.toString().toStdString() << " vs "
                                             << other->toString().toStdString();
            }
        }
        // Counts the frames whose ask differs from the opening one. Two faces that both stood
        // still would agree in every frame, so the count must end above zero.
        if (listRow(tickers.first())->ask != openingAsk)
            ++moved;
    }
    EXPECT_GT(moved, 0) << "the frames compared live quotes, not only the opening list";
}

} // namespace
} // namespace tavrin
