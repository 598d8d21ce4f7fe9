#include "cash_book_fixture.h"

#include "app/quant/backtest/cash/audit/quant_cash_history_audit.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

using namespace cashtest;
using Fields = QuantCashStateFields;

// The state's keys in the order of the fields.
const char *const kFieldKeys[Fields::count] = {"format",   "config", "revision", "cash",      "quantity",
                                               "cost",     "realized_pnl", "groups", "orders", "fills",
                                               "bar_index", "last_bar", "closed",  "finish_reason"};

JsonObject reversed(const JsonObject &map)
{
    std::vector<const JsonMember *> members;
    for (const JsonMember &member : map)
        members.push_back(&member);
    JsonObject out;
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        out.append((*it)->key, (*it)->value);
    return out;
}

// One pass over the members finds, for every field, the very value that a
// look-up by key finds: in the book's own order, in another order, with
// keys the state does not know, with a key twice (the first counts) and
// with fields missing.
TEST(QuantCashStateFields, FindWhatALookUpByKeyFinds)
{
    CashRun run(config(QStringLiteral("tavrin.quant.cash-protection/1")));
    run.flat("100");
    const JsonObject state = run.book.state();
    JsonObject twice = state;
    twice.append(QStringLiteral("cash"), QStringLiteral("1"));
    JsonObject twiceReversed = reversed(state);
    twiceReversed.append(QStringLiteral("orders"), JsonArray());
    const struct {
        const char *name;
        JsonObject state;
    } cases[] = {
        {"book order", state},
        {"reversed", reversed(state)},
        {"unknown keys", with(with(reversed(state), QStringLiteral("extra"), 1), QStringLiteral("zzz"), 2)},
        {"key twice", twice},
        {"key twice, reversed", twiceReversed},
        {"fields missing", without(without(state, QStringLiteral("cash")), QStringLiteral("finish_reason"))},
        {"empty", JsonObject()},
    };
    for (const auto &c : cases) {
        const Fields fields(c.state);
        for (int f = 0; f < Fields::count; ++f) {
            const QString key = QString::fromLatin1(kFieldKeys[f]);
            EXPECT_EQ(fields.find(Fields::Field(f)), c.state.find(key)) << c.name << ": " << kFieldKeys[f];
            EXPECT_EQ(fields.value(Fields::Field(f)), c.state.value(key)) << c.name << ": " << kFieldKeys[f];
        }
    }
}

// A kept reading is handed back only for the very text it was made of;
// any other text (equal or not) is read, and bad texts fail as a plain
// reading does without spoiling what was kept.
TEST(QuantCashReadDecimal, ReadsEveryOtherTextAfresh)
{
    QuantCashReadDecimal memo;
    const JsonValue first(QStringLiteral("1.50"));
    EXPECT_EQ(memo.read(&first).toString().toStdString(), "1.5");
    EXPECT_EQ(memo.read(&first).toString().toStdString(), "1.5");
    const JsonValue sameLength(QStringLiteral("2.75"));
    EXPECT_EQ(memo.read(&sameLength).toString().toStdString(), "2.75");
    const JsonValue equalText(QStringLiteral("2.75"));
    EXPECT_EQ(memo.read(&equalText).toString().toStdString(), "2.75");
    const JsonValue zero(QStringLiteral("0"));
    EXPECT_EQ(memo.read(&zero).toString().toStdString(), "0");

    const JsonValue number(5);
    const JsonValue bad(QStringLiteral("1.2.3"));
    const JsonValue empty{QString()};
    for (const JsonValue *value : {static_cast<const JsonValue *>(nullptr), &number, &bad, &empty})
        EXPECT_EQ(outcome([&] { memo.read(value); }), "format: Finite decimal required");
    EXPECT_EQ(memo.read(&first).toString().toStdString(), "1.5");
    EXPECT_EQ(memo.read(&zero).toString().toStdString(), "0");
}

// A bar's valuation reuses the account and position maps of the last
// audit while the figures stay; every bar's result must still be the
// valuation made afresh from the staged book, through fills, reservations
// that come and go, and realised profit.
TEST(QuantCashViewMemo, BarResultsEqualValuationsMadeAfresh)
{
    CashRun run(config(QStringLiteral("tavrin.quant.cash-limit/1")));
    std::vector<JsonObject> bars;
    auto bar = [&](const char *open, const char *high, const char *low, const char *close) {
        bars.push_back(run.bar(open, high, low, close));
        EXPECT_EQ(bars.back().value(QStringLiteral("result")).asObject(), run.book.valuation())
            << "bar " << bars.size();
    };
    bar("100", "100", "100", "100");
    bar("100", "101", "99", "100.5");
    run.submit(market(QStringLiteral("b"), kBuy, QStringLiteral("3")));
    bar("101", "102", "100", "101");   // buy fills at the open
    bar("101", "103", "100", "102.5"); // nothing fills: the same account, a new mark
    run.submit(limit(QStringLiteral("l"), kBuy, QStringLiteral("2"), QStringLiteral("90")));
    bar("102", "103", "101", "102"); // the limit reserves cash and waits
    bar("102", "104", "101", "103");
    run.step(cancelOp(QStringLiteral("order:2")));
    bar("103", "103", "102", "102"); // the reservation is gone
    run.submit(market(QStringLiteral("s"), kSell, QStringLiteral("3")));
    bar("110", "111", "109", "110"); // the sale realises profit
    bar("110", "110", "110", "110");
    // The run did go through a realised profit and a freed reservation.
    EXPECT_NE(text(run.book.account(), "realized_pnl"), "0");
    EXPECT_EQ(text(run.book.account(), "reserved_cash"), "0");
}

} // namespace
} // namespace tavrin
