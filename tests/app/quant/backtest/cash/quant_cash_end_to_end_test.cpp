// Whole backtests through each cash model: a strategy-like script of 320
// bars (20 warm-up bars, then 15 cycles of 20 bars rising from 100 to 109
// and falling from 110 to 101), checked against figures worked out by
// hand, then replayed from its delta journal.

#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/quant/backtest/cash/report/quant_cash_report.h"
#include "app/quant/persistence/quant_encoding.h"

#include "cash_book_fixture.h"
#include "cash_state_delta_writer.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using namespace cashtest;

constexpr int kWarmup = 20;
constexpr int kBars = 300;
constexpr int kEventsPerBatch = 40;

// Price of trading bar t; the protection script's last cycle crashes.
QString price(int t, bool crash)
{
    const int cycle = t / 20;
    const int k = t % 20;
    if (crash && cycle == 14)
        return QString::number(k == 0 ? 100 : k == 1 ? 101 : k == 2 ? 99 : 94);
    return QString::number(k <= 9 ? 100 + k : 120 - k);
}

// Bar t around its price: high and low half a unit away.
JsonObject scriptBar(int t, bool crash)
{
    const QuantDecimal p = QuantDecimal::parse(price(t, crash));
    const QuantDecimal half = QuantDecimal::parse(u"0.5");
    const QByteArray open = p.toString().toLatin1();
    const QByteArray high = (p + half).toString().toLatin1();
    const QByteArray low = (p - half).toString().toLatin1();
    return bar(kWarmup + t, open.constData(), high.constData(), low.constData(), open.constData());
}

// Records every committed state into a report and a delta journal.
class Recorder {
public:
    explicit Recorder(const QuantCashBook &book)
    {
        commit(book, JsonObject{{QStringLiteral("action"), "initial"}});
    }

    void commit(const QuantCashBook &book, const JsonObject &operation)
    {
        const JsonObject &state = book.state();
        const qint64 revision = *state.value(QStringLiteral("revision")).asNumber().toInt64();
        const JsonObject stored = previous_.isEmpty() || revision % 256 == 0 ? checkpoint(state) : delta(previous_, state);
        checkpoints_ += stored.contains(QStringLiteral("checkpoint")) ? 1 : 0;
        events_.append(previous_.isEmpty() ? initializedEvent(stored) : transactionEvent(operation, stored));
        ++seq_;
        report.record(state, book.valuation(), operation, seq_, batchId());
        previous_ = state;
        if (events_.size() == kEventsPerBatch)
            flush();
    }

    QuantCashBook stage(const QuantCashBook &book, const JsonObject &operation)
    {
        QuantCashStage staged = book.stage(operation);
        commit(staged.book, staged.record.value(QStringLiteral("operation")).asObject());
        return staged.book;
    }

    std::vector<JsonObject> journal()
    {
        if (!events_.isEmpty())
            flush();
        return batches_;
    }

    int checkpoints() const { return checkpoints_; }

    QuantCashReport report;

private:
    QString batchId() const { return QStringLiteral("batch:%1").arg(batches_.size() + 1); }
    void flush()
    {
        batches_.push_back(batch(int(batches_.size()) + 1, events_));
        events_ = JsonArray();
    }

    JsonObject previous_;
    JsonArray events_;
    std::vector<JsonObject> batches_;
    qint64 seq_ = 0;
    int checkpoints_ = 0;
};

struct Expected {
    const char *cash;
    const char *quantity;
    const char *cost;
    const char *realizedPnl;
    const char *finalEquity;
    const char *totalPnl;
    const char *returnRatio;
    const char *unrealizedPnl;
    const char *buyFees;
    const char *sellFees;
    const char *totalFees;
    int sellFills;
    int winning;
    int losing;
    const char *winRatio;
    const char *maxDrawdown;
    const char *maxDrawdownRatio;
    int orders;
};

struct Script {
    const char *name;
    QString model;
    bool crash;
    // The strategy at the close of trading bar t.
    std::function<QuantCashBook(Recorder &, const QuantCashBook &, int cycle, int k)> onClose;
    Expected expected;
};

JsonObject buy10(int cycle)
{
    return market(QStringLiteral("buy:%1").arg(cycle), QStringLiteral("buy"), QStringLiteral("10"));
}

const Script kScripts[] = {
    // Market orders: buy 10 after bar 0 of each cycle (filled at 101 on the
    // next open: 1010 + 1.01), sell 10 after bar 9 (filled at 110: 1100 -
    // 1.10), 87.89 a round trip; the last cycle keeps its position.
    // Cash 100000 + 14 * 87.89 - 1011.01; equity adds 10 * 101. The deepest
    // drawdown is the last cycle's fall from 110 to 101 (90), its ratio
    // 90 / (100000 + 14 * 87.89 - 1011.01 + 1100).
    {"market", QString(), false,
     [](Recorder &r, const QuantCashBook &book, int cycle, int k) {
         if (k == 0)
             return r.stage(book, submitOp(buy10(cycle)));
         if (k == 9 && cycle != 14)
             return r.stage(book, submitOp(market(QStringLiteral("sell:%1").arg(cycle), QStringLiteral("sell"),
                                                  QStringLiteral("10"))));
         return book;
     },
     {"100219.45", "10", "1011.01", "1230.46", "101229.45", "1229.45", "0.0122945", "-1.01", "15.15", "15.4",
      "30.55", 14, 14, 0, "1", "90", "0.0008882795948852860926505226785182904", 29}},
    // Limit orders: a buy at 100.8 fills within bar 1 (1008 + 1.01), a sell
    // at 109.3 fills at bar 10's open of 110 (1100 - 1.10): 89.89 a round
    // trip. A buy at 90 placed after bar 12 is cancelled after bar 15.
    // The buy's bar already closes at 101, so equity never falls.
    {"limit", QStringLiteral("tavrin.quant.cash-limit/1"), false,
     [](Recorder &r, const QuantCashBook &book, int cycle, int k) {
         const QString tag = QString::number(cycle);
         if (k == 0)
             return r.stage(book, submitOp(limit(QStringLiteral("buy:") + tag, QStringLiteral("buy"),
                                                 QStringLiteral("10"), QStringLiteral("100.8"))));
         if (k == 9)
             return r.stage(book, submitOp(limit(QStringLiteral("sell:") + tag, QStringLiteral("sell"),
                                                 QStringLiteral("10"), QStringLiteral("109.3"))));
         if (k == 12)
             return r.stage(book, submitOp(limit(QStringLiteral("dip:") + tag, QStringLiteral("buy"),
                                                 QStringLiteral("10"), QStringLiteral("90"))));
         if (k == 15)
             return r.stage(book, cancelOp(QStringLiteral("order:%1").arg(3 * cycle + 3)));
         return book;
     },
     {"101348.35", "0", "0", "1348.35", "101348.35", "1348.35", "0.0134835", "0", "15.15", "16.5", "31.65", 15, 15,
      0, "1", "0", "0", 45}},
    // Protected buys of 10 (stop 5 %, take 8 %) fill at 101: stop 95.95,
    // take 109.08. After bar 5 the strategy exits 4 (sold at 106: 424 -
    // 0.42, cost 404.404); the take sells the other 6 at 109.08 within bar
    // 9 (654.48 - 0.65, cost 606.606): 66.40 a cycle. The last cycle gaps
    // down to 94 through the stop: 940 - 0.94 - 1011.01 = -71.95.
    {"protection", QStringLiteral("tavrin.quant.cash-protection/1"), true,
     [](Recorder &r, const QuantCashBook &book, int cycle, int k) {
         if (k == 0)
             return r.stage(book, submitOp(protectedBuy(QStringLiteral("buy:%1").arg(cycle), QStringLiteral("10"),
                                                        QStringLiteral("5"), QStringLiteral("8"))));
         const JsonArray groups = book.state().value(QStringLiteral("groups")).asArray();
         if (k == 5 && !groups.isEmpty() && text(groups.at(groups.size() - 1).asObject(), "status") == "active")
             return r.stage(book, exitOp(groups.at(groups.size() - 1).asObject().value(QStringLiteral("group_id"))
                                             .asString(),
                                         QStringLiteral("4")));
         return book;
     },
     {"100857.65", "0", "0", "857.65", "100857.65", "857.65", "0.0085765", "0", "15.15", "15.92", "31.07", 29, 28, 1,
      "0.9655172413793103448275862068965517", "71.95", "0.0007128731313707772546408585786528432", 59}},
};

class QuantCashEndToEnd : public ::testing::TestWithParam<Script> {};

TEST_P(QuantCashEndToEnd, RunMatchesHandFiguresAndReplaysFromItsJournal)
{
    const Script &script = GetParam();
    const Expected &e = script.expected;
    QuantCashBook book = QuantCashBook::create(config(script.model), validator());
    Recorder recorder(book);
    for (int i = 0; i < kWarmup; ++i)
        book = recorder.stage(book, barOp(flatBar(i, "100", true)));
    for (int t = 0; t < kBars; ++t) {
        book = recorder.stage(book, barOp(scriptBar(t, script.crash)));
        book = script.onClose(recorder, book, t / 20, t % 20);
    }
    book = recorder.stage(book, finishOp(QStringLiteral("END_OF_DATA")));

    const JsonObject &state = book.state();
    EXPECT_EQ(text(state, "cash"), e.cash);
    EXPECT_EQ(text(state, "quantity"), e.quantity);
    EXPECT_EQ(text(state, "cost"), e.cost);
    EXPECT_EQ(text(state, "realized_pnl"), e.realizedPnl);
    EXPECT_EQ(state.value(QStringLiteral("orders")).asArray().size(), e.orders);
    EXPECT_EQ(text(book.position(), "reserved_quantity"), "0");
    EXPECT_EQ(text(book.account(), "reserved_cash"), "0");
    EXPECT_EQ(text(book.valuation(), "equity"), e.finalEquity);

    const JsonObject report = recorder.report.build(book.valuation());
    const JsonObject p = report.value(QStringLiteral("performance")).asObject();
    EXPECT_EQ(text(p, "initial_equity"), "100000");
    EXPECT_EQ(text(p, "final_equity"), e.finalEquity);
    EXPECT_EQ(text(p, "total_pnl"), e.totalPnl);
    EXPECT_EQ(text(p, "total_return_ratio"), e.returnRatio);
    EXPECT_EQ(text(p, "realized_pnl"), e.realizedPnl);
    EXPECT_EQ(text(p, "unrealized_pnl"), e.unrealizedPnl);
    EXPECT_EQ(text(p, "buy_fees"), e.buyFees);
    EXPECT_EQ(text(p, "sell_fees"), e.sellFees);
    EXPECT_EQ(text(p, "total_fees"), e.totalFees);
    EXPECT_EQ(p.value(QStringLiteral("sell_fill_count")), JsonValue(e.sellFills));
    EXPECT_EQ(p.value(QStringLiteral("winning_sell_fills")), JsonValue(e.winning));
    EXPECT_EQ(p.value(QStringLiteral("losing_sell_fills")), JsonValue(e.losing));
    EXPECT_EQ(text(p, "win_ratio"), e.winRatio);
    EXPECT_EQ(text(p, "max_drawdown_amount"), e.maxDrawdown);
    EXPECT_EQ(text(p, "max_drawdown_ratio"), e.maxDrawdownRatio);
    EXPECT_EQ(p.value(QStringLiteral("close_sample_count")), JsonValue(kBars));
    const JsonObject replay = report.value(QStringLiteral("replay")).asObject();
    EXPECT_EQ(replay.value(QStringLiteral("bars")).asArray().size(), kWarmup + kBars);

    // The journal, read back through the delta codec, gives the very same
    // states: the same digest, a book that restores, and the same report.
    const std::vector<JsonObject> journal = recorder.journal();
    EXPECT_GE(recorder.checkpoints(), 2); // the first state and revision 256
    QuantCashStateCodec codec;
    QuantCashReport replayed;
    JsonObject last;
    qint64 seq = 0;
    for (const JsonObject &stored : journal) {
        const JsonObject decoded = codec.transform(stored);
        for (const JsonValue &value : decoded.value(QStringLiteral("events")).asArray()) {
            const JsonObject event = value.asObject();
            const bool initial = text(event, "kind") == "cash.initialized";
            const JsonObject proposal = event.value(QStringLiteral("proposal")).toObject();
            last = initial ? event.value(QStringLiteral("state")).asObject()
                           : proposal.value(QStringLiteral("state")).asObject();
            const QuantCashBook restored = QuantCashBook::restore(last, validator());
            const JsonObject operation =
                initial ? JsonObject{{QStringLiteral("action"), "initial"}} : proposal.value(QStringLiteral("operation")).asObject();
            replayed.record(last, restored.valuation(), operation, ++seq, decoded.value(QStringLiteral("batch_id")));
        }
    }
    EXPECT_EQ(quantDigest(last), book.stateDigest());
    EXPECT_EQ(QuantCashBook::restore(last, validator()).stateDigest(), book.stateDigest());
    EXPECT_EQ(quantCanonical(replayed.build(book.valuation())), quantCanonical(report));
}

INSTANTIATE_TEST_SUITE_P(Models, QuantCashEndToEnd, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
