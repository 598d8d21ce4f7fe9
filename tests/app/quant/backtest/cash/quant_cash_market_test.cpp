#include "cash_book_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

QuantCashBook slippageBook()
{
    return QuantCashBook::create(with(config(), QStringLiteral("slippage_bps"), "5"), validator());
}

TEST(QuantCashMarket, BuyFillsAtNextOpenWithSlippageFeeAndRounding)
{
    QuantCashBook book = slippageBook();
    book = apply(book, barOp(flatBar(0, "100")));
    JsonObject record;
    book = apply(book, submitOp(market(QStringLiteral("c1"), QStringLiteral("buy"), QStringLiteral("10"))), &record);
    EXPECT_EQ(text(record.value(QStringLiteral("result")).asObject(), "status"), "accepted");
    EXPECT_EQ(text(order(book, 1), "reserved_cash"), "1001.5");
    book = apply(book, barOp(bar(1, "100", "101", "99", "100.5")), &record);
    const JsonObject f = fill(book, 0);
    EXPECT_EQ(text(f, "price"), "100.05");
    EXPECT_EQ(text(f, "gross"), "1000.5");
    EXPECT_EQ(text(f, "fee"), "1");
    EXPECT_EQ(text(f, "cash_flow"), "-1001.5");
    EXPECT_EQ(text(f, "cash_rounding"), "0");
    EXPECT_EQ(book.cash().toString().toStdString(), "98998.5");
    EXPECT_EQ(text(book.valuation(), "equity"), "100003.5");
}

} // namespace
} // namespace tavrin
