#include "app/quant/market/quant_decimal_multiple.h"

#include <QString>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(QuantDecimalMultipleTest, ComparesExactly)
{
    const struct {
        const char16_t *value;
        const char16_t *step;
        bool multiple;
    } cases[] = {
        {u"100.50", u"0.01", true},
        {u"100.50", u"0.2", false},
        {u"100", u"0.5", true},
        {u"100.5", u"0.5", true},
        {u"100.25", u"0.5", false},
        {u"0.3", u"0.1", true}, // would fail in binary floating point
        {u"7", u"3", false},
        {u"123456789012345678901234567890.000000000000000000001", u"0.000000000000000000001", true},
        {u"123456789012345678901234567890.000000000000000000001", u"0.00000000000000000001", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isQuantDecimalMultiple(QStringView(c.value), QStringView(c.step)), c.multiple)
            << QString::fromUtf16(c.value).toStdString() << " / " << QString::fromUtf16(c.step).toStdString();
}

} // namespace
} // namespace tavrin
