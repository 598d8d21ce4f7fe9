#include "app/dataSdk/ws/ws_dispatch_table.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

TEST(ParseActionValueTest, NormalisesNumbersTextsAndNames)
{
    struct Row {
        const char *json;
        std::optional<qint64> code;
    };
    const Row rows[] = {
        {"3", 3},
        {"3.9", 3},
        {"-3.9", -3},
        {"\"3\"", 3},
        {"\" 3 \"", 3},
        {"\"+3\"", 3},
        {"\"0x1f\"", 31},
        {"\"market_data\"", 3},
        {"\"Market-Data\"", 3},
        {"\" MARKET DATA \"", 3},
        {"\"ping\"", 1},
        {"\"CONNECT\"", 0},
        {"\"app-system\"", 8},
        {"42", 42},
        {"\"QUOTE\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"3.0\"", std::nullopt},
        {"true", std::nullopt},
        {"[3]", std::nullopt},
        {"{\"action\":3}", std::nullopt},
        {"null", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(WsDispatchTable::parseActionValue(Json::parse(QByteArrayView(row.json))), row.code) << row.json;
}

} // namespace
} // namespace tavrin
