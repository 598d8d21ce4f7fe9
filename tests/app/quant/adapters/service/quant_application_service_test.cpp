/*
 * Drives a QuantApplicationService over temporary host folders and checks what it keeps in memory
 * against what reaches its journal on disk. Most tests open a service, feed it strategies or run
 * records through its saves, commit, committed or sync, then read the result back from its lists,
 * from the count of journal lines, or from a second service opened on the same folder. One service
 * at a time may hold a folder, so a test that reopens one shuts the first service down before it
 * does so. Failures are compared as text through failureOf, where "ok" stands for no failure.
 */
#include "service_fixture.h"

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/host/quant_host_service.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Counts the line feeds in the index journal, so a last line without its end is not counted. A
// file that cannot be opened gives 0. Tests take the count before and after a step to tell whether
// the step wrote anything.
qsizetype journalLines(const QString &hostDirectory)
{
    QFile file(hostDirectory + u'/' + QuantApplicationService::indexFileName());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().count('\n');
}

// The lease refuses a second service on the same folder, from this process
// and from another one, and is free again once the holder has shut down.
TEST(QuantApplicationServiceTest, StorageLeaseRefusesEverySecondHolder)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    std::shared_ptr<QuantApplicationService> first = openService(host);
    const QString refused = failureOf([&] { openService(host); });
    EXPECT_TRUE(refused.contains(u"QUANT_STORAGE_IN_USE"_s)) << refused.toStdString();
    // The lease ends with the shutdown, so the task has to finish before another holder can take
    // the folder.
    test::runTask(first->shutdown());
    EXPECT_TRUE(first->isShutDown());
    first.reset();

    // Another process holds the lock: the service refuses the same way.
    QProcess holder;
    // Python prints "held" after flock returns, so the first output proves that the lock is taken.
    // It then blocks on its standard input and keeps the lock until that input closes. Mode 'a'
    // opens the lock file without truncating it.
    holder.start(u"/usr/bin/python3"_s,
                 {u"-c"_s, u"import fcntl,sys\nf=open(sys.argv[1],'a')\nfcntl.flock(f,fcntl.LOCK_EX)\n"
                           "print('held',flush=True)\nsys.stdin.read()"_s,
                  host + u"/.quant-storage.lock"_s});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    const QString elsewhere = failureOf([&] { openService(host); });
    EXPECT_TRUE(elsewhere.contains(u"QUANT_STORAGE_IN_USE"_s)) << elsewhere.toStdString();
    // The closed input ends the read, Python exits and the kernel drops its lock. Waiting for the
    // exit keeps the last open from racing with a lock that is still held.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(failureOf([&] { test::runTask(openService(host)->shutdown()); }), u"ok"_s);
}

// A restart folds the journal to the same index and marks every run that
// the earlier process left unfinished or unconfirmed as interrupted, once.
TEST(QuantApplicationServiceTest, RestartRebuildsTheIndexAndMarksUnfinishedRunsInterrupted)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    JsonArray strategiesBefore;
    {
        // The scope destroys the first service, after its shutdown, before the second one opens
        // the same folder.
        std::shared_ptr<QuantApplicationService> service = openService(host);
        service->saveStrategy(strategyDraft());
        service->saveBacktestAccount(QuantBacktestAccount::standard(u"USD"_s));
        // The four runs differ in state and clean-up. Run 1 is finished and confirmed, so it must
        // stay unmarked. Run 3 is marked because CREATED is not an end state, and run 4 because it
        // failed without a confirmed clean-up.
        service->commit(record(u"run"_s, runValue(u"run:1:1"_s, u"COMPLETED"_s, true, false)));
        service->commit(record(u"run"_s, runValue(u"run:2:1"_s, u"RUNNING"_s, false, true)));
        service->commit(record(u"run"_s, runValue(u"run:3:1"_s, u"CREATED"_s, true, false)));
        service->commit(record(u"run"_s, runValue(u"run:4:1"_s, u"FAILED"_s, false, false)));
        strategiesBefore = service->strategies();
        // Unfinished runs do not count as interrupted while the service that took them is still
        // open. The mark is made when a later service opens the folder.
        EXPECT_FALSE(service->hasUnconfirmedInterrupted());
        test::runTask(service->shutdown());
    }
    std::shared_ptr<QuantApplicationService> again = openService(host);
    EXPECT_EQ(again->strategies(), strategiesBefore);
    ASSERT_EQ(again->backtestAccounts().size(), 1);
    const JsonArray runs = again->runs();
    ASSERT_EQ(runs.size(), 4);
    // Each entry reads "run id, interrupted, cleanup_confirmed", with the booleans as 1 or 0. So
    // "run:1:1 0 1" is a run that was left alone. The expected list is in the reverse order of the
    // commits.
    QStringList marks;
    for (const JsonValue &run : runs)
        marks.append(u"%1 %2 %3"_s.arg(run.asObject().value(u"run_id").toString())
                         .arg(run.asObject().value(u"interrupted").toBool())
                         .arg(run.asObject().value(u"cleanup_confirmed").toBool()));
    EXPECT_EQ(marks, (QStringList{u"run:4:1 1 0"_s, u"run:3:1 1 0"_s, u"run:2:1 1 0"_s, u"run:1:1 0 1"_s}));
    EXPECT_TRUE(again->hasUnconfirmedInterrupted());
    // Counted after the second start, so the lines that mark the runs are included. The comparison
    // at the end thus also covers the second shutdown, which must add none.
    const qsizetype lines = journalLines(host);
    test::runTask(again->shutdown());
    again.reset();
    // Marked once: a third start writes nothing new.
    test::runTask(openService(host)->shutdown());
    EXPECT_EQ(journalLines(host), lines);
}

// A record the index refuses fails the service without reaching the
// journal, so the next start opens cleanly.
TEST(QuantApplicationServiceTest, RefusedRecordFailsTheServiceButNeverTheJournal)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    std::shared_ptr<QuantApplicationService> service = openService(host);
    service->saveStrategy(strategyDraft());
    const qsizetype lines = journalLines(host);
    // The record names a run that this test never committed. The index has to refuse it before the
    // append, or the bad line would be read again at each later start.
    EXPECT_EQ(failureOf([&] {
                  service->commit(record(u"run.resource"_s, JsonObject{{u"run_id"_s, "run:9:9"}, {u"pid"_s, 7}}));
              }),
              u"FormatException: Invalid index record"_s);
    // The failure stays with the service: later saves of valid data are refused too. The two save
    // methods answer with different texts, so each is compared with its own.
    EXPECT_EQ(service->failureText(), u"FormatException: Invalid index record"_s);
    EXPECT_EQ(failureOf([&] { service->saveStrategy(strategyDraft()); }),
              u"Bad state: 运行记录尚未就绪或应用正在关闭"_s);
    EXPECT_EQ(failureOf([&] { service->saveBacktestAccount(QuantBacktestAccount::standard(u"USD"_s)); }),
              u"Bad state: 量化服务尚未就绪"_s);
    EXPECT_EQ(journalLines(host), lines);
    test::runTask(service->shutdown());
    service.reset();
    // The one strategy is the one saved before the failure. Neither the refused record nor the
    // refused saves left a trace.
    EXPECT_EQ(openService(host)->strategies().size(), 1);
}

// Each refused draft differs in one field from a draft that would save, so the failure can be put
// down to that field. The second half covers what an accepted save does to names, ids, bindings
// and parameters.
TEST(QuantApplicationServiceTest, SavesCheckTheirFieldsInOrder)
{
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service = openService(folder.filePath(u"host-v1"_s));
    // Builds a new draft for each case, so that one change cannot leak into the next, and gives
    // the failure text or "ok".
    const auto saving = [&](const std::function<void(QuantStrategyDraft &)> &change) {
        QuantStrategyDraft draft = strategyDraft();
        change(draft);
        return failureOf([&] { service->saveStrategy(draft); });
    };
    const QString fields = u"Invalid argument(s): 名称、源码、入口或超时预算不合法"_s;
    EXPECT_EQ(saving([](QuantStrategyDraft &d) { d.name = u"  "_s; }), fields);
    // 1048577 characters is one more than 1024 * 1024.
    EXPECT_EQ(saving([](QuantStrategyDraft &d) { d.source = QString(1048577, u'x'); }), fields);
    EXPECT_EQ(saving([](QuantStrategyDraft &d) { d.className = u"9abc"_s; }), fields);
    EXPECT_EQ(saving([](QuantStrategyDraft &d) { d.callbackTimeoutMs = 99; }), fields);
    EXPECT_EQ(saving([](QuantStrategyDraft &d) { d.callbackTimeoutMs = 60001; }), fields);
    // Checks that the save fails but leaves the text open, unlike the neighbouring cases.
    EXPECT_NE(saving([](QuantStrategyDraft &d) { d.instrumentId = u"bad id"_s; }), u"ok"_s);
    // The leading zero alone makes the timeframe invalid, as "1m" is among the examples in the
    // message.
    EXPECT_EQ(saving([](QuantStrategyDraft &d) { d.timeframe = u"01m"_s; }),
              u"Invalid argument(s): 周期格式示例：1m、1h、1d"_s);
    // A fractional JSON number is refused anywhere in the stored parameters. The accepted update
    // further down passes its value as a string, "8".
    EXPECT_EQ(saving([](QuantStrategyDraft &d) {
                  d.parameters = JsonObject{{u"rate"_s, JsonNumber::fromDouble(0.5)}};
              }),
              u"FormatException: Persistent values must be interoperable JSON without floats"_s);
    EXPECT_TRUE(service->strategies().isEmpty());

    QuantStrategyDraft draft = strategyDraft(u"  均线  "_s);
    draft.plots = true;
    // The draft carries no id yet, so each save makes a new strategy, even for equal content. Once
    // the id is set below, the same call updates that strategy instead.
    const QString first = service->saveStrategy(draft);
    const QString second = service->saveStrategy(draft);
    EXPECT_NE(first, second);
    // The binding is added by committing the stored record with one more member. The checks read
    // strategies().at(0) throughout, which has to remain the strategy whose id is in first, also
    // after it is saved again.
    service->commit(record(u"strategy"_s, [&] {
        JsonObject bound = service->strategies().at(0).asObject();
        bound.insert(u"binding_id"_s, "bundle:test");
        return bound;
    }()));
    draft.id = first;
    service->saveStrategy(draft);
    const JsonObject saved = service->strategies().at(0).asObject();
    EXPECT_EQ(saved.value(u"binding_id"), JsonValue("bundle:test")) << "a save keeps the binding";
    // The blanks around the name are trimmed on saving, which is also why a name of blanks alone
    // was refused above.
    EXPECT_EQ(saved.value(u"name"), JsonValue("均线"));
    EXPECT_EQ(saved.value(u"capabilities"), JsonValue(JsonArray{"plots.write"}));
    // An unknown id is an error here; updating parameters does not create a strategy.
    EXPECT_EQ(failureOf([&] { service->updateStrategyParameters(u"strategy:0"_s, {}); }),
              u"Bad state: 所选策略已不存在"_s);
    service->updateStrategyParameters(first, JsonObject{{u"fast"_s, "8"}});
    EXPECT_EQ(test::at(service->strategies().at(0), u"parameters.fast"_s), JsonValue("8"));
}

// Log requests of a running run are coalesced on the clock: two commits
// within 250 ms become one delta with the messages of both.
TEST(QuantApplicationServiceTest, PreviewsCoalesceIntoOneDeltaPer250Ms)
{
    // The clock is replaced before the service opens, so that the service's timers run on virtual
    // time. Being declared first, it also outlives the service.
    VirtualClock clock;
    Clock::Override useClock(clock);
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    std::shared_ptr<QuantApplicationService> service = openService(host);
    service->commit(record(u"run"_s, runValue(u"run:1:1"_s, u"RUNNING"_s, false, true)));
    const auto log = [](const char *text) {
        return JsonObject{{u"kind"_s, "context.request"},
                          {u"message"_s, JsonObject{{u"method"_s, "context.log"}, {u"text"_s, text}}}};
    };
    const qsizetype before = journalLines(host);
    // This commit opens the 250 ms window. Nothing is written yet: the message waits for the
    // window to end.
    service->committed(u"run:1:1"_s, {log("a")});
    clock.advanceBy(100ms);
    service->committed(u"run:1:1"_s, {log("b"), JsonObject{{u"kind"_s, "logs.summary"},
                                                         {u"value"_s, JsonObject{{u"dropped"_s, 2}}}}});
    // A callback record carries nothing to preview, and run:9:9 is unknown to the index. Both are
    // passed over without a failure, and neither may add a message to run:1:1.
    service->committed(u"run:1:1"_s, {JsonObject{{u"kind"_s, "callback.begin"}}});
    service->committed(u"run:9:9"_s, {log("elsewhere")});
    EXPECT_EQ(journalLines(host), before);
    // 100 + 149 = 249 ms have passed since the first commit, so the journal is unchanged. One more
    // millisecond reaches 250 and writes a single line. The second commit at 100 ms therefore did
    // not restart the window.
    clock.advanceBy(149ms);
    EXPECT_EQ(journalLines(host), before);
    clock.advanceBy(1ms);
    EXPECT_EQ(journalLines(host), before + 1);
    const JsonObject run = service->runs().at(0).asObject();
    // The two messages are "a" and "b". The summary is kept apart from them, under log_summary,
    // though it came in the same delta.
    EXPECT_EQ(run.value(u"messages").asArray().size(), 2);
    EXPECT_EQ(test::at(run, u"log_summary.dropped"_s), JsonValue(2));

    // 501 messages keep the last 500.
    QList<JsonObject> many;
    // The texts run from "0" to "500". The newest 500 are "1" to "500", so "a", "b" and "0" are
    // gone and the first one kept is "1".
    for (int i = 0; i < 501; ++i)
        many.append(log(QByteArray::number(i).constData()));
    service->committed(u"run:1:1"_s, many);
    // Writes what is pending at once, so the clock need not be advanced to see the result.
    service->flushPreviews();
    const JsonArray kept = service->runs().at(0).asObject().value(u"messages").asArray();
    ASSERT_EQ(kept.size(), 500);
    EXPECT_EQ(test::at(kept.at(0), u"text"_s), JsonValue("1"));
}

// A run has one process identity: the same pid may be reported again, but another pid is refused
// and the first one stays.
TEST(QuantApplicationServiceTest, SpawnedPidsAreRecordedAndConflictsRefused)
{
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service = openService(folder.filePath(u"host-v1"_s));
    service->commit(record(u"run"_s, runValue(u"run:1:1"_s, u"RUNNING"_s, false, true)));
    const auto spawned = [](int pid) { return JsonObject{{u"kind"_s, "runtime.spawned"}, {u"pid"_s, pid}}; };
    service->committed(u"run:1:1"_s, {spawned(4242), spawned(4242)});
    EXPECT_EQ(service->runs().at(0).asObject().value(u"pid"), JsonValue(4242));
    EXPECT_EQ(failureOf([&] { service->committed(u"run:1:1"_s, {spawned(4243)}); }),
              u"FormatException: Invalid or conflicting runtime identity"_s);
    // Pid 1 gets the same message as a conflicting pid, which covers both invalid and conflicting
    // identities.
    EXPECT_EQ(failureOf([&] { service->committed(u"run:1:1"_s, {spawned(1)}); }),
              u"FormatException: Invalid or conflicting runtime identity"_s);
    // Unlike a record refused by commit, a refused identity leaves the service itself working.
    EXPECT_FALSE(service->failureText().has_value());
}

// Snapshots are ordered by sequence. One that is behind the stored run is dropped whole, even if
// it reports a later state.
TEST(QuantApplicationServiceTest, StaleSnapshotsChangeNothing)
{
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service = openService(folder.filePath(u"host-v1"_s));
    JsonObject value = runValue(u"run:1:1"_s, u"RUNNING"_s, false, true);
    value.insert(u"sequence"_s, 5);
    service->commit(record(u"run"_s, value));
    QuantRunSnapshot snapshot;
    snapshot.record = value;
    // The stored run is at sequence 5, so 4 is stale and its COMPLETED must not replace RUNNING.
    // The same snapshot with 6 is newer and is applied.
    snapshot.sequence = 4;
    snapshot.state = QuantRunState::completed;
    service->sync(snapshot);
    EXPECT_EQ(service->runs().at(0).asObject().value(u"state"), JsonValue("RUNNING"));
    snapshot.sequence = 6;
    snapshot.cleanupErrors = {u"abort timed out"_s};
    service->sync(snapshot);
    const JsonObject run = service->runs().at(0).asObject();
    EXPECT_EQ(run.value(u"state"), JsonValue("COMPLETED"));
    EXPECT_EQ(run.value(u"sequence"), JsonValue(6));
    // The run gives up its slot although its clean-up reported an error; the error is kept beside
    // it in cleanup_failures.
    EXPECT_EQ(run.value(u"slot_held"), JsonValue(false));
    EXPECT_EQ(run.value(u"cleanup_failures"), JsonValue(JsonArray{"abort timed out"}));
}

// Writes a run journal as a run's worker would begin it.
void writeRunJournal(const QString &host, const JsonObject &run, const QList<qint64> &pids)
{
    const QString directory = quantRunDirectory(host, run.value(u"run_id").toString());
    // The journal needs an existing folder. A failed ASSERT returns from this helper but not from
    // the test that called it.
    ASSERT_TRUE(QDir().mkpath(directory));
    QuantFileJournal journal = QuantFileJournal::open(directory + u"/events.jsonl"_s);
    // The prepared record comes first, then one spawned record for each pid. One pid thus gives
    // two records, and two different pids give a journal whose process cannot be told for certain.
    journal.append({JsonObject{{u"kind"_s, "run.prepared"}, {u"record"_s, run}}});
    for (const qint64 pid : pids)
        journal.append({JsonObject{{u"kind"_s, "runtime.spawned"}, {u"pid"_s, pid}}});
}

// The clean-up of an interrupted run is confirmed only when a real
// interpreter reports its process group gone (exit 3); an existing group
// (exit 0) or an unverifiable journal keeps it unconfirmed.
TEST(QuantApplicationServiceTest, InterruptedRunsAreConfirmedOnlyByTheProcessGroupProbe)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    // A reaped child's group no longer exists.
    QProcess gone;
    gone.setProgram(u"/bin/true"_s);
    gone.start();
    ASSERT_TRUE(gone.waitForFinished(30000));
    // A usable pid is above 1. Otherwise 0 stands for "none", and the journal of run:3:1 is given
    // 999999 instead.
    const qint64 gonePid = gone.processId() > 1 ? gone.processId() : 0;
    {
        // Four runs are left RUNNING, so that the next service marks them as interrupted.
        std::shared_ptr<QuantApplicationService> service = openService(host);
        for (const char *id : {"run:1:1", "run:2:1", "run:3:1", "run:4:1"})
            service->commit(record(u"run"_s, runValue(QString::fromLatin1(id), u"RUNNING"_s, false, true)));
        test::runTask(service->shutdown());
    }
    const QString own = QString::number(getpgrp());
    std::shared_ptr<QuantApplicationService> service = openService(host);
    // The probe runs in the selected interpreter, so the environment has to be chosen before any
    // clean-up is retried.
    test::runTask(service->selectEnvironment(pythonEnvironment()));
    const JsonArray runs = service->runs();
    // Reads the runs anew on each call, so it shows the effect of the latest retry. An unknown id
    // gives an empty object.
    const auto stored = [&](const char *id) {
        for (const JsonValue &run : service->runs()) {
            if (run.asObject().value(u"run_id").toString() == QLatin1StringView(id))
                return run.asObject();
        }
        return JsonObject();
    };
    // The three journals set up three outcomes: a group that exists, since it is the test's own,
    // two conflicting pids, and a group expected to be gone. run:4:1 gets no journal on purpose.
    writeRunJournal(host, stored("run:1:1"), {qint64(getpgrp())});
    writeRunJournal(host, stored("run:2:1"), {4242, 4243});
    writeRunJournal(host, stored("run:3:1"), {gonePid > 0 ? gonePid : 999999});

    // The group asked about is that of this test. A clean-up that signalled it, instead of just
    // asking, would hit the test itself.
    EXPECT_EQ(failureOf([&] { test::runTask(service->retryCleanup(u"run:1:1"_s)); }),
              u"Bad state: 旧进程组仍存在或无法确认；不会按旧 PID 自动杀进程"_s)
        << "group " << own.toStdString() << " exists";
    // The pid found in the journal is recorded in the run even though the clean-up stays
    // unconfirmed.
    EXPECT_EQ(stored("run:1:1").value(u"pid"), JsonValue(qint64(getpgrp())));
    EXPECT_FALSE(stored("run:1:1").value(u"cleanup_confirmed").toBool());

    const QString twice = failureOf([&] { test::runTask(service->retryCleanup(u"run:2:1"_s)); });
    EXPECT_TRUE(twice.startsWith(u"Bad state: 无法核实已提交的进程身份；需人工核对："_s)) << twice.toStdString();
    // The reason is also stored with the run, without the "Bad state: " prefix of the exception.
    EXPECT_EQ(u"Bad state: "_s + stored("run:2:1").value(u"recovery_failure").toString(), twice);

    EXPECT_TRUE(failureOf([&] { test::runTask(service->retryCleanup(u"run:4:1"_s)); })
                    .contains(u"无法核实已提交的进程身份"_s))
        << "no journal at all";
    EXPECT_EQ(failureOf([&] { test::runTask(service->retryCleanup(u"run:5:1"_s)); }), u"Bad state: Unknown run"_s);

    // The one success confirms the clean-up and frees the slot. Runs 1, 2 and 4 are still
    // unconfirmed, so the service as a whole keeps reporting an unconfirmed interruption.
    EXPECT_EQ(failureOf([&] { test::runTask(service->retryCleanup(u"run:3:1"_s)); }), u"ok"_s);
    EXPECT_TRUE(stored("run:3:1").value(u"cleanup_confirmed").toBool());
    EXPECT_FALSE(stored("run:3:1").value(u"slot_held").toBool());
    EXPECT_TRUE(service->hasUnconfirmedInterrupted());
    test::runTask(service->shutdown());
}

// Folder names and run ids convert both ways, and reading a run tells apart an unknown run, a run
// without a journal and a run without a dataset.
TEST(QuantApplicationServiceTest, RunRecordsAndFoldersReadBack)
{
    EXPECT_EQ(quantRunFolderName(u"run:17:5"_s), u"run%3A17%3A5"_s);
    EXPECT_EQ(quantRunIdFromFolderName(u"run%3A17%3A5"_s), u"run:17:5"_s);
    // A name is accepted only in the form the encoder gives. Lower-case hex, a letter encoded
    // without need (%75 is "u"), an empty name, a bare colon and a byte that is not valid UTF-8
    // are all refused, so that two folders cannot stand for the same run.
    for (const QString &bad : {u"run%3a17%3A5"_s, u"r%75n"_s, u""_s, u"run:1:1"_s, u"%FF"_s})
        EXPECT_FALSE(quantRunIdFromFolderName(bad).has_value()) << bad.toStdString();

    QTemporaryDir folder;
    const QString host = folder.filePath(u"host-v1"_s);
    std::shared_ptr<QuantApplicationService> service = openService(host);
    const JsonObject run = runValue(u"run:1:1"_s, u"RUNNING"_s, false, true);
    service->commit(record(u"run"_s, run));
    // A known run with no journal yet reads as empty, whereas the unknown run below is an error.
    EXPECT_TRUE(service->readRunRecords(u"run:1:1"_s).isEmpty());
    writeRunJournal(host, run, {4242});
    // One run.prepared record and one runtime.spawned record.
    EXPECT_EQ(service->readRunRecords(u"run:1:1"_s).size(), 2);
    EXPECT_EQ(failureOf([&] { service->readRunRecords(u"run:2:2"_s); }), u"Bad state: Unknown run"_s);
    EXPECT_EQ(failureOf([&] { test::runTask(service->readRunDataset(u"run:1:1"_s)); }),
              u"Bad state: 运行未绑定历史数据"_s);
}

} // namespace
} // namespace tavrin::servicetest

namespace tavrin::servicetest {
namespace {

using namespace Qt::StringLiterals;

// A result counts as complete only when the run completed with every bar
// sent and its clean-up confirmed, and the journal shows the runtime's
// exit and the book closed at the end of the data.
TEST(QuantApplicationServiceTest, CashResultIsCompleteOnlyWhenEveryConditionHolds)
{
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service = openService(folder.filePath(u"host-v1"_s));
    // Starts each case from a run and a result that meet all the conditions, applies one change
    // and commits the run again under the same id. The run's conditions are thus read from the
    // index, while the result's come from the argument.
    const auto status = [&](const std::function<void(JsonObject &run, JsonObject &result)> &change) {
        JsonObject run = runValue(u"run:1:1"_s, u"COMPLETED"_s, true, false);
        run.insert(u"history_inputs_complete"_s, true);
        JsonObject result{{u"state"_s, JsonObject{{u"closed"_s, true}, {u"finish_reason"_s, "END_OF_DATA"}}},
                          {u"runtime_exit_recorded"_s, true}};
        change(run, result);
        service->commit(record(u"run"_s, run));
        return service->cashResultStatus(u"run:1:1"_s, result).value(u"complete").toBool();
    };
    // The unchanged case has to be complete, or the refusals below would prove nothing.
    EXPECT_TRUE(status([](JsonObject &, JsonObject &) {}));
    EXPECT_FALSE(status([](JsonObject &run, JsonObject &) { run.insert(u"state"_s, "STOPPED"); }));
    EXPECT_FALSE(status([](JsonObject &run, JsonObject &) { run.insert(u"history_inputs_complete"_s, false); }));
    EXPECT_FALSE(status([](JsonObject &run, JsonObject &) { run.insert(u"cleanup_confirmed"_s, false); }));
    EXPECT_FALSE(status([](JsonObject &, JsonObject &result) { result.insert(u"runtime_exit_recorded"_s, false); }));
    // The book is closed here too; the finish reason alone makes the result incomplete.
    EXPECT_FALSE(status([](JsonObject &, JsonObject &result) {
        result.insert(u"state"_s, JsonObject{{u"closed"_s, true}, {u"finish_reason"_s, "USER_STOP"}});
    }));
    EXPECT_EQ(failureOf([&] { service->cashResultStatus(u"run:2:2"_s, {}); }), u"Bad state: 运行不存在"_s);
    EXPECT_EQ(failureOf([&] { service->startCashResultRead(u"run:1:1"_s); }), u"Bad state: 本运行不是现金回测"_s);
    test::runTask(service->shutdown());
    // The same call on the same run now fails with another text: whether the service is ready is
    // checked before the kind of run.
    EXPECT_EQ(failureOf([&] { service->startCashResultRead(u"run:1:1"_s); }), u"Bad state: 回放服务未就绪或正在关闭"_s);
}

} // namespace
} // namespace tavrin::servicetest
