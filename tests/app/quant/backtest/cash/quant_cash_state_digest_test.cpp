#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"
#include "app/quant/persistence/quant_encoding.h"

#include "cash_book_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace cashtest;

// The states of a protected run with fills, legs and groups changing.
std::vector<JsonObject> runStates()
{
    CashRun run(config(QStringLiteral("tavrin.quant.cash-protection/1")));
    std::vector<JsonObject> states{run.book.state()};
    run.flat("100");
    states.push_back(run.book.state());
    run.submit(protectedBuy(QStringLiteral("a"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10")));
    states.push_back(run.book.state());
    for (const char *price : {"100", "101", "102", "111", "99", "98"}) {
        run.flat(price);
        states.push_back(run.book.state());
        run.submit(market(QStringLiteral("m%1").arg(states.size()), kBuy, QStringLiteral("1")));
        states.push_back(run.book.state());
    }
    return states;
}

// The kept texts never show through: in whatever order states are
// digested, also going back to older ones, each digest is quantDigest's.
TEST(QuantCashStateDigestTest, EqualsTheDigestOfTheCanonicalTextInAnyOrder)
{
    const std::vector<JsonObject> states = runStates();
    ASSERT_GT(states.back().value(QStringLiteral("fills")).toArray().size(), 3);
    QuantCashStateDigest digest;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < states.size(); ++i)
        order.push_back(i);
    for (std::size_t i = states.size(); i-- > 0;)
        order.push_back(i);
    for (std::size_t i = 0; i < states.size(); i += 3)
        order.push_back((i * 7) % states.size());
    for (const std::size_t i : order)
        EXPECT_EQ(digest.digest(states[i]), quantDigest(states[i])) << "state " << i;
}

// A history entry changed in place of a kept one (a new storage with other
// content at the same position) is written again, and a value that is not
// persistent fails as quantDigest fails.
TEST(QuantCashStateDigestTest, WritesChangedEntriesAndRefusesWhatCannotPersist)
{
    const JsonObject state = runStates().back();
    QuantCashStateDigest digest;
    ASSERT_EQ(digest.digest(state), quantDigest(state));

    JsonArray fills = state.value(QStringLiteral("fills")).toArray();
    JsonObject first = fills.at(0).asObject();
    first.insert(QStringLiteral("fee"), "123");
    fills.replace(0, first);
    JsonObject changed = with(state, QStringLiteral("fills"), fills);
    EXPECT_EQ(digest.digest(changed), quantDigest(changed));
    EXPECT_NE(digest.digest(changed), digest.digest(state));

    first.insert(QStringLiteral("fee"), JsonNumber::fromDouble(1.5));
    fills.replace(0, first);
    changed = with(state, QStringLiteral("fills"), fills);
    EXPECT_EQ(outcome([&] { digest.digest(changed); }), "format: Persistent values must be interoperable JSON without floats");
    EXPECT_EQ(digest.digest(state), quantDigest(state));
    EXPECT_EQ(digest.digest(JsonObject()), quantDigest(JsonObject()));
}

} // namespace
} // namespace tavrin
