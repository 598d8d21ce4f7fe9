#include "sample_order.h"
#include "scoped_time_zone.h"

#include "app/utils/json/json_value.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <limits>

namespace tavrin {
namespace {

using test::SampleItem;
using test::SampleOrder;

std::string compact(const JsonObject &object)
{
    return Json::compact(object).toStdString();
}

TEST(ModelWriterTest, WritesEveryKeyInTableOrderAsNullWithoutValues)
{
    EXPECT_EQ(compact(SampleOrder{}.toJson()),
              R"({"id":null,"name":null,"price":null,"rate":null,"createTime":null,"active":null,)"
              R"("first":null,"items":null,"tags":null,"codes":null,"extras":null,"attrs":null,"payload":null})");
}

TEST(ModelWriterTest, WritesEachTypeWordInItsForm)
{
    const SampleOrder order{
        .id = -42,
        .name = QStringLiteral("Zoë \"Z\""),
        .price = Decimal::parse(QStringView(u"2.500")),
        .rate = 0.1,
        // written in another zone: the instant, not the wall clock, counts
        .createTime = QDateTime::fromMSecsSinceEpoch(1700000000007, QTimeZone(QByteArrayLiteral("Asia/Shanghai"))),
        .active = true,
        .first = SampleItem{},
        .items = QList<SampleItem>{SampleItem{.id = 1}, SampleItem{.id = 2}},
        .tags = QStringList{QStringLiteral("a"), QString()},
        .codes = QList<qint64>{std::numeric_limits<qint64>::min(), 0},
        .extras = QList<JsonObject>{JsonObject{{QStringLiteral("b"), 1}, {QStringLiteral("a"), nullptr}}},
        .attrs = JsonObject{},
        .payload = JsonValue(JsonArray{1, "x"}),
    };
    EXPECT_EQ(compact(order.toJson()),
              R"({"id":-42,"name":"Zoë \"Z\"","price":"2.5","rate":0.1,"createTime":1700000000007,"active":true,)"
              R"("first":{"id":null},"items":[{"id":1},{"id":2}],"tags":["a",""],"codes":[-9223372036854775808,0],)"
              R"("extras":[{"b":1,"a":null}],"attrs":{},"payload":[1,"x"]})");
}

TEST(ModelWriterTest, IsoTimeIsLocalWithMilliseconds)
{
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1700000000007, Qt::UTC);
    const struct {
        const char *zone;
        const char *text;
    } cases[] = {
        {"UTC", "2023-11-14T22:13:20.007"},
        {"Asia/Shanghai", "2023-11-15T06:13:20.007"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zone);
        test::ScopedTimeZone zone(c.zone);
        ModelWriter w;
        w.isoTime(u"utc", instant)
            .isoTime(u"zoned", instant.toTimeZone(QTimeZone(QByteArrayLiteral("America/New_York"))))
            .isoTime(u"none", std::nullopt);
        EXPECT_EQ(compact(w.object()), std::string(R"({"utc":")") + c.text + R"(","zoned":")" + c.text
                                           + R"(","none":null})");
    }
}

} // namespace
} // namespace tavrin
