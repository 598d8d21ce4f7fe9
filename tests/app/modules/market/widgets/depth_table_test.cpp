#include "app/modules/market/widgets/depth_table.h"

#include "app/data/model/market/market_quote_depth.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/screen/screen_adapter.h"
#include "backend/demo/demo_instrument.h"
#include "backend/demo/demo_market.h"
#include "backend/websocket/market_frames.h"

#include <QImage>
#include <QPoint>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

MarketQuoteDepth depthOf(const DemoInstrument &instrument, qint64 nowMs)
{
    const JsonValue frame = Json::parse(QByteArrayView(MarketFrames::depth(instrument, nowMs)));
    return MarketQuoteDepth::fromJson(frame.asObject().value(u"content").asObject());
}

// The table drawn at a fixed size.
QImage drawn(DepthTable &table)
{
    table.resize(400, 160);
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    table.render(&image);
    return image;
}

MarketQuoteDepthItem level(const char *volume)
{
    MarketQuoteDepthItem item;
    item.price = Decimal::parse(u"1.1");
    item.volume.emplace(QString::fromLatin1(volume));
    return item;
}

TEST(DepthTable, FollowsTheBackEndsDepthFrames)
{
    DemoMarket market(7);
    const DemoInstrument &eurusd = *market.find(QStringLiteral("EURUSD"));
    DepthTable table;
    const MarketQuoteDepth first = depthOf(eurusd, 1'700'000'000'000);
    table.setLevels(first.bids, first.asks);
    ASSERT_EQ(table.bidRows().size(), first.bids.size());
    ASSERT_FALSE(table.bidRows().isEmpty());
    EXPECT_EQ(table.bidRows()[0].leftText, first.bids[0].price.toString());
    EXPECT_EQ(table.askRows()[0].rightText, first.asks[0].price.toString());
    double largest = 0;
    for (const DepthRow &row : table.bidRows())
        largest = std::max(largest, row.ratio);
    EXPECT_DOUBLE_EQ(largest, 1.0);

    for (int step = 0; step < 50; ++step)
        market.step();
    const MarketQuoteDepth later = depthOf(eurusd, 1'700'000'060'000);
    table.setLevels(later.bids, later.asks);
    EXPECT_EQ(table.bidRows()[0].leftText, later.bids[0].price.toString());
    EXPECT_EQ(table.askRows()[0].rightText, later.asks[0].price.toString());
}

TEST(DepthTable, BothSidesEmptyShowNoRowsAndUnreadableQuantitiesDrawNoBar)
{
    ScreenAdapter::instance().setSize(QSizeF(ScreenAdapter::designWidth, ScreenAdapter::designHeight));
    DepthTable table;
    table.setLevels({}, {});
    EXPECT_TRUE(table.bidRows().isEmpty());
    EXPECT_TRUE(table.askRows().isEmpty());

    const QImage empty = drawn(table);
    // The middle of the bid rows, between their texts, where a bar shows.
    const QList<QPoint> middles{QPoint(300, 4 + 28 + 6 + 22 + 4 + 13), QPoint(300, 4 + 28 + 6 + 22 + 4 + 39)};

    table.setLevels({level("abc"), level("-3")}, {});
    const QImage unreadable = drawn(table);
    table.setLevels({level("5"), level("5")}, {});
    const QImage readable = drawn(table);
    for (const QPoint &point : middles) {
        EXPECT_EQ(unreadable.pixel(point), empty.pixel(point)) << point.y();
        EXPECT_NE(readable.pixel(point), empty.pixel(point)) << point.y();
    }
}

} // namespace
} // namespace tavrin
