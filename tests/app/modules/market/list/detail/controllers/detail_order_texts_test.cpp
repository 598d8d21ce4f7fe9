#include "app/modules/market/list/detail/controllers/detail_order_texts.h"

#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QList>

#include <limits>
#include <utility>

namespace tavrin {
namespace {

TEST(DetailOrderTexts, FeesRoundUpToTheCent)
{
    const QList<std::pair<const char *, const char *>> cases{
        {"1.231", "1.24"}, {"1.23", "1.23"}, {"0.001", "0.01"}, {"2", "2.00"}, {"1.2300001", "1.24"}, {"0.1", "0.10"},
    };
    for (const auto &[fee, text] : cases)
        EXPECT_EQ(feeAmountText(Decimal::parse(QByteArrayView(fee))), QString::fromLatin1(text)) << fee;
}

TEST(DetailOrderTexts, DoublesBecomeTheDecimalsOfTheirShortestText)
{
    const QList<std::pair<double, const char *>> cases{
        {0.1, "0.1"}, {0.1 + 0.2, "0.30000000000000004"}, {1.0862, "1.0862"}, {1e-7, "0.0000001"}, {100.0, "100"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(decimalOfShortestText(value).toString(), QString::fromLatin1(text)) << text;
    EXPECT_THROW(decimalOfShortestText(std::numeric_limits<double>::quiet_NaN()), ArgumentError);
}

} // namespace
} // namespace tavrin
