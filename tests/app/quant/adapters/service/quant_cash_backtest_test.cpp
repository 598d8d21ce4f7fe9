/*
 * Runs cash backtests through the whole application service, with a C++ callback in the place of
 * the strategy, and checks what they leave behind. Each test opens a service on a temporary host
 * folder, prepares a strategy and a dataset, and starts a run. Starting returns the run's id while
 * the bars play on, so the final state is read after awaitSettledRun or after a shutdown. The
 * evidence is the run's entry in the service, the batches of its journal and, in some tests, the
 * files on disk.
 */
#include "backtest_fixture.h"

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/replay/quant_replay_task.h"
#include "app/quant/adapters/run/quant_cash_run_driver.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <unistd.h>
#include <QTemporaryDir>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// The figures behind the fills computed below. A slippage of 10 basis points makes a buy cost
// 1.001 times the price and a sale bring 0.999 times it. Amounts are decimal strings, so no binary
// rounding enters them.
JsonObject cashSettings()
{
    return JsonObject{{u"initial_cash"_s, "1000"}, {u"buy_fee_rate"_s, "0.001"}, {u"sell_fee_rate"_s, "0.002"},
                      {u"minimum_fee"_s, "0.5"},   {u"slippage_bps"_s, "10"}};
}

// Five one-minute bars, from 00:01 up to 00:06, with one warm-up bar before them. Together these
// are the six prices that the test supplies.
JsonObject fromMinuteOne()
{
    return JsonObject{{u"start"_s, "2026-01-01T00:01:00Z"}, {u"end"_s, "2026-01-01T00:06:00Z"}, {u"warmup_bars"_s, 1}};
}

// The kinds of each batch, joined: "run.prepared,runtime.spawned".
QStringList batchKinds(const QList<JsonObject> &batches)
{
    QStringList lines;
    for (const JsonObject &batch : batches) {
        QStringList kinds;
        for (const JsonValue &event : batch.value(u"events").toArray()) {
            QString kind = event.asObject().value(u"kind").toString();
            // The phase is added because the bare kind would not tell a warm-up or stop callback
            // from that of a bar. Cash transactions get their action for the same reason.
            if (kind == u"callback.begin")
                kind += u'(' + event.asObject().value(u"phase").toString() + u')';
            if (kind == u"cash.transaction")
                kind += u'(' + test::at(event, u"proposal.operation.action"_s).toString() + u')';
            kinds.append(kind);
        }
        lines.append(kinds.join(u','));
    }
    return lines;
}

// A strategy that logs every bar, tries to buy in the warm-up, buys 3 on
// its first bar and sells them on its third: the backtest completes with
// every bar sent, and its fills carry the slippage, the price and money
// steps and the minimum fee as computed by hand.
TEST(QuantCashBacktestTest, ScriptedStrategyTradesAHandComputedBacktestToCompletion)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    // Filled by the callback while the run plays: one refused order in the warm-up and one refused
    // plot on each of the five bars, six in all. It is declared before the service because the
    // callback holds a reference to it.
    QStringList refusals;
    std::shared_ptr<QuantApplicationService> service =
        openBacktestService(host, [&](const QuantStrategyCall &call, QuantStrategyContext &context, int bar) {
            // Returning here keeps the warm-up free of logs and plots, which the counts of five
            // messages and six refusals depend on.
            if (call.phase == u"warmup") {
                const JsonObject refused = context.request(u"context.submit_order"_s, marketOrder(u"w"_s, u"buy"_s, u"1"_s));
                refusals.append(test::at(refused, u"error.code"_s).toString());
                return;
            }
            if (call.phase == u"stop")
                return;
            // The log is an accepted request, so it shows up in the journal of each bar as one
            // request and one result.
            context.request(u"context.log"_s, JsonObject{{u"message"_s, u"bar %1"_s.arg(bar)}, {u"level"_s, "INFO"}});
            if (bar == 1)
                context.request(u"context.submit_order"_s, marketOrder(u"b1"_s, u"buy"_s, u"3"_s));
            if (bar == 3)
                context.request(u"context.submit_order"_s, marketOrder(u"s1"_s, u"sell"_s, u"3"_s));
            refusals.append(test::at(context.request(u"context.plot"_s, {}), u"error.code"_s).toString());
        });
    // An order goes in after its bar has been seen and fills at the open of the next one. The buy
    // on bar 1 (101) gets the open 102.37, and the sale on bar 3 (104) gets the open 110.05.
    const PreparedBacktest prepared = prepareBacktest(
        *service, folder.path(),
        {u"100 100 100 100"_s, u"101 101 101 101"_s, u"102.37 103 102 102.5"_s, u"104 104 104 104"_s,
         u"110.05 111 109 110"_s, u"108 108 108 108"_s});
    const QString runId = test::runTask(service->startCashBacktest(
        prepared.strategyId, prepared.datasetId, cashSettings(), QuantBacktestAccount::standard(u"USDT"_s),
        fromMinuteOne()));
    const JsonObject run = awaitSettledRun(*service, runId);
    EXPECT_EQ(run.value(u"state"), JsonValue("COMPLETED")) << run.value(u"failure").toString().toStdString();
    // The warm-up bar counts as sent: one plus the five bars of the range.
    EXPECT_EQ(run.value(u"history_bars_sent"), JsonValue(6));
    EXPECT_EQ(run.value(u"history_inputs_complete"), JsonValue(true));
    EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(true));
    EXPECT_EQ(run.value(u"slot_held"), JsonValue(false));
    EXPECT_EQ(run.value(u"pid"), JsonValue(qint64(getpgrp()))) << "the group the program ran in";
    EXPECT_EQ(run.value(u"messages").asArray().size(), 5) << "one log a bar";
    EXPECT_EQ(refusals.join(u' ').toStdString(), QStringList(6, u"PERMISSION_DENIED"_s).join(u' ').toStdString())
        << "no orders in the warm-up, no plots without the capability";
    EXPECT_FALSE(service->executionSnapshot(runId).has_value()) << "released with the run";

    const QList<JsonObject> batches = service->readRunRecords(runId);
    // The events that open the batch of each bar; the request and the result are those of the log.
    // The refused plot leaves no event, just as the refused order leaves none in the warm-up
    // batch. On a bar with an order, the batch ends here: the submission gets a batch of its own,
    // and the commit follows in a third. On the other bars the commit closes this same batch.
    const QString bar = u"callback.begin(bar),cash.transaction(bar),context.request,context.result"_s;
    EXPECT_EQ(batchKinds(batches).join(u'\n').toStdString(),
              (QStringList{
                  u"run.prepared,runtime.spawned"_s,
                  u"cash.initialized"_s,
                  u"callback.begin(warmup),cash.transaction(bar),callback.committed"_s,
                  bar,
                  u"context.request,context.result,cash.transaction(submit)"_s,
                  u"callback.committed"_s,
                  bar + u",callback.committed"_s,
                  bar,
                  u"context.request,context.result,cash.transaction(submit)"_s,
                  u"callback.committed"_s,
                  bar + u",callback.committed"_s,
                  bar + u",callback.committed"_s,
                  u"callback.begin(stop),cash.transaction(finish),callback.committed"_s,
                  u"runtime.exited"_s,
              }).join(u'\n').toStdString());
    // The last batch is the exit of the runtime, so the one before it belongs to the stop
    // callback. Its event 1 is the finishing transaction, which carries the final state of the
    // account.
    const JsonObject last = test::at(batches.at(batches.size() - 2), u"events.1.proposal.state"_s).asObject();
    EXPECT_EQ(last.value(u"finish_reason"), JsonValue("END_OF_DATA"));
    EXPECT_EQ(last.value(u"closed"), JsonValue(true));
    const JsonArray fills = last.value(u"fills").asArray();
    ASSERT_EQ(fills.size(), 2);
    // Buy at 102.37 x 1.001 = 102.47237, up to 102.48; fee 0.30744 under
    // the 0.5 minimum; cash out 307.44 + 0.5.
    EXPECT_EQ(test::at(fills.at(0), u"price"_s), JsonValue("102.48"));
    EXPECT_EQ(test::at(fills.at(0), u"fee"_s), JsonValue("0.5"));
    EXPECT_EQ(test::at(fills.at(0), u"cash_flow"_s), JsonValue("-307.94"));
    // Sell at 110.05 x 0.999 = 109.93995, down to 109.93; fee 0.65958 to
    // 0.66; cash in 329.79 - 0.66.
    EXPECT_EQ(test::at(fills.at(1), u"price"_s), JsonValue("109.93"));
    EXPECT_EQ(test::at(fills.at(1), u"fee"_s), JsonValue("0.66"));
    EXPECT_EQ(test::at(fills.at(1), u"cash_flow"_s), JsonValue("329.13"));
    // The initial cash and both flows: 1000 - 307.94 + 329.13 = 1021.19.
    EXPECT_EQ(last.value(u"cash"), JsonValue("1021.19"));

    // The result reads back verified, and complete.
    const std::shared_ptr<QuantReplayTask> read = service->startCashResultRead(runId);
    const JsonObject result = test::runTask(read->result());
    test::runTask(read->cleanup());
    const JsonObject status = service->cashResultStatus(runId, result);
    EXPECT_EQ(status.value(u"complete"), JsonValue(true));
    EXPECT_EQ(status.value(u"run_state"), JsonValue("COMPLETED"));
    EXPECT_EQ(test::at(status, u"state.cash"_s), JsonValue("1021.19"));
    EXPECT_EQ(test::at(status, u"state.fills"_s), JsonValue(fills));

    // The configuration the journal was prepared with is on disk whole.
    QFile config(quantRunDirectory(host, runId) + u"/config.json"_s);
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QByteArray bytes = config.readAll();
    // The digest is taken from the bytes as they are on disk and compared with the one in the
    // first event of the journal. Writing the same configuration with other spacing or another
    // order of members would already fail here.
    EXPECT_EQ(quantSha256(bytes), test::at(batches.at(0), u"events.0.config_sha256"_s).toString());
    EXPECT_EQ(test::at(decodeQuantJson(QString::fromUtf8(bytes)), u"cash_configuration.run_id"_s), JsonValue(runId));
    test::runTask(service->shutdown());
}

// A stop ends the playing run with "USER_STOP" in its stop callback.
TEST(QuantCashBacktestTest, StopEndsTheRunWithUserStop)
{
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service =
        openBacktestService(folder.filePath(u"host-v1"_s), [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
    // 3000 one-minute bars last 50 hours, which is why the range below ends on January 3 at 02:00.
    // The length gives the stop time to arrive while bars are still being played.
    const PreparedBacktest prepared = prepareBacktest(*service, folder.path(), flatPrices(3000));
    const QString runId = test::runTask(service->startCashBacktest(prepared.strategyId, prepared.datasetId, cashSettings(),
                                                     QuantBacktestAccount::standard(u"USDT"_s),
                                                     JsonObject{{u"start"_s, "2026-01-01T00:00:00Z"},
                                                                {u"end"_s, "2026-01-03T02:00:00Z"},
                                                                {u"warmup_bars"_s, 0}}));
    // The bars play on while the start has returned; the stop comes
    // between two of them.
    test::runTask(service->stop(runId));
    const JsonObject run = awaitSettledRun(*service, runId);
    EXPECT_EQ(run.value(u"state"), JsonValue("STOPPED"));
    const QList<JsonObject> batches = service->readRunRecords(runId);
    // A stopped run ends in the same shape as a completed one: the finishing transaction in the
    // batch before last, then the exit of the runtime. The reason is what differs.
    const JsonObject finish = test::at(batches.at(batches.size() - 2), u"events.1.proposal.state"_s).asObject();
    EXPECT_EQ(finish.value(u"finish_reason"), JsonValue("USER_STOP"));
    EXPECT_EQ(test::at(batches.back(), u"events.0.kind"_s), JsonValue("runtime.exited"));
    // A missing count is read as 3000, so it fails the comparison instead of passing as a small
    // number.
    EXPECT_LT(run.value(u"history_bars_sent").asNumber().toInt64().value_or(3000), 3000);
    test::runTask(service->shutdown());
}

// A run's journal, whose states the driver writes straight to their
// canonical text, is byte for byte the journal of the same batches with
// each state stored as the delta or checkpoint map of the state before it
// (whole at the start and at every 256th revision): over 300 bars with
// fills before, across and after the checkpoint of revision 256.
TEST(QuantCashBacktestTest, ARunsJournalIsTheJournalOfItsStatesStoredAsMaps)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    std::shared_ptr<QuantApplicationService> service =
        openBacktestService(host, [](const QuantStrategyCall &call, QuantStrategyContext &context, int bar) {
            if (call.phase != u"bar")
                return;
            // The first pair of orders is over long before revision 256. Submissions add revisions
            // of their own, so that revision falls a few bars before bar 256: after the buy of bar
            // 250 and before the sale of bar 258, with the position open.
            for (const auto &[at, side] : {std::pair{3, u"buy"_s}, {7, u"sell"_s}, {250, u"buy"_s}, {258, u"sell"_s}}) {
                if (bar == at)
                    context.request(u"context.submit_order"_s, marketOrder(u"o%1"_s.arg(bar), side, u"2"_s));
            }
        });
    constexpr int bars = 300;
    const PreparedBacktest prepared = prepareBacktest(*service, folder.path(), flatPrices(bars));
    // The end follows from the number of bars: 300 bars are 18000 seconds, which gives 05:00:00Z.
    // Changing the count keeps the range in step with the data.
    const QString end = QDateTime::fromString(u"2026-01-01T00:00:00Z"_s, Qt::ISODate).addSecs(60 * bars).toString(Qt::ISODate);
    const QString runId = test::runTask(service->startCashBacktest(
        prepared.strategyId, prepared.datasetId, cashSettings(), QuantBacktestAccount::standard(u"USDT"_s),
        JsonObject{{u"start"_s, "2026-01-01T00:00:00Z"}, {u"end"_s, end}, {u"warmup_bars"_s, 0}}));
    const JsonObject run = awaitSettledRun(*service, runId);
    ASSERT_EQ(run.value(u"state"), JsonValue("COMPLETED")) << run.value(u"failure").toString().toStdString();
    test::runTask(service->shutdown());

    QFile file(quantRunDirectory(host, runId) + u'/' + QuantCashRunDriver::journalFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const QString mapsPath = folder.filePath(u"maps.jsonl"_s);
    QuantFileJournal maps = QuantFileJournal::open(mapsPath);
    // The state before the current one, kept whole, since a delta is computed from two whole
    // states. It is empty until the first state, which forces that one to be stored whole too.
    std::optional<JsonObject> last;
    int whole = 0;
    int moves = 0;
    // Has to be called once for each state and in the order of the journal, because it moves the
    // remembered state forward. The delta is taken before that step; the other way round it would
    // compare the state with itself.
    const auto stored = [&](const JsonValue &value) {
        const JsonObject state = value.asObject();
        const bool checkpoint = !last || *state.value(u"revision").asNumber().toInt64() % 256 == 0;
        JsonObject map = checkpoint ? quantCashCheckpoint(state) : quantCashDelta(*last, state);
        // Adds one to whichever counter the choice picks, so the two together count the states
        // that were stored.
        ++(checkpoint ? whole : moves);
        last = state;
        return map;
    };
    // Takes over nothing but the events of each recovered batch. Whatever else a journal line
    // holds must come out of append the same by itself for the files to match.
    for (const JsonObject &payload : QuantFileJournal::recover(written)) {
        QList<JsonObject> events;
        for (const JsonValue &value : payload.value(u"events").asArray()) {
            JsonObject event = value.asObject();
            const QString kind = event.value(u"kind").toString();
            // The two kinds of event that carry a state keep it in different places: directly in
            // the event, or inside its proposal. Events of other kinds are passed on unchanged.
            if (kind == u"cash.initialized") {
                event.insert(u"state"_s, stored(event.value(u"state")));
            } else if (kind == u"cash.transaction") {
                JsonObject proposal = event.value(u"proposal").asObject();
                proposal.insert(u"state"_s, stored(proposal.value(u"state")));
                event.insert(u"proposal"_s, proposal);
            }
            events.append(event);
        }
        // One append for each recovered batch keeps the batch boundaries, which are part of the
        // bytes compared.
        maps.append(events);
    }
    EXPECT_EQ(whole, 2) << "the start and revision 256";
    // The 300 bars, four submissions, the initial state and the finishing one make 306 states. Two
    // of them are whole and 304 are deltas. The total also stays below 512, where a third whole
    // state would be due.
    EXPECT_GT(moves, bars);
    QFile mapsFile(mapsPath);
    ASSERT_TRUE(mapsFile.open(QIODevice::ReadOnly));
    const QByteArray expected = mapsFile.readAll();
    EXPECT_EQ(written.size(), expected.size());
    // Compared as a truth value, so that a failure prints the offset of the first difference and
    // not two complete journals.
    EXPECT_TRUE(written == expected) << "the first difference at byte "
                                     << std::mismatch(written.begin(), written.end(), expected.begin(), expected.end()).first -
                                            written.begin();
}

// Shutdown stops a playing backtest through the host, folds its final
// state into the index and lets go of the lease last: the next service
// finds the run stopped with its clean-up confirmed, not interrupted.
TEST(QuantCashBacktestTest, ShutdownStopsThePlayingRunBeforeItLetsGoOfTheLease)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    std::shared_ptr<QuantApplicationService> service =
        openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
    // Long enough for the run to be still playing when the shutdown comes, just after the start
    // has returned.
    const PreparedBacktest prepared = prepareBacktest(*service, folder.path(), flatPrices(3000));
    const QString runId = test::runTask(service->startCashBacktest(
        prepared.strategyId, prepared.datasetId, cashSettings(), QuantBacktestAccount::standard(u"USDT"_s),
        JsonObject{{u"start"_s, "2026-01-01T00:00:00Z"}, {u"end"_s, "2026-01-03T02:00:00Z"}, {u"warmup_bars"_s, 0}}));
    QStringList seen;
    // A change that leaves the state as it was adds nothing, so the list shows the states in the
    // order in which they were passed through. Its last entry is the state at the last change
    // announced before the stream closed.
    const Subscription following = service->changes().subscribe([&] {
        const QString state = service->runs().at(0).asObject().value(u"state").toString();
        if (seen.isEmpty() || seen.back() != state)
            seen.append(state);
    });
    test::runTask(service->shutdown());
    EXPECT_TRUE(service->changes().isClosed());
    EXPECT_EQ(seen.back(), u"STOPPED"_s) << seen.join(u' ').toStdString();
    // After the shutdown the service object still exists but refuses to store anything.
    EXPECT_EQ(failureOf([&] { service->saveStrategy(strategyDraft()); }), u"Bad state: 运行记录尚未就绪或应用正在关闭"_s);

    // Opened on the same folder while the first service object is still in scope. The lease must
    // therefore have been released by the shutdown itself and not by the object's destruction.
    std::shared_ptr<QuantApplicationService> next =
        openBacktestService(host, [](const QuantStrategyCall &, QuantStrategyContext &, int) {});
    const JsonObject run = next->runs().at(0).asObject();
    EXPECT_EQ(run.value(u"run_id"), JsonValue(runId));
    EXPECT_EQ(run.value(u"state"), JsonValue("STOPPED"));
    EXPECT_EQ(run.value(u"cleanup_confirmed"), JsonValue(true));
    EXPECT_EQ(run.value(u"interrupted"), JsonValue(false));
    const QList<JsonObject> batches = next->readRunRecords(runId);
    // The exit of the runtime was written to the journal before the first service let go, so the
    // next one can read it back.
    EXPECT_EQ(test::at(batches.back(), u"events.0.kind"_s), JsonValue("runtime.exited"));
    test::runTask(next->shutdown());
}

} // namespace
} // namespace tavrin::servicetest
