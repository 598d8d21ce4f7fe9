/*
 * Checks that feeAmountText writes two decimals and rounds any remainder below the cent up:
 * 1.2300001 becomes 1.24, while 1.23 stays 1.23.
 */
#include "app/modules/market/list/detail/controllers/detail_order_texts.h"

#include <gtest/gtest.h>

#include <QList>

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

} // namespace
} // namespace tavrin
