#include "cash_book_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace cashtest;

const QString kLimitModel = QStringLiteral("tavrin.quant.cash-limit/1");

struct LimitCase {
    const char *name;
    const char *side;
    const char *limitPrice;
    const char *open, *high, *low, *close;
    const char *status;
    const char *price; // of the fill
    const char *phase;
};

TEST(QuantCashLimit, FillsAtTheOpenOrWithinTheBar)
{
    const LimitCase cases[] = {
        {"buy below the open", "buy", "99", "98", "98", "97", "97.5", "filled", "98", "open"},
        {"buy within the bar", "buy", "99", "100", "101", "98.5", "100", "filled", "99", "intrabar"},
        {"buy at the low", "buy", "99", "100", "101", "99", "100", "filled", "99", "intrabar"},
        {"buy not reached", "buy", "99", "100", "101", "99.01", "100", "accepted", nullptr, nullptr},
        {"sell above the open", "sell", "105", "106", "107", "105.5", "106", "filled", "106", "open"},
        {"sell within the bar", "sell", "105", "100", "105", "99", "104", "filled", "105", "intrabar"},
        {"sell not reached", "sell", "105", "100", "104.99", "99", "104", "accepted", nullptr, nullptr},
    };
    for (const LimitCase &c : cases) {
        CashRun run(config(kLimitModel));
        run.flat("100");
        const bool sell = QString::fromLatin1(c.side) == kSell;
        if (sell) {
            run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("5")));
            run.flat("100");
        }
        run.submit(limit(QStringLiteral("l"), QString::fromLatin1(c.side), QStringLiteral("5"),
                         QString::fromLatin1(c.limitPrice)));
        const int n = sell ? 2 : 1;
        run.bar(c.open, c.high, c.low, c.close);
        const JsonObject o = order(run.book, n);
        EXPECT_EQ(text(o, "status"), c.status) << c.name;
        if (!c.price)
            continue;
        const JsonObject f = fill(run.book, n - 1);
        EXPECT_EQ(text(f, "price"), c.price) << c.name;
        EXPECT_EQ(text(f, "phase"), c.phase) << c.name;
        EXPECT_EQ(text(o, "fill_price"), c.price) << c.name;
    }
}

TEST(QuantCashLimit, RefusalsAndModelChecks)
{
    CashRun run(config(kLimitModel));
    run.flat("100");
    EXPECT_EQ(run.refusal(submitOp(limit(QStringLiteral("l"), kBuy, QStringLiteral("1"), QStringLiteral("99.005")))),
              "INVALID_ARGUMENT: Limit price step");
    EXPECT_EQ(run.refusal(submitOp(limit(QStringLiteral("l"), kBuy, QStringLiteral("1"), QStringLiteral("0")))),
              "violation: Price must be positive");
    EXPECT_EQ(run.refusal(submitOp(protectedBuy(QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("1"),
                                                QStringLiteral("1")))),
              "UNSUPPORTED_CAPABILITY: Selected cash model does not support this order/protection");
    EXPECT_EQ(run.refusal(exitOp(QStringLiteral("group:order:1"), QStringLiteral("1"))),
              "UNSUPPORTED_CAPABILITY: Selected model has no protection");
    // The reservation is made at the limit price.
    run.submit(limit(QStringLiteral("l"), kBuy, QStringLiteral("10"), QStringLiteral("50")));
    EXPECT_EQ(text(order(run.book, 1), "reserved_cash"), "500.5");
    // Market orders of the limit model record their phase.
    run.submit(market(QStringLiteral("m"), kBuy, QStringLiteral("1")));
    run.flat("100");
    EXPECT_EQ(text(fill(run.book, 0), "phase"), "open");
    EXPECT_EQ(text(order(run.book, 1), "status"), "accepted");
    run.bar("60", "60", "49", "55");
    EXPECT_EQ(text(fill(run.book, 1), "price"), "50");
}

} // namespace
} // namespace tavrin
