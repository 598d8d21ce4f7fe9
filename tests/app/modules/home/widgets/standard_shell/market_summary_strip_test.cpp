/*
 * Drives the market summary strip through a fake feed and reads back what its widgets show. The
 * fixture passes the strip a feed, a set of page callbacks and a chart factory that notes the
 * tickers it is called for. Rows or the loading flag are set on the feed, before or after the
 * strip is built, and the strip's face, tables, texts and tones are then checked. Changes made
 * after building are checked at once, without running the event loop, so the strip has to react to
 * the feed directly.
 */
#include "app/modules/home/widgets/standard_shell/market_summary_strip.h"

#include "app/modules/home/widgets/standard_shell/mover_table.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_fakes.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

MarketListRow row(const QString &ticker, const char *percent, const char *bid = "1.5")
{
    MarketListRow r;
    r.ticker = ticker;
    r.percent = Decimal::parse(QString::fromLatin1(percent));
    r.bid = Decimal::parse(QString::fromLatin1(bid));
    return r;
}

class MarketSummaryStripTest : public ::testing::Test {
protected:
    std::unique_ptr<MarketSummaryStrip> make()
    {
        // The chart double records which instruments got a chart.
        SummaryChartFactory chart = [this](const InstrumentKey &instrument, int, QWidget *parent) {
            charted << instrument.ticker;
            return new QWidget(parent);
        };
        return std::make_unique<MarketSummaryStrip>(feed, MarketType::forex, pages, chart);
    }

    std::shared_ptr<test::FakeMarketList> feed = std::make_shared<test::FakeMarketList>();
    StandardShellPages pages;
    QStringList charted;
};

TEST_F(MarketSummaryStripTest, MoversTablesListTheTopFiveOfEachSideInTheirColour)
{
    QList<MarketListRow> rows;
    int n = 0;
    // Tickers follow the position in this list, so T0 has 3, T4 has -4 and T7 has 7. The checks
    // below use them to tell load order from sorted order.
    for (const char *percent : {"3", "-1", "0", "5", "-4", "2", "1", "7"})
        rows << row(u"T%1"_s.arg(n++), percent);
    feed->rows_ = rows;
    const auto strip = make();
    ASSERT_EQ(strip->face(), MarketSummaryStrip::Face::summary);
    const QList<QStringList> gainers = strip->gainersTable()->lineTexts();
    ASSERT_EQ(gainers.size(), 5);
    QStringList changes;
    // value(2) gives an empty string when a line has too few columns, so a short line fails the
    // comparison instead of reading out of range.
    for (const QStringList &line : gainers)
        changes << line.value(2);
    EXPECT_EQ(changes, (QStringList{u"+7.00%"_s, u"+5.00%"_s, u"+3.00%"_s, u"+2.00%"_s, u"+1.00%"_s}));
    const QList<QStringList> losers = strip->losersTable()->lineTexts();
    ASSERT_EQ(losers.size(), 2);
    EXPECT_EQ(losers[0], (QStringList{u"T4"_s, u"1.5"_s, u"-4.00%"_s}));
    EXPECT_EQ(losers[1].value(2), u"-1.00%"_s);
    EXPECT_EQ(strip->symbolCount()->text(), u"8 symbols"_s);
    // T0 is featured because it was loaded first, although T7 rose the most, and it is the one
    // instrument that gets a chart.
    EXPECT_EQ(strip->featuredTitle()->text(), u"T0 · 1H"_s);
    EXPECT_EQ(charted, QStringList{u"T0"_s});
}

TEST_F(MarketSummaryStripTest, TheFeaturedRowIsRedOnALossAndGreenOtherwise)
{
    MarketListRow loss = row(u"EURUSD"_s, "-1.234", "1.08");
    loss.change = Decimal::parse(u"-0.5");
    // The precision applies to the change, which reads -0.500. The price still shows the bid as
    // 1.08, without padding to three places.
    loss.pricePrecision = 3;
    feed->rows_ = QList<MarketListRow>{loss, row(u"B"_s, "2")};
    const auto strip = make();
    EXPECT_EQ(strip->featuredChange()->text(), u"-0.500  (-1.23%)"_s);
    EXPECT_EQ(strip->featuredPrice()->text(), u"1.08"_s);
    EXPECT_EQ(strip->featuredPrice()->look().tone, ShellTone::loss);
    EXPECT_EQ(strip->featuredChange()->look().tone, ShellTone::loss);
    EXPECT_TRUE(strip->losersTable()->lineTexts().size() == 1);

    // A live quote moves the featured row in place: same chart, new colours.
    feed->rows_ = QList<MarketListRow>{row(u"EURUSD"_s, "0", "1.09"), row(u"B"_s, "2")};
    EXPECT_EQ(strip->featuredChange()->text(), u"0  (0.00%)"_s);
    EXPECT_EQ(strip->featuredPrice()->look().tone, ShellTone::gain);
    EXPECT_TRUE(strip->losersTable()->showsNoRows());
    EXPECT_EQ(charted, QStringList{u"EURUSD"_s});
}

TEST_F(MarketSummaryStripTest, WithoutRowsItShowsLoadingThenTheEmptyState)
{
    // Loading is set before the strip is built, so the first face must come from the feed's
    // current state and not from a later change.
    feed->loading_ = true;
    const auto strip = make();
    EXPECT_EQ(strip->face(), MarketSummaryStrip::Face::loading);
    feed->loading_ = false;
    EXPECT_EQ(strip->face(), MarketSummaryStrip::Face::empty);
    // Arriving rows replace the empty face on the same strip, with no rebuild.
    feed->rows_ = QList<MarketListRow>{row(u"A"_s, "1"), row(u"B"_s, "2"), row(u"C"_s, "3"), row(u"D"_s, "4")};
    EXPECT_EQ(strip->face(), MarketSummaryStrip::Face::summary);
    EXPECT_EQ(strip->symbolCount()->text(), u"4 symbols"_s);
}

TEST_F(MarketSummaryStripTest, MoreOpensTheFeaturedInstrumentsDetail)
{
    feed->rows_ = QList<MarketListRow>{row(u"XAUUSD"_s, "1")};
    QString opened;
    // The callback is set before make() so that the strip is built with it in place. It joins
    // ticker and market type, which shows that the click passes on the featured row together with
    // the type given to the strip.
    pages.openMarketDetail = [&opened](QWidget *, const MarketListRow &r, MarketType type) {
        opened = r.ticker + u'@' + value(type).toString();
    };
    const auto strip = make();
    // The button is found by its object name, so renaming it in the strip breaks this lookup. The
    // assertion keeps a missing button from being dereferenced.
    auto *more = strip->findChild<QToolButton *>(u"featuredMore"_s);
    ASSERT_NE(more, nullptr);
    // click() emits its signal before it returns, so the result can be read on the next line.
    more->click();
    EXPECT_EQ(opened, u"XAUUSD@forex"_s);
}

} // namespace
} // namespace tavrin
