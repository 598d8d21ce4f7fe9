#include "app/modules/market/widgets/kline/controllers/price_double.h"

#include "app/utils/format/decimal_text.h"

#include <gtest/gtest.h>

#include <bit>

namespace tavrin {
namespace {

void expectSameDouble(const Decimal &value)
{
    EXPECT_EQ(std::bit_cast<quint64>(priceDouble(value)), std::bit_cast<quint64>(decimalToDouble(value)))
        << qPrintable(value.toString());
}

// Bit for bit the double of the decimal's text, at the edges of the quick
// way (2^53, 22 decimals) and past them.
TEST(PriceDouble, TheDoubleOfTheDecimalsText)
{
    const char *const values[] = {
        "0", "-0.0", "0.1", "1.08512", "-43021.1", "2029.91", "9007199254740991", "-9007199254740991",
        "9007199254740993", "900719925474099.3", "0.0000000000000000000001", "0.00000000000000000000001",
        "1234567890123456789.25", "0.30000000000000004", "4503599627370497.5", "1e-20",
    };
    for (const char *text : values)
        expectSameDouble(Decimal::parse(QByteArrayView(text)));
}

// A spread of digits and scales, each compared with the text's reading.
TEST(PriceDouble, ASpreadOfDigitsAndScales)
{
    mpz_class digits = 1;
    for (int i = 0; i < 20000; ++i) {
        digits = (digits * 7919 + i) % mpz_class("18014398509481984"); // up to 2^54
        expectSameDouble(Decimal::fromScaled(i % 2 ? mpz_class(-digits) : digits, i % 26));
    }
}

} // namespace
} // namespace tavrin
