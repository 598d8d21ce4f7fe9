/*
 * Runs a small cash backtest to its end, then reads its folder back through quantCashReplayWork to
 * check when a read succeeds, when it reuses an earlier verification and which text it fails with.
 * The fixture holds the run folder, schema and run description; a test changes files in that
 * folder and calls read(), which turns an exception into text. Journal edits mostly go through
 * tamper(), which renumbers and rechains the batches, so that the failure comes from a check of
 * the contents and not from a broken chain. The last tests cover admission, caching and
 * cancellation in QuantCashReplayReader and QuantReplayTask.
 */
#include "backtest_fixture.h"

#include "app/quant/adapters/journal_fixture.h"
#include "app/quant/adapters/replay/quant_cash_broker.h"
#include "app/quant/adapters/replay/quant_cash_replay_reader.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/contracts/strict_json.h"
#include "app/utils/errors/exceptions.h"
#include "app/quant/persistence/quant_encoding.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// A finished backtest that trades: bought on its first bar, sold on its
// third, over 12 bars (or as many as a test asks for).
class CashBrokerTest : public ::testing::Test {
protected:
    // The backtest runs in the constructor, so each test gets its own folder and may damage the
    // files in it freely.
    explicit CashBrokerTest(int bars = 12)
    {
        const QString host = folder.filePath(u"host-v1"_s);
        std::shared_ptr<QuantApplicationService> service =
            openBacktestService(host, [](const QuantStrategyCall &call, QuantStrategyContext &context, int bar) {
                if (call.phase != u"bar")
                    return;
                if (bar == 1)
                    context.request(u"context.submit_order"_s, marketOrder(u"b"_s, u"buy"_s, u"2"_s));
                if (bar == 3)
                    context.request(u"context.submit_order"_s, marketOrder(u"s"_s, u"sell"_s, u"2"_s));
            });
        const PreparedBacktest prepared = prepareBacktest(*service, folder.path(), flatPrices(bars));
        // The window closes one minute per bar after the start: 12 bars end at
        // 2026-01-01T00:12:00Z, 300 bars at 05:00:00Z. It has to grow with the bar count given to
        // flatPrices, or a longer run would not cover its data.
        const QString end = QDateTime::fromString(u"2026-01-01T00:00:00Z"_s, Qt::ISODate).addSecs(60 * bars).toString(Qt::ISODate);
        const QString runId = test::runTask(service->startCashBacktest(
            prepared.strategyId, prepared.datasetId,
            JsonObject{{u"initial_cash"_s, "1000"}, {u"buy_fee_rate"_s, "0.001"}, {u"sell_fee_rate"_s, "0.001"},
                       {u"minimum_fee"_s, "0"}, {u"slippage_bps"_s, "0"}},
            QuantBacktestAccount::standard(u"USDT"_s),
            JsonObject{{u"start"_s, "2026-01-01T00:00:00Z"}, {u"end"_s, end}, {u"warmup_bars"_s, 0}}));
        run = awaitSettledRun(*service, runId);
        // The service is shut down before a test touches the folder, so the tests rewrite a
        // journal whose run is over.
        test::runTask(service->shutdown());
        directory = quantRunDirectory(host, runId);
        description = run;
        // The reader's description is the run's own record plus the place of the datasets, which
        // the record is not relied on to hold.
        description.insert(u"datasets_path"_s, host + u"/datasets"_s);
        schema = quantHostAssets().value(u"schema").toObject();
    }

    // Gives "ok" or the text of the exception. Passing an earlier read's verified part as cached
    // offers it for reuse; without it the read has nothing to reuse.
    QString read(std::shared_ptr<const QuantVerifiedCashRead> cached = nullptr, QuantCashReadReply *out = nullptr)
    {
        return failureOf([&] {
            QuantCashReadReply reply = quantCashReplayWork(directory, schema, cached, description);
            // Reached only when the work returned, so a failed read leaves the caller's reply as
            // it was, with the values of an earlier read still in it.
            if (out)
                *out = std::move(reply);
        });
    }

    QList<QByteArray> lines() const
    {
        QList<QByteArray> lines = storetest::fileBytes(directory + u"/events.jsonl"_s).split('\n');
        // The journal ends in a newline, so the split yields one empty piece too many: "a\nb\n"
        // gives "a", "b" and "". An unfinished last line would be dropped here in the same way.
        lines.removeLast();
        return lines;
    }

    // Rewrites the journal with each stored payload changed by the edit and
    // the chain (sequence numbers and digests) made whole again.
    void tamper(const std::function<void(qsizetype line, JsonObject &payload)> &edit)
    {
        // The whole new journal is built in memory from lines read once at the start, and written
        // at the end. A second call therefore works on the result of the first, which lets a test
        // stack several changes.
        QByteArray bytes;
        QString previous;
        qint64 event = 1;
        const QList<QByteArray> original = lines();
        for (qsizetype i = 0; i < original.size(); ++i) {
            const JsonObject line = decodeQuantJson(QString::fromUtf8(original.at(i))).asObject();
            JsonObject payload = line.value(u"payload").toObject();
            edit(i, payload);
            // The first batch has no predecessor, so its own previous_sha256 stays as stored. Each
            // later one takes the digest of the batch as just rewritten.
            if (i > 0)
                payload.insert(u"previous_sha256"_s, previous);
            // Counted after the edit, because an edit may add events. Batches of 1, 2 and 3 events
            // get the ranges 1 to 1, 2 to 3 and 4 to 6.
            const qsizetype count = payload.value(u"events").asArray().size();
            payload.insert(u"batch_seq"_s, qint64(i + 1));
            payload.insert(u"first_event_seq"_s, event);
            payload.insert(u"last_event_seq"_s, event + count - 1);
            event += count;
            bytes += journaltest::lineOf(payload);
            // The digest is taken once the payload has its final numbers and link; a field set
            // after this point would break the chain at the next line.
            previous = journaltest::digestOf(payload);
        }
        storetest::writeFile(directory + u"/events.jsonl"_s, bytes);
    }

    // Changes the first event of the kind that the test names.
    void tamperEvent(const QString &kind, const std::function<void(JsonObject &event)> &edit, int skip = 0)
    {
        // Counts across the whole journal and not per batch, so it lives outside the edit that
        // runs for each line.
        int seen = 0;
        tamper([&](qsizetype, JsonObject &payload) {
            JsonArray events = payload.value(u"events").asArray();
            for (qsizetype i = 0; i < events.size(); ++i) {
                JsonObject event = events.at(i).asObject();
                // The counter moves only on an event of the right kind, since the comparison
                // before it short-circuits. With skip 0 the first match is edited, with skip 12
                // the thirteenth. It goes on counting afterwards, so no second event is changed;
                // if there are too few matches, no event is edited.
                if (event.value(u"kind").toString() == kind && seen++ == skip) {
                    edit(event);
                    events.replace(i, event);
                }
            }
            payload.insert(u"events"_s, events);
        });
    }

    QTemporaryDir folder;
    JsonObject run;
    JsonObject description;
    QString directory;
    JsonObject schema;
};

// Gives the first event of the batch whose proposal submits an order, or an empty object, which
// callers take to mean that the batch holds no order.
JsonObject submitEvent(const JsonObject &payload)
{
    for (const JsonValue &event : payload.value(u"events").toArray()) {
        if (test::at(event, u"proposal.operation.action"_s) == JsonValue("submit"))
            return event.asObject();
    }
    return {};
}

TEST_F(CashBrokerTest, FullReadVerifiesAndReuseEqualsIt)
{
    QuantCashReadReply full;
    ASSERT_EQ(read(nullptr, &full), u"ok"_s);
    EXPECT_FALSE(full.reused);
    EXPECT_EQ(test::at(full.result, u"state.closed"_s), JsonValue(true));
    EXPECT_EQ(test::at(full.result, u"state.finish_reason"_s), JsonValue("END_OF_DATA"));
    EXPECT_EQ(full.result.value(u"runtime_exit_recorded"), JsonValue(true));
    EXPECT_EQ(test::at(full.result, u"state.fills"_s).asArray().size(), 2);
    // One length is kept per journal line, so the count follows the file and shows that the
    // verification reached its end.
    EXPECT_EQ(full.verified->lengths.size(), lines().size());
    EXPECT_EQ(quantCanonical(full.verified->result).size(), full.verified->resultCharacters);

    QuantCashReadReply reused;
    ASSERT_EQ(read(full.verified, &reused), u"ok"_s);
    EXPECT_TRUE(reused.reused);
    EXPECT_EQ(quantCanonical(reused.result).toStdString(), quantCanonical(full.result).toStdString());

    // An unfinished line after the verified prefix changes nothing; once
    // it is complete, the read starts over and takes it in.
    QTemporaryDir scratch;
    // The extra batch is appended to a copy by the journal class itself, which gives a properly
    // chained line while the run's own journal stays untouched. Slicing at verifiedLength leaves
    // just the bytes of that new line.
    QFile::copy(directory + u"/events.jsonl"_s, scratch.filePath(u"events.jsonl"_s));
    QuantFileJournal::open(scratch.filePath(u"events.jsonl"_s)).append({JsonObject{{u"kind"_s, "note"}}});
    const QByteArray next = storetest::fileBytes(scratch.filePath(u"events.jsonl"_s)).sliced(full.verified->verifiedLength);
    const QByteArray journal = storetest::fileBytes(directory + u"/events.jsonl"_s);
    // Twenty bytes are a part of the line without its newline, as a writer caught in the middle of
    // an append would leave it.
    storetest::writeFile(directory + u"/events.jsonl"_s, journal + next.first(20));
    ASSERT_EQ(read(full.verified, &reused), u"ok"_s);
    EXPECT_TRUE(reused.reused);
    storetest::writeFile(directory + u"/events.jsonl"_s, journal + next);
    ASSERT_EQ(read(full.verified, &reused), u"ok"_s);
    EXPECT_FALSE(reused.reused);
    EXPECT_EQ(reused.verified->lengths.size(), lines().size());

    // One changed byte of a verified line: no reuse, and the scan refuses it.
    QByteArray changed = journal;
    // The search text is 11 characters long, so adding 11 lands on the first character of the
    // value: "revision":0 becomes "revision":7. The file keeps its length, so a comparison of
    // sizes alone would not notice the change.
    changed[changed.indexOf("\"revision\":") + 11] = '7';
    storetest::writeFile(directory + u"/events.jsonl"_s, changed);
    const QString refused = read(full.verified);
    EXPECT_NE(refused, u"ok"_s);
    // The texts of the replay's checks begin with "Cash recovery"; their absence shows that the
    // line was refused before its contents were replayed.
    EXPECT_FALSE(refused.contains(u"Cash recovery"_s)) << refused.toStdString();
}

TEST_F(CashBrokerTest, ChangedConfigurationFailsItsDigest)
{
    QuantCashReadReply full;
    ASSERT_EQ(read(nullptr, &full), u"ok"_s);
    QByteArray config = storetest::fileBytes(directory + u"/config.json"_s);
    // Both strings have the same length, so the configuration changes without its file changing
    // size.
    config.replace("tavrin.quant.run-config/1", "tavrin.quant.run-config/2");
    storetest::writeFile(directory + u"/config.json"_s, config);
    // The earlier verified read is offered here and the journal is untouched, yet the read fails:
    // reuse does not excuse the configuration from its check.
    EXPECT_EQ(read(full.verified), u"FormatException: Cash recovery config digest"_s);

    // The edited bytes are parsed, so the file written next still carries the change that failed
    // the digest above. The text told is now the binding's, which shows that the binding is
    // compared first.
    JsonObject parsed = decodeQuantJson(QString::fromUtf8(config)).asObject();
    JsonObject cash = parsed.value(u"cash_configuration").asObject();
    cash.insert(u"timeframe"_s, "5m");
    parsed.insert(u"cash_configuration"_s, cash);
    storetest::writeFile(directory + u"/config.json"_s, quantCanonicalUtf8(parsed));
    EXPECT_EQ(read(), u"FormatException: Cash recovery binding mismatch"_s);
}

// Every integrity failure of a verification, each by one change to a real
// journal whose digests are made whole again.
TEST_F(CashBrokerTest, EveryTamperingFailsWithItsOwnText)
{
    const QList<JsonObject> original = [&] {
        QList<JsonObject> payloads;
        for (const QByteArray &line : lines())
            payloads.append(decodeQuantJson(QString::fromUtf8(line)).asObject().value(u"payload").toObject());
        return payloads;
    }();
    const QByteArray journal = storetest::fileBytes(directory + u"/events.jsonl"_s);
    // The change runs on a freshly restored journal. The expected text is complete, unless it ends
    // in "actual=", where the digest that follows is not spelled out.
    struct Case {
        const char *name;
        std::function<void()> change;
        QString expected;
    };
    const QList<Case> cases{
        {"prepared twice",
         [&] {
             tamper([](qsizetype line, JsonObject &payload) {
                 if (line != 0)
                     return;
                 // The stored values are copies, so the changed array has to be inserted back into
                 // the payload. tamper() then counts the added event and moves the numbers of the
                 // later batches on by one.
                 JsonArray events = payload.value(u"events").asArray();
                 events.append(events.at(0));
                 payload.insert(u"events"_s, events);
             });
         },
         u"FormatException: Cash recovery config digest"_s},
        {"another initial state",
         [&] {
             tamperEvent(u"cash.initialized"_s, [](JsonObject &event) {
                 JsonObject state = event.value(u"state").asObject();
                 // The checkpoint lies two levels down in the event. Each level is taken out as a
                 // copy and put back from the inside outwards; leaving out one insert would lose
                 // the change, and the case would read as "ok".
                 JsonObject whole = state.value(u"checkpoint").asObject();
                 whole.insert(u"cash"_s, "999");
                 state.insert(u"checkpoint"_s, whole);
                 event.insert(u"state"_s, state);
             });
         },
         u"FormatException: Cash recovery initialization"_s},
        {"another starting state",
         [&] { tamperEvent(u"cash.transaction"_s, [](JsonObject &event) { event.insert(u"before_sha256"_s, QString(64, u'a')); }); },
         u"FormatException: Cash recovery previous state: batch=3 initialized=true exited=false revision=0 "
         "operation=bar recorded=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa actual="_s},
        // A later failure does not hide the first one.
        {"another starting state, then another outcome",
         [&] {
             // The second call reads the journal that the first one wrote, so both changes stand.
             // The first spoils transaction 0, the second transaction 1, and the expected text
             // names revision=0.
             tamperEvent(u"cash.transaction"_s, [](JsonObject &event) { event.insert(u"before_sha256"_s, QString(64, u'a')); });
             tamperEvent(
                 u"cash.transaction"_s,
                 [](JsonObject &event) {
                     JsonObject proposal = event.value(u"proposal").asObject();
                     proposal.insert(u"steps"_s, JsonArray{JsonObject{{u"kind"_s, "forged"}}});
                     event.insert(u"proposal"_s, proposal);
                 },
                 1);
         },
         u"FormatException: Cash recovery previous state: batch=3 initialized=true exited=false revision=0 "
         "operation=bar recorded=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa actual="_s},
        {"another outcome",
         [&] {
             tamperEvent(u"cash.transaction"_s, [](JsonObject &event) {
                 JsonObject proposal = event.value(u"proposal").asObject();
                 proposal.insert(u"steps"_s, JsonArray{JsonObject{{u"kind"_s, "forged"}}});
                 event.insert(u"proposal"_s, proposal);
             });
         },
         u"FormatException: Cash recovery replay mismatch"_s},
        {"two requests beside one order",
         [&] {
             tamper([](qsizetype, JsonObject &payload) {
                 // Batches without an order stay as they are, so the repeated event comes to stand
                 // beside an order's transaction.
                 if (submitEvent(payload).isEmpty())
                     return;
                 JsonArray events = payload.value(u"events").asArray();
                 events.append(events.at(0));
                 payload.insert(u"events"_s, events);
             });
         },
         u"FormatException: Cash response not atomic"_s},
        {"request of another callback",
         [&] {
             tamperEvent(u"context.request"_s, [](JsonObject &event) {
                 JsonObject message = event.value(u"message").asObject();
                 JsonObject params = message.value(u"params").asObject();
                 params.insert(u"callback_id"_s, "callback:99");
                 message.insert(u"params"_s, params);
                 event.insert(u"message"_s, message);
             });
         },
         u"FormatException: Cash request/result binding mismatch"_s},
        {"bar at another time",
         [&] {
             // The first bar's callback belongs to 00:01:00Z, as the offset case below shows;
             // 00:05:00Z is a valid time but that of another bar.
             tamperEvent(u"callback.begin"_s,
                         [](JsonObject &event) { event.insert(u"simulation_time"_s, "2026-01-01T00:05:00Z"); });
         },
         u"FormatException: Cash bar/callback boundary mismatch"_s},
        {"bar time without a zone",
         [&] {
             // The clock reading is the right one, but without a zone it does not name an instant,
             // so it must not pass as UTC or as local time.
             tamperEvent(u"callback.begin"_s,
                         [](JsonObject &event) { event.insert(u"simulation_time"_s, "2026-01-01T00:01:00"); });
         },
         u"FormatException: Cash bar/callback boundary mismatch"_s},
        {"bar time at another offset",
         [&] {
             // 01:01:00 at +01:00 is 00:01:00Z, the instant the bar expects. The read passes
             // although the text differs, so a check that compared strings would fail here.
             tamperEvent(u"callback.begin"_s,
                         [](JsonObject &event) { event.insert(u"simulation_time"_s, "2026-01-01T01:01:00+01:00"); });
         },
         u"ok"_s},
        {"finish outside the stop callback",
         [&] {
             // The run has 12 bars and no warmup, so callbacks 0 to 11 are its bars and skipping
             // 12 reaches the stop callback, in which the run finishes. A fixture with another bar
             // count would need another number here.
             tamperEvent(u"callback.begin"_s, [](JsonObject &event) { event.insert(u"phase"_s, "bar"); }, 12);
         },
         u"FormatException: Cash finish boundary mismatch"_s},
        {"never initialized",
         [&] { storetest::writeFile(directory + u"/events.jsonl"_s, journal.first(journal.indexOf('\n') + 1)); },
         u"FormatException: Cash run not initialized"_s},
    };
    for (const Case &c : cases) {
        // Each case starts from the untouched journal; otherwise the damage of earlier cases would
        // pile up and the first of it would be told each time.
        storetest::writeFile(directory + u"/events.jsonl"_s, journal);
        c.change();
        const QString outcome = read();
        // The text must match as a whole, except where the expectation stops at "actual=". The
        // second condition keeps the other cases from passing on a mere common beginning.
        EXPECT_TRUE(outcome.startsWith(c.expected) && (outcome == c.expected || c.expected.endsWith(u"actual="_s)))
            << c.name << ": " << outcome.toStdString();
    }
    storetest::writeFile(directory + u"/events.jsonl"_s, journal);
    EXPECT_EQ(original.size(), lines().size());
}

// A run long enough that its links to the states before its transactions
// are checked in several groups, each while the read goes on past it.
class LongCashBrokerTest : public CashBrokerTest {
protected:
    LongCashBrokerTest() : CashBrokerTest(300) {}
};

// Of the failures in different groups the one told is the one a check
// record by record meets first, whatever the group's digests were taken
// beside.
TEST_F(LongCashBrokerTest, TheFirstFailureIsToldWhicheverGroupItFallsIn)
{
    const QByteArray journal = storetest::fileBytes(directory + u"/events.jsonl"_s);
    // The number counts transactions from zero and equals the revision the failure names, as the
    // first transaction is at revision 0 and each later one is one further: link(140) changes the
    // 141st and is told as revision=140.
    const auto link = [&](int transaction) {
        tamperEvent(u"cash.transaction"_s, [](JsonObject &event) { event.insert(u"before_sha256"_s, QString(64, u'a')); },
                    transaction);
    };
    // Leaves the link to the state before the transaction alone and forges its steps, so the
    // failure comes from comparing the replayed outcome.
    const auto outcome = [&](int transaction) {
        tamperEvent(
            u"cash.transaction"_s,
            [](JsonObject &event) {
                JsonObject proposal = event.value(u"proposal").asObject();
                proposal.insert(u"steps"_s, JsonArray{JsonObject{{u"kind"_s, "forged"}}});
                event.insert(u"proposal"_s, proposal);
            },
            transaction);
    };
    const QString previous = u"FormatException: Cash recovery previous state: "_s;
    struct Case {
        const char *name;
        std::function<void()> change;
        QString expected;
        // The spaces around the number are part of the match: " revision=10 " is not found in "
        // revision=100 ". Left empty where the failure names no revision, and the text is then
        // compared as a whole.
        QString naming;
    };
    // The transactions are picked by the group they fall in, so another group size would move them
    // and make the names untrue. In "links in two groups" the later one is damaged first, so the
    // order of the edits cannot decide which is told.
    const QList<Case> cases{
        {"untouched", [] {}, u"ok"_s, {}},
        {"a link in the third group", [&] { link(140); }, previous, u" revision=140 "_s},
        {"a link in the last group, unfinished", [&] { link(290); }, previous, u" revision=290 "_s},
        {"links in two groups", [&] { link(200); link(70); }, previous, u" revision=70 "_s},
        {"a link, then another outcome two groups on", [&] { link(10); outcome(150); }, previous, u" revision=10 "_s},
        {"another outcome, then a link a group on", [&] { outcome(100); link(170); },
         u"FormatException: Cash recovery replay mismatch"_s, {}},
    };
    for (const Case &c : cases) {
        storetest::writeFile(directory + u"/events.jsonl"_s, journal);
        c.change();
        const QString told = read();
        EXPECT_TRUE(c.naming.isEmpty() ? told == c.expected : told.startsWith(c.expected) && told.contains(c.naming))
            << c.name << ": " << told.toStdString();
    }
}

TEST_F(CashBrokerTest, ResultMustMatchTheRunIndex)
{
    // The run was started with an initial cash of 1000, so the index now disagrees with an intact
    // folder.
    description.insert(u"cash_configuration"_s, JsonObject{{u"initial_cash"_s, "1"}});
    EXPECT_EQ(read(), u"FormatException: 现金结果与运行索引的冻结配置不一致"_s);
    // The changed cash configuration is still in the description, yet the snapshot's failure is
    // the one told: the frozen snapshot is checked before the result is compared with the index.
    JsonObject binding = description.value(u"history_binding").asObject();
    binding.insert(u"snapshot_sha256"_s, QString(64, u'0'));
    description.insert(u"history_binding"_s, binding);
    EXPECT_TRUE(read().contains(u"Frozen run snapshot bytes changed"_s)) << read().toStdString();
}

// Random byte changes of a verified journal never yield a result that
// differs from the true one: a read either fails or equals it.
TEST_F(CashBrokerTest, MutatedJournalsNeverVerifyAnotherResult)
{
    QuantCashReadReply full;
    ASSERT_EQ(read(nullptr, &full), u"ok"_s);
    const QString truth = quantCanonical(full.result);
    const QByteArray journal = storetest::fileBytes(directory + u"/events.jsonl"_s);
    // A fixed seed gives the same mutations on each run, so the round number in a failure is
    // enough to repeat it.
    QRandomGenerator random(20261217);
    for (int round = 0; round < 60; ++round) {
        QByteArray mutated = journal;
        const qsizetype at = qsizetype(random.bounded(quint32(mutated.size())));
        // The shift is 0 to 6, so the top bit is left alone and an ASCII byte stays ASCII: '0'
        // with its lowest bit flipped becomes '1'. Flipping one bit also guarantees that the byte
        // really differs.
        mutated[at] = char(mutated.at(at) ^ (1 << random.bounded(7)));
        storetest::writeFile(directory + u"/events.jsonl"_s, mutated);
        QuantCashReadReply reply;
        // Odd rounds offer the verified read and even ones do not, so both the reuse check and the
        // full scan meet damaged bytes.
        if (read(round % 2 ? full.verified : nullptr, &reply) == u"ok"_s) {
            EXPECT_EQ(quantCanonical(reply.result), truth) << "round " << round;
        }
    }
}

QString awaitResult(const std::shared_ptr<QuantReplayTask> &task, JsonObject *result = nullptr)
{
    const QString outcome = failureOf([&] {
        const JsonObject value = test::runTask(task->result());
        if (result)
            *result = value;
    });
    // Awaited after a failure too, since failureOf has caught the exception by then. On return the
    // worker is gone, which is what lets a test count the reader's free places.
    test::runTask(task->cleanup());
    return outcome;
}

// Two reads are admitted at a time, counting a cancelled one until its
// worker is gone; the newest read keeps its verified read, which the next
// read reuses.
TEST_F(CashBrokerTest, ReaderAdmitsTwoReadsUntilTheirWorkersAreGone)
{
    QuantCashReplayReader reader;
    // Neither read is awaited before the third is tried, so both places are still taken at that
    // point.
    const auto first = reader.start(directory, schema, description);
    const auto second = reader.start(directory, schema, description);
    const QString full = u"Bad state: 已有两个回放读取任务，等待清理确认后重试"_s;
    EXPECT_EQ(failureOf([&] { reader.start(directory, schema, description); }), full);
    first->cancel();
    EXPECT_FALSE(first->cleanupConfirmed());
    EXPECT_EQ(failureOf([&] { reader.start(directory, schema, description); }), full)
        << "a cancelled read holds its place until its worker has ended";
    EXPECT_EQ(awaitResult(first), u"Bad state: 回放读取已取消"_s);
    JsonObject result;
    EXPECT_EQ(awaitResult(second, &result), u"ok"_s);
    EXPECT_EQ(reader.admitted(), 0u);
    EXPECT_TRUE(reader.hasCache());
    EXPECT_EQ(reader.fullReads(), 1) << "the cancelled read's value was dropped, if it came";

    JsonObject again;
    // The second read was the newest and succeeded, so its verification is the one offered here.
    EXPECT_EQ(awaitResult(reader.start(directory, schema, description), &again), u"ok"_s);
    EXPECT_EQ(reader.reusedReads(), 1);
    EXPECT_EQ(quantCanonical(again), quantCanonical(result));

    // A failed newest read empties the cache.
    storetest::writeFile(directory + u"/config.json"_s, "{}");
    // The read fails on the configuration although a verified read of the unchanged journal was
    // there to reuse.
    const QString failed = awaitResult(reader.start(directory, schema, description));
    EXPECT_TRUE(failed.startsWith(u"FormatException: "_s)) << failed.toStdString();
    EXPECT_FALSE(reader.hasCache());
    test::runTask(reader.cancelAll());
}

TEST(QuantReplayTaskTest, CancelFailsAtOnceAndCleanupWaitsForTheWorker)
{
    // The worker writes this through a reference, from its own thread. The test has to await the
    // cleanup before the variable goes out of scope.
    std::atomic<bool> started = false;
    const auto task = QuantReplayTask::start(
        [&](const QuantReadCancelled &cancelled) {
            started = true;
            // Ends on cancellation and on nothing else, so the task cannot have settled by
            // finishing its work.
            while (!cancelled()) {
            }
            return QuantCashReadReply{JsonObject{{u"late"_s, true}}, nullptr, false};
        },
        [](QuantCashReadReply reply) { return reply.result; });
    task->cancel();
    // Checked without waiting in between: cancel() settles the result itself and does not leave it
    // to the worker.
    EXPECT_TRUE(task->resultSettled());
    EXPECT_EQ(failureOf([&] { test::runTask(task->result()); }), u"Bad state: 回放读取已取消"_s);
    test::runTask(task->cleanup());
    EXPECT_TRUE(task->cleanupConfirmed());

    const auto failing = QuantReplayTask::start(
        [](const QuantReadCancelled &) -> QuantCashReadReply { throw FormatException(u"Cash run not initialized"_s); },
        [](QuantCashReadReply reply) { return reply.result; });
    // The prefix appears twice because the worker's exception is first turned into text, prefix
    // included, and that text becomes the message of a new FormatException.
    EXPECT_EQ(awaitResult(failing), u"FormatException: FormatException: Cash run not initialized"_s);
}

} // namespace
} // namespace tavrin::servicetest
