/*
 * Pins down which texts the study number readers accept and what they yield, with an empty
 * optional standing for a refusal. Doubles are checked through a table plus a separate NaN case,
 * integers one by one.
 */
#include "candlegraph/utils/study_number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavrin {
namespace {

TEST(StudyNumberTextTest, DoublesReadInTheEnginesGrammar)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char *text;
        std::optional<double> value;
    };
    // Out-of-range exponents are still numbers: 1e400 becomes infinity and 1e-400 becomes 0, while
    // the short word inf is refused.
    const Case cases[] = {
        {"3.14", 3.14}, {".5", 0.5}, {"5.", 5}, {"+5", 5}, {"-.5e-3", -0.0005}, {"1E+20", 1e20}, {"007", 7},
        {" \t12 ", 12}, {"Infinity", infinity}, {"-Infinity", -infinity}, {"1e400", infinity}, {"-1e400", -infinity},
        {"1e-400", 0}, {".", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(readStudyDouble(QString::fromUtf8(text)), value) << text;
    // NaN equals nothing, itself included, so it cannot sit in the table; value_or(0) makes a
    // refusal fail here too.
    EXPECT_TRUE(std::isnan(readStudyDouble(u"-NaN").value_or(0)));
}

TEST(StudyNumberTextTest, IntegersReadWithTheirSign)
{
    EXPECT_EQ(readStudyInteger(u" 14 "), 14);
    EXPECT_EQ(readStudyInteger(u"+3"), 3);
    EXPECT_EQ(readStudyInteger(u"-0"), 0);
    EXPECT_EQ(readStudyInteger(u"14.0"), std::nullopt);
    // About 1e20, beyond what 64 bits can hold: refused, not clamped or wrapped.
    EXPECT_EQ(readStudyInteger(u"99999999999999999999"), std::nullopt);
}

} // namespace
} // namespace tavrin
