/*
 * Checks how heat items become rectangles: heatTileLayout orders them by weight and divides the
 * area in proportion, and heatTileBox takes the gap off each tile. The last test covers where the
 * weights come from, as MarketHeatItem takes its volumes from the text of quotes.
 */
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/heat_tile_layout.h"

#include "app/data/model/market/market_quote_item.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Sets only the ticker and the volume, so under any other metric these items keep their default
// weight.
MarketHeatItem weighted(const char *ticker, double volume)
{
    MarketHeatItem item;
    item.ticker = QString::fromLatin1(ticker);
    item.volume = volume;
    return item;
}

QStringList order(const QList<HeatTile> &tiles)
{
    QStringList out;
    for (const HeatTile &tile : tiles)
        out.append(tile.first.ticker);
    return out;
}

TEST(HeatTileLayoutTest, WeightsSixThreeOneFillAHundredByFifty)
{
    // Listed lightest first: the layout puts the heaviest first.
    const QList<MarketHeatItem> items{weighted("C", 1), weighted("B", 3), weighted("A", 6)};
    const QList<HeatTile> tiles = heatTileLayout(items, heatMetric::volume, QSizeF(100, 50));
    ASSERT_EQ(order(tiles), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The total weight is 10. A takes 6/10 of the width at full height, 60 by 50; the 40 by 50
    // left over is split 3 to 1 down its height, into 37.5 and 12.5.
    EXPECT_EQ(tiles[0].second, QRectF(0, 0, 60, 50));
    EXPECT_EQ(tiles[1].second, QRectF(60, 0, 40, 37.5));
    EXPECT_EQ(tiles[2].second, QRectF(60, 37.5, 40, 12.5));
    // The box is one pixel smaller each way, which leaves a gap to the neighbours. At 0.5 by 1.5
    // that would give a negative width and half a pixel of height, so both are held at 1.
    EXPECT_EQ(heatTileBox(tiles[0].second), QRectF(0, 0, 59, 49));
    EXPECT_EQ(heatTileBox(tiles[2].second), QRectF(60, 37.5, 39, 11.5));
    EXPECT_EQ(heatTileBox(QRectF(3, 4, 0.5, 1.5)), QRectF(3, 4, 1, 1)) << "never below one pixel";
}

TEST(HeatTileLayoutTest, EqualWeightsKeepTheListOrderAndShareTheAreaByCount)
{
    const QList<MarketHeatItem> items{weighted("A", 500), weighted("B", 0), weighted("C", 9), weighted("D", 0)};
    // Under marketValue the uneven volumes stay in place and must have no influence; under volume
    // they are all set to 0, which has to weigh the same for everyone.
    for (const QString &metric : {heatMetric::marketValue, heatMetric::volume}) {
        QList<MarketHeatItem> same = items;
        if (metric == heatMetric::volume) {
            for (MarketHeatItem &item : same)
                item.volume = 0;
        }
        const QList<HeatTile> tiles = heatTileLayout(same, metric, QSizeF(200, 100));
        EXPECT_EQ(order(tiles), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                            QStringLiteral("D")}))
            << metric.toStdString();
        // Only the area is fixed, not the shape: 200 x 100 / 4 = 5000.
        for (const HeatTile &tile : tiles)
            EXPECT_DOUBLE_EQ(tile.second.width() * tile.second.height(), 5000) << metric.toStdString();
    }
}

TEST(HeatTileLayoutTest, TinyWeightsStillGetASliverAndEmptyInputsGiveNothing)
{
    // With the tiny weight raised to 0.01 the total is exactly 1, so the width can be read off
    // directly: 0.01 x 1000 = 10.
    const QList<MarketHeatItem> items{weighted("BIG", 0.99), weighted("TINY", 0.001)};
    const QList<HeatTile> tiles = heatTileLayout(items, heatMetric::volume, QSizeF(1000, 10));
    ASSERT_EQ(tiles.size(), 2);
    // 0.001 weighs 0.01 in the split: a hundredth of the width.
    EXPECT_NEAR(tiles[1].second.width(), 10, 1e-9);
    // A share below a thousandth is held at one.
    const QList<HeatTile> clamped =
        heatTileLayout({weighted("BIG", 1000), weighted("TINY", 0.001)}, heatMetric::volume, QSizeF(1000, 10));
    // Here 0.01 out of about 1000 would be a share of 0.00001, or a hundredth of a pixel; the
    // floor of 0.001 makes it 1.
    EXPECT_NEAR(clamped[1].second.width(), 1, 1e-9);
    EXPECT_TRUE(heatTileLayout({}, heatMetric::volume, QSizeF(10, 10)).isEmpty());
    // A zero or negative side gives an empty list, so callers need not check the size first.
    EXPECT_TRUE(heatTileLayout(items, heatMetric::volume, QSizeF(0, 10)).isEmpty());
    EXPECT_TRUE(heatTileLayout(items, heatMetric::volume, QSizeF(10, -1)).isEmpty());
}

TEST(MarketHeatItemTest, QuotesBringPercentAndVolumesAndAnUnreadableVolumeKeepsTheLast)
{
    TickerListItemDTO dto;
    dto.ticker = QStringLiteral("AAPL");
    dto.symbol = QStringLiteral("Apple sym");
    MarketHeatItem item = MarketHeatItem::fromDto(dto);
    EXPECT_EQ(item.name, QStringLiteral("Apple sym"));
    EXPECT_TRUE(item.percent.isZero());
    // A volume of 0 weighs 1, so tiles without quotes still get an area.
    EXPECT_EQ(item.weightFor(heatMetric::volume), 1) << "no volume before a quote";

    MarketQuoteItem quote;
    quote.percent = Decimal::parse(QByteArrayView("-7"));
    quote.volume = QStringLiteral("1,234,567.5");
    quote.quoteVolume = QStringLiteral("88");
    item.update(quote);
    EXPECT_DOUBLE_EQ(item.volume, 1234567.5);
    EXPECT_DOUBLE_EQ(item.quoteVolume, 88);
    EXPECT_EQ(item.weightFor(heatMetric::volume), 1234567.5);
    // Market value stays at 1 although both volumes are now known, so that metric gives equal
    // tiles.
    EXPECT_EQ(item.weightFor(heatMetric::marketValue), 1);
    // Unreadable text and a null string are treated alike: neither resets a volume to 0, so the
    // tile keeps its size.
    quote.volume = QStringLiteral("n/a");
    quote.quoteVolume = QString();
    item.update(quote);
    EXPECT_DOUBLE_EQ(item.volume, 1234567.5);
    EXPECT_DOUBLE_EQ(item.quoteVolume, 88);
}

} // namespace
} // namespace tavrin
