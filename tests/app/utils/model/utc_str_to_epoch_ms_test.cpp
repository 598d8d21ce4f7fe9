#include "app/utils/model/utc_str_to_epoch_ms.h"

#include "app/utils/model/model_reader.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

constexpr qint64 kNowMs = 1717000000123;

// The instant field gives the instant the local-time reader gives, for
// every JSON form a time arrives in (integers are read from their digits
// without their text, so the ten-character rule is checked at its edge).
TEST(UtcStrToEpochMsTest, FieldsReadTheInstantsOfTheLocalTimeReading)
{
    const struct {
        const char *json;
        std::optional<qint64> ms;
    } cases[] = {
        {R"({"at":1700000000})", 1700000000000},
        {R"({"at":"1700000000"})", 1700000000000},
        {R"({"at":1700000000123})", 1700000000123},
        {R"({"at":9999999999})", 9999999999000},
        {R"({"at":12345678901})", 12345678901},
        {R"({"at":-123456789})", -123456789000},
        {R"({"at":-1234567890})", -1234567890},
        {R"({"at":-0})", 0},
        {R"({"at":1.0})", kNowMs},
        {R"({"at":1e3})", kNowMs},
        {R"({"at":99999999999999999999})", kNowMs},
        {R"({"at":8640000000000001})", kNowMs},
        {R"({"at":"2024-01-01"})", kNowMs},
        {R"({"at":""})", kNowMs},
        {R"({"at":true})", kNowMs},
        {R"({"at":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    const NowSource now = [] { return QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC); };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const JsonObject json = Json::parse(QByteArrayView(c.json)).asObject();
        const std::optional<qint64> instant = ModelReader(json, now).instant(u"at");
        const std::optional<QDateTime> local = ModelReader(json, now).time(u"at");
        EXPECT_EQ(instant, c.ms);
        ASSERT_EQ(instant.has_value(), local.has_value());
        if (local) {
            EXPECT_EQ(*instant, local->toMSecsSinceEpoch());
        }
    }
}

} // namespace
} // namespace tavrin
