#include "app/modules/home/views/full_desktop_oms_dashboard/chart/chart_panel.h"

#include "app/events/market_events.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/event_bus/event_bus.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

const InstrumentKey eurusd{MarketType::forex, QStringLiteral("EURUSD")};
const InstrumentKey btc{MarketType::crypto, QStringLiteral("BTCUSDT")};

class ChartPanelTest : public ::testing::Test {
protected:
    ChartPanelServices services()
    {
        ChartPanelServices s;
        s.loadDetail = [this](TickerDTO request) -> QCoro::Task<TickerDetailDTO> {
            requests.append(request.ticker.value_or(QString()));
            const bool fail = failing.contains(request.ticker.value_or(QString()));
            co_await Clock::current().delay(50ms);
            if (fail)
                throw std::runtime_error("HTTP 500");
            TickerDetailDTO detail;
            detail.ask = Decimal::parse(QByteArrayView("1.0852"));
            detail.percent = Decimal::parse(QByteArrayView("0.14"));
            detail.pricePrecision = 4;
            detail.name = request.ticker;
            co_return detail;
        };
        s.chartView = [this](const InstrumentKey &instrument, int) -> QWidget * {
            charts.append(instrument.ticker);
            return new QLabel(instrument.ticker);
        };
        return s;
    }

    ChartPanelInputs inputs(QList<InstrumentKey> instruments, int active)
    {
        return {instruments, active, [this](int index) { selected.append(index); },
                [this](int index) { removed.append(index); }};
    }

    VirtualClock clock;
    Clock::Override clockOverride{clock};
    QStringList requests;
    QStringList failing;
    QStringList charts;
    QList<int> selected;
    QList<int> removed;
};

TEST_F(ChartPanelTest, TheActiveTabIsClampedAndOnlyTabsInTheListSelect)
{
    ChartPanel panel(inputs({eurusd, btc}, 7), services());
    EXPECT_EQ(panel.activeInstrument(), btc);
    panel.setInputs(inputs({eurusd, btc}, -3));
    EXPECT_EQ(panel.activeInstrument(), eurusd);
    panel.selectTab(1);
    panel.selectTab(2);
    panel.selectTab(-1);
    EXPECT_EQ(selected, QList<int>{1});
}

TEST_F(ChartPanelTest, DetailLoadsOncePerActivationAndAStaleAnswerIsDropped)
{
    ChartPanel panel(inputs({eurusd, btc}, 0), services());
    EXPECT_TRUE(panel.isLoading());
    EXPECT_EQ(panel.header().price, QStringLiteral("\u2014"));
    // Another tab before the answer: the first answer changes nothing.
    failing = {QStringLiteral("EURUSD")};
    panel.setInputs(inputs({eurusd, btc}, 1));
    clock.advanceBy(50ms);
    EXPECT_EQ(requests, (QStringList{QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT")}));
    EXPECT_FALSE(panel.error().has_value()) << "the failed EURUSD answer came too late";
    ASSERT_TRUE(panel.detail().has_value());
    EXPECT_EQ(panel.detail()->name, QStringLiteral("BTCUSDT"));
    EXPECT_FALSE(panel.isLoading());
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0852"));
    EXPECT_EQ(charts, (QStringList{QStringLiteral("EURUSD"), QStringLiteral("BTCUSDT")}));

    // Quotes are stored at once and shown on the next frame, then at most once
    // per 200 ms window.
    MarketQuoteItem quote;
    quote.marketType = WireEnum<MarketTypeEnum>(2);
    quote.ticker = QStringLiteral("BTCUSDT");
    quote.ask = Decimal::parse(QByteArrayView("1.0900"));
    quote.percent = Decimal::parse(QByteArrayView("-0.5"));
    panel.updateQuote(quote);
    quote.marketType = WireEnum<MarketTypeEnum>(0);
    quote.ask = Decimal::parse(QByteArrayView("9"));
    panel.updateQuote(quote);
    EXPECT_EQ(panel.live().ask, Decimal::parse(QByteArrayView("1.09"))) << "another market's quote is ignored";
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0852"));
    clock.advanceBy(2 * DisplayFrames::interval);
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0900")) << "shown on the tick's frame";
    clock.advanceBy(ChartPanel::repaintWindow);
    EXPECT_EQ(panel.header().price, QStringLiteral("1.0900"));
    EXPECT_FALSE(panel.header().up);

    // Removing the active tab reloads the newly active one, live values cleared.
    panel.setInputs(inputs({eurusd}, 0));
    EXPECT_FALSE(panel.live().ask.has_value());
    EXPECT_FALSE(panel.detail().has_value());
    clock.advanceBy(50ms);
    EXPECT_EQ(panel.error(), QStringLiteral("行情详情暂不可用"));
    EXPECT_EQ(requests.size(), 3);
    EXPECT_EQ(panel.header().price, QStringLiteral("\u2014"));
}

} // namespace
} // namespace tavrin
