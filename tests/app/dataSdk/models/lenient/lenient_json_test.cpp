#include "app/dataSdk/models/lenient/lenient_json.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "support/json_literals.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::json;

TEST(LenientJson, WholeNumberFromNumbersAndTexts)
{
    const struct {
        const char *value;
        std::optional<qint64> number;
    } cases[] = {
        {"42", 42},
        {"-3.9", -3},
        {"1e3", 1000},
        {"1e400", std::nullopt},
        {"9223372036854775807", 9223372036854775807},
        {"9223372036854775808", std::nullopt},
        {R"(" +5 ")", 5},
        {R"("-12")", -12},
        {R"("1e3")", std::nullopt},
        {R"("1.0")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("-")", std::nullopt},
        {R"("99999999999999999999")", std::nullopt},
        {R"("١٢")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LenientJson::wholeNumber(json(c.value)), c.number);
    }
}

TEST(LenientJson, FlagWords)
{
    using Words = LenientJson::FlagWords;
    const struct {
        const char *value;
        Words words;
        std::optional<bool> flag;
    } cases[] = {
        {"true", {}, true},
        {"0.0", {}, false},
        {"-2", {}, true},
        {R"("True")", {}, true},
        {R"("0")", {}, false},
        {R"("yes")", {}, std::nullopt},
        {R"("yes")", {.yesNo = true}, true},
        {R"("NO")", {.yesNo = true}, false},
        {R"(" yes")", {.yesNo = true}, std::nullopt},
        {R"(" yes ")", {.yesNo = true, .trim = true}, true},
        {R"("on")", {.yesNo = true, .trim = true}, std::nullopt},
        {"[true]", {.yesNo = true}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LenientJson::flag(json(c.value), c.words), c.flag);
    }
}

TEST(LenientJson, EpochTextByLength)
{
    EXPECT_EQ(LenientJson::fromEpochText(u"1700000000")->toMSecsSinceEpoch(), 1700000000000);
    EXPECT_EQ(LenientJson::fromEpochText(u"17000000000")->toMSecsSinceEpoch(), 17000000000);
    EXPECT_EQ(LenientJson::fromEpochText(u"-5")->toMSecsSinceEpoch(), -5000);
    EXPECT_FALSE(LenientJson::fromEpochText(u"2024-01-01"));
    EXPECT_THROW(LenientJson::fromEpochText(u"8640000000000001"), FormatException);
    EXPECT_THROW(LenientJson::fromEpochMs(-8640000000000001), FormatException);
    EXPECT_EQ(LenientJson::fromEpochMs(8640000000000000).toMSecsSinceEpoch(), 8640000000000000);
}

} // namespace
} // namespace tavrin
