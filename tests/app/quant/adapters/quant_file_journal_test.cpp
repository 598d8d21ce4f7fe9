/*
 * Checks an append-only journal of JSON lines, in which a line carries a payload and its SHA-256
 * digest, and the payload names the digest of the line before. Tests write through
 * QuantFileJournal or build lines with the fixture's helpers, then read them back through a scan
 * and compare bytes, counters or a text summary of the outcome. A line counts once its line feed
 * is there: an unfinished tail is dropped, while a finished line that breaks a rule stops the scan
 * with an exception. FaultyStorage stands between a journal and the disk so that a chosen step of
 * an append can fail; after that the file has to be opened again before more is written.
 */
#include "dataset_store_fixture.h"
#include "journal_fixture.h"

#include "app/quant/adapters/quant_file_journal.h"
#include "app/quant/adapters/quant_journal_line.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/lease/file_system_exception.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tavrin::journaltest {
namespace {

using namespace Qt::StringLiterals;
using storetest::failureOf;
using storetest::fileBytes;
using storetest::writeFile;

// An independent writer: the expected journal of the batches (a JSON list
// of event lists) from Python's json.dumps and hashlib.
constexpr char kPythonWriter[] = R"PY(
import hashlib, json, sys
batches = json.load(open(sys.argv[1], encoding="utf-8"))
previous, event, out = "0" * 64, 0, []
for seq, events in enumerate(batches, start=1):
    payload = {"batch_id": "batch:%d" % seq, "batch_seq": seq, "events": events,
               "first_event_seq": event + 1, "last_event_seq": event + len(events),
               "previous_sha256": previous}
    event += len(events)
    canonical = json.dumps(payload, sort_keys=True, separators=(",", ":"), ensure_ascii=True)
    digest = hashlib.sha256(canonical.encode("ascii")).hexdigest()
    out.append('{"payload":' + canonical + ',"sha256":"' + digest + '"}\n')
    previous = digest
sys.stdout.write("".join(out))
)PY";

// Every escape rule (each control character, quote, backslash, slash,
// DEL, Latin, CJK, a surrogate pair), key order by code point (U+FFFF
// before U+1F600, though UTF-16 orders them the other way), and the
// integer bounds.
constexpr char kFixtureBatches[] = R"JSON([
  [{"kind": "text", "controls": "\u0000\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000b\f\r\u000e\u000f\u0010\u0011\u0012\u0013\u0014\u0015\u0016\u0017\u0018\u0019\u001a\u001b\u001c\u001d\u001e\u001f",
    "printable": " !\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}~\u007f", "words": "café 交易 😀"}],
  [{"kind": "keys", "b": 1, "a": 2, "A": 3, "": 4, "é": 5, "\uffff": 6, "😀": 7, "a\u0000": 8},
   {"kind": "bounds", "max": 9007199254740991, "min": -9007199254740991, "zero": 0, "minus": -1,
    "nested": [[], {}, [null, true, false, {"z": [1, -2]}]]}],
  [{"kind": "one"}, {"kind": "two"}, {"kind": "three"}],
  [{"kind": "group", "n": 1}],
  [{"kind": "group", "n": 2}, {"kind": "group", "n": 3}]
])JSON";

class QuantFileJournalTest : public ::testing::Test {
protected:
    // Without a name this is the test's main journal; a name gives a second file beside it.
    QString path(const QString &name = u"index.jsonl"_s) const { return folder.filePath(name); }

    // GoogleTest builds a new fixture object for each test, so tests share no files, and the
    // folder is removed with the fixture.
    QTemporaryDir folder;
};

// Both writers start from the same JSON text, so any difference in escaping, key order, numbering
// or chaining shows up as a difference in bytes.
TEST_F(QuantFileJournalTest, WritesTheLinesAnIndependentWriterComputes)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    // A machine without python3 fails the test here instead of skipping it, so the cross-check
    // cannot drop out unnoticed.
    ASSERT_FALSE(python.isEmpty()) << "python3 is not installed: the cross-check cannot run";
    writeFile(path(u"batches.json"_s), kFixtureBatches);

    const JsonArray batches = decodeQuantJson(QString::fromUtf8(kFixtureBatches)).asArray();
    // Turns one inner list of the fixture into the argument append takes; asObject relies on each
    // event of the fixture being an object.
    auto toEvents = [&batches](qsizetype index) {
        QList<JsonObject> events;
        for (const JsonValue &event : batches.at(index).asArray())
            events.append(event.asObject());
        return events;
    };
    QuantFileJournal journal = QuantFileJournal::open(path());
    const JsonObject first = journal.append(toEvents(0));
    journal.append(toEvents(1));
    journal.append(toEvents(2));
    // The script knows nothing of groups and writes one line per batch, so equal output also
    // proves that appendGroup leaves no trace of the grouping in the file.
    journal.appendGroup({toEvents(3), toEvents(4)});

    QProcess process;
    process.start(python, {u"-c"_s, QString::fromUtf8(kPythonWriter), path(u"batches.json"_s)});
    ASSERT_TRUE(process.waitForFinished(60000)) << "python3 did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The whole files are compared, so line feeds and the chained digests count too, not just the
    // payloads.
    EXPECT_EQ(fileBytes(path()).toStdString(), process.readAllStandardOutput().toStdString());

    // The first line of a new journal.
    EXPECT_EQ(first.value(u"batch_id").toString(), u"batch:1"_s);
    EXPECT_EQ(first.value(u"batch_seq"), JsonValue(1));
    EXPECT_EQ(first.value(u"first_event_seq"), JsonValue(1));
    // The first line has no predecessor, so its link is 64 zeros, the same start value the script
    // uses.
    EXPECT_EQ(first.value(u"previous_sha256").toString(), QString(64, u'0'));
    EXPECT_EQ(journal.lastBatchSeq(), 5);
    // The batches hold 1, 2, 3, 1 and 2 events, and event numbers run on across batches: 1 + 2 + 3
    // + 1 + 2 = 9.
    EXPECT_EQ(journal.lastEventSeq(), 9);
}

// An expected outcome has one line for each record delivered before the end, then either the count
// of verified bytes or the text of the failure.
TEST_F(QuantFileJournalTest, ScansTheEdgeCases)
{
    const QByteArray two = chainOf({1, 2});
    const QByteArray firstLine = two.left(two.indexOf('\n') + 1);
    const JsonObject one = payload(u"batch:1"_s, 1, 1, {object(uR"({"kind": "A"})"_s)}, QString(64, u'0'));
    const QByteArray line = lineOf(one);
    const QString digest = digestOf(one);
    // The complete line without its line feed. Its JSON and digest are whole, yet the scan must
    // treat it as torn, which gives verified=0 in the second case.
    const QByteArray body = line.chopped(1);
    // Puts a second line after the good first one. The values that chain correctly are batch:2, 2,
    // 2, note and digest; each case departs from them in one argument, so a refusal points to one
    // rule.
    auto second = [&](const QString &batchId, qint64 batchSeq, qint64 first, const JsonArray &events,
                      const QString &previous) { return line + lineOf(payload(batchId, batchSeq, first, events, previous)); };
    const JsonArray note{object(uR"({"kind": "B"})"_s)};
    // A delivered record appears as its batch id and the first eight digits of its digest.
    const QString firstOk = u"batch:1 "_s + digest.left(8);
    const QString corrupt = u"FormatException: Corrupt committed transaction"_s;

    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    const QList<Case> cases = {
        {"empty file", QByteArray(), u"verified=0"_s},
        {"only a torn line", body, u"verified=0"_s},
        {"two lines and a torn tail", two + "{\"payload\":{\"ba", QString()},
        {"carriage return before the line feed", body + "\r\n", corrupt},
        {"empty line", "\n", u"FormatException: Invalid or duplicate JSON"_s},
        {"empty line after a good one", line + "\n", firstOk + u"\nFormatException: Invalid or duplicate JSON"_s},
        {"keys in another order", "{\"sha256\":\"" + digest.toLatin1() + "\",\"payload\":" + quantCanonicalUtf8(one) + "}\n", corrupt},
        {"a space", "{\"payload\": " + quantCanonicalUtf8(one) + ",\"sha256\":\"" + digest.toLatin1() + "\"}\n", corrupt},
        {"upper-case digest", "{\"payload\":" + quantCanonicalUtf8(one) + ",\"sha256\":\"" + digest.toUpper().toLatin1() + "\"}\n", corrupt},
        {"escape written differently", QByteArray(line).replace("\"A\"", "\"\\u0041\""), corrupt},
        {"a third key", "{\"payload\":" + quantCanonicalUtf8(one) + ",\"sha256\":\"" + digest.toLatin1() + "\",\"x\":1}\n", corrupt},
        {"payload not an object", "{\"payload\":[],\"sha256\":\"" + digest.toLatin1() + "\"}\n", corrupt},
        {"not UTF-8", "\xff\n", u"FormatException: Invalid UTF-8"_s},
        {"a float", QByteArray(line).replace("\"A\"", "1.5"), u"FormatException: Persistent values must be interoperable JSON without floats"_s},
        {"same batch id twice", second(u"batch:1"_s, 2, 2, note, digest), firstOk + u'\n' + corrupt},
        {"empty events", lineOf(payload(u"batch:1"_s, 1, 1, {}, QString(64, u'0'))), corrupt},
        {"gap in batch_seq", second(u"batch:2"_s, 3, 2, note, digest), firstOk + u'\n' + corrupt},
        {"gap in event numbers", second(u"batch:2"_s, 2, 3, note, digest), firstOk + u'\n' + corrupt},
        {"previous digest mismatch", second(u"batch:2"_s, 2, 2, note, QString(64, u'0')), firstOk + u'\n' + corrupt},
        {"last_event_seq off", line + lineOf([&] {
             // One event starting at number 2 must also end at 2, so 3 is wrong. The value is
             // changed before lineOf builds the line, so the line is made from the altered
             // payload.
             JsonObject p = payload(u"batch:2"_s, 2, 2, note, digest);
             p.insert(u"last_event_seq"_s, 3);
             return p;
         }()), firstOk + u'\n' + corrupt},
        {"a corrupt line ends the journal", second(u"batch:2"_s, 3, 2, note, digest) + two.mid(firstLine.size()), firstOk + u'\n' + corrupt},
        {"a cash state that does not decode",
         lineOf(payload(u"batch:1"_s, 1, 1, {object(uR"({"kind": "cash.initialized", "state": {"format": "tavrin.quant.cash-state-delta/1", "revision": 1, "delta": {}}})"_s)}, QString(64, u'0'))),
         u"FormatException: Invalid cash storage delta boundary"_s},
    };
    for (const Case &c : cases) {
        QString expected = c.expected;
        // A case without an expected text must match the scan of the two whole lines alone,
        // including the verified byte count.
        if (expected.isEmpty())
            expected = scanOutcome(QList<QByteArray>{two}); // the torn tail adds nothing
        EXPECT_EQ(scanOutcome(QList<QByteArray>{c.bytes}).toStdString(), expected.toStdString()) << c.name;
    }
    // No bytes at all is a valid journal without records, not a failure.
    EXPECT_TRUE(QuantFileJournal::recover(QByteArray()).isEmpty());
}

TEST_F(QuantFileJournalTest, GivesTheSameScanWithTheChunkBoundaryAnywhere)
{
    // Three whole batches and a torn tail, so the cuts below fall inside lines, on line feeds and
    // within the unfinished part.
    const QByteArray bytes = chainOf({1, 3, 2}) + "{\"payload\":{\"batch_id\"";
    QStringList calls;
    QuantJournalScanOptions options;
    options.onPhysicalBatch = [&calls](const JsonObject &p) { calls.append(u"physical "_s + p.value(u"batch_id").toString()); };
    options.onVerifiedRecord = [&calls](qsizetype bytes, const QString &) { calls.append(u"verified %1"_s.arg(bytes)); };
    const QString whole = scanOutcome(QList<QByteArray>{bytes}, options);
    // Takes the recorded calls and empties the list in one step; otherwise the next scan would add
    // to them and the comparison in the loop would fail.
    const QStringList wholeCalls = std::exchange(calls, {});
    // Verified bytes end just after the last line feed, so the torn tail is not counted.
    ASSERT_TRUE(whole.endsWith(u"verified=%1"_s.arg(bytes.lastIndexOf('\n') + 1))) << whole.toStdString();
    // One physical and one verified call for each of the three batches; the torn tail causes
    // neither.
    ASSERT_EQ(wholeCalls.size(), 6);
    EXPECT_TRUE(wholeCalls.at(0).startsWith(u"physical batch:1"_s));

    // Both ends are included: a cut at 0 or at the full size makes one of the two chunks empty,
    // which must change nothing.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        EXPECT_EQ(scanOutcome(QList<QByteArray>{bytes.left(cut), bytes.mid(cut)}, options), whole) << "cut at " << cut;
        EXPECT_EQ(std::exchange(calls, {}), wholeCalls) << "cut at " << cut;
    }
    // The extreme case, where each chunk is one byte and no line arrives whole.
    QList<QByteArray> bytewise;
    for (const char c : bytes)
        bytewise.append(QByteArray(1, c));
    EXPECT_EQ(scanOutcome(bytewise), whole);
}

// A chunk of many lines is checked on several threads and taken in order:
// a bad line among them is refused as a scan of one line at a time refuses
// it, with the same message and after the same records.
TEST_F(QuantFileJournalTest, ABadLineAmongManyIsRefusedAsWhenTheLinesComeOneByOne)
{
    // The text ends with a line feed, so the split gives 3001 pieces, the last one empty. Joining
    // them again restores the exact bytes.
    const QList<QByteArray> lines = chainOf(QList<int>(3000, 1)).split('\n');
    const struct {
        const char *name;
        // A zero-based index, so it equals the number of good lines before the edited one and
        // therefore the records expected from a refused scan.
        int line;
        std::function<QByteArray(QByteArray)> edit;
        int records;
    } cases[] = {
        {"as written", 0, [](QByteArray line) { return line; }, 3000},
        {"a digit of the digest changed", 2100, [](QByteArray line) {
             // Without its line feed a line ends in the last digest digit, a quote and a brace, so
             // the digit is third from the end.
             char &digit = line[line.size() - 3];
             // The new character is still a valid digit, so the line keeps its form and only the
             // comparison of digests can refuse it.
             digit = digit == '0' ? '1' : '0';
             return line;
         }, 2100},
        {"a byte of the payload changed", 1500, [](QByteArray line) { return line.replace("\"note\"", "\"nose\""); }, 1500},
        {"spaced", 2999, [](QByteArray line) { return line.replace("{\"payload\":", "{\"payload\": "); }, 2999},
        {"not UTF-8", 700, [](QByteArray line) { return line.replace("note", "n\xff" "te"); }, 700},
        {"the first line cut", 0, [](QByteArray line) { return line.chopped(5); }, 0},
    };
    for (const auto &c : cases) {
        QList<QByteArray> edited = lines;
        edited[c.line] = c.edit(edited[c.line]);
        const QByteArray whole = edited.join('\n');
        QList<QByteArray> oneByOne;
        for (const QByteArray &line : std::as_const(edited))
            oneByOne.append(line + '\n');
        // The empty last piece also got a line feed above, which would read as an empty line and
        // be refused. Removing it leaves an empty chunk: for two lines a and b the chunks are a
        // with its line feed, b with its line feed, and nothing.
        oneByOne.back().chop(1);
        const QString outcome = scanOutcome(QList<QByteArray>{whole});
        EXPECT_EQ(outcome.toStdString(), scanOutcome(oneByOne).toStdString()) << c.name;
        // Each delivered record puts one line feed before the final verdict, so counting them
        // counts the records.
        EXPECT_EQ(outcome.count(u'\n'), c.records) << c.name;
    }
}

TEST_F(QuantFileJournalTest, FileScanReadsInChunksAndReportsAShrinkingFile)
{
    QList<int> counts(1000, 3);
    const QByteArray bytes = chainOf(counts);
    // Guards the test itself: with less data the file could be read in one go and the chunk
    // borders would go untested.
    ASSERT_GT(bytes.size(), 3 * QuantJournalScanner::kChunkBytes);
    writeFile(path(), bytes + "{\"torn");
    int records = 0;
    // The result is the length up to the last whole line, so the torn bytes written after it are
    // left out.
    EXPECT_EQ(QuantFileJournal::scanFile(path(), [&records](const JsonObject &, const QString &) { ++records; }),
              bytes.size());
    EXPECT_EQ(records, 1000);

    QuantJournalScanOptions options;
    // Cuts the file to 100 bytes from inside the scan, once the first record is verified. Later
    // chunks are then gone, and the scan must report that instead of taking the early end for a
    // torn tail.
    options.onVerifiedRecord = [this](qsizetype, const QString &) { QFile(path()).resize(100); };
    EXPECT_EQ(failureOf([&] { QuantFileJournal::scanFile(path(), {}, options); }),
              u"FileSystemException: Journal truncated during read, path = ''"_s);
}

TEST_F(QuantFileJournalTest, BoundsWhatAScanHoldsOfALongLine)
{
    const QByteArray good = chainOf({1});
    const QByteArray filler(QuantJournalScanner::kChunkBytes, 'x');
    // Division rounds down, so the extra chunk takes the total past the limit. With a limit of 10
    // and chunks of 4 this gives 3 chunks, 12 bytes; with a limit of 8 it is also 3, not an exact
    // fit.
    const qsizetype fillers = QuantJournalLine::kMaxBytes / filler.size() + 1;
    auto longLine = [&](bool finished) {
        qsizetype sent = -1;
        // The returned source outlives the call that makes it, so finished and sent are captured
        // by value; by reference they would dangle. The lambda is mutable because it advances its
        // own copy of sent.
        return [&, finished, sent]() mutable -> std::optional<QByteArray> {
            // The count starts at -1 and rises first, so call 0 gives the good line, calls 1 to
            // fillers the long line, and the next one its line feed if wanted.
            ++sent;
            if (sent == 0)
                return good;
            if (sent <= fillers)
                return filler;
            if (sent == fillers + 1 && finished)
                return QByteArray("\n");
            // An empty optional ends the input; for the unfinished variant this comes right after
            // the filler.
            return std::nullopt;
        };
    };
    const QString first = scanOutcome(QList<QByteArray>{good});
    // Drops the closing verified line and keeps the delivered records, since a failing scan ends
    // with its error in that place.
    const QString delivered = first.left(first.lastIndexOf(u'\n'));
    // A complete line beyond the bound is corrupt; a torn one is skipped.
    EXPECT_EQ(scanOutcome(longLine(true)), delivered + u"\nFormatException: Corrupt committed transaction"_s);
    // Without a line feed the long line was never committed, so its length does not matter and the
    // result is that of the good line alone.
    EXPECT_EQ(scanOutcome(longLine(false)), first);
    // In one chunk (a whole journal in memory) the bound holds as well.
    EXPECT_EQ(failureOf([&] { QuantFileJournal::recover(QByteArray(QuantJournalLine::kMaxBytes + 1, '{') + '\n'); }),
              u"FormatException: Corrupt committed transaction"_s);
}

TEST_F(QuantFileJournalTest, OpeningCutsATornTailAndRefusesACorruptLine)
{
    const QByteArray two = chainOf({1, 2});
    writeFile(path(), two + "{\"payload\":{\"batch");
    QuantFileJournal journal = QuantFileJournal::open(path());
    // Opening alone shortens the file, before anything is appended. Left in place, the torn bytes
    // would run together with the next line and corrupt it.
    EXPECT_EQ(fileBytes(path()), two);
    EXPECT_EQ(journal.lastBatchSeq(), 2);
    EXPECT_EQ(journal.lastEventSeq(), 3);
    const JsonObject third = journal.append({object(uR"({"kind": "after"})"_s)});
    // The two kept batches hold 1 + 2 = 3 events, so numbering goes on at 4.
    EXPECT_EQ(third.value(u"first_event_seq"), JsonValue(4));
    EXPECT_EQ(QuantFileJournal::recover(fileBytes(path())).size(), 3);

    // This bad line has its line feed, so it counts as committed and corrupt. Opening must refuse
    // it, not cut it off like a torn tail.
    writeFile(path(u"bad.jsonl"_s), two + "{}\n");
    EXPECT_EQ(failureOf([&] { QuantFileJournal::open(path(u"bad.jsonl"_s)); }),
              u"FormatException: Corrupt committed transaction"_s);
}

// A batch is checked before storage is touched, so a refusal leaves neither a file nor a poisoned
// journal behind.
TEST_F(QuantFileJournalTest, RefusesBatchesItCannotWriteWithoutPoisoning)
{
    QuantFileJournal journal = QuantFileJournal::open(path());
    EXPECT_EQ(failureOf([&] { journal.append({}); }), u"Bad state: Journal is poisoned or empty"_s);
    EXPECT_EQ(failureOf([&] { journal.appendGroup({}); }), u"Bad state: Journal is poisoned or empty"_s);
    // One empty batch refuses the whole group; the good batch before it must not be written by
    // itself.
    EXPECT_EQ(failureOf([&] { journal.appendGroup({{object(u"{}"_s)}, {}}); }),
              u"Bad state: Journal is poisoned or empty"_s);
    EXPECT_EQ(failureOf([&] { journal.append({object(uR"({"x": 1.5})"_s)}); }),
              u"FormatException: Persistent values must be interoperable JSON without floats"_s);
    EXPECT_EQ(failureOf([&] { journal.append({object(uR"({"kind": "cash.initialized", "state": 5})"_s)}); }),
              u"FormatException: Invalid cash storage checkpoint"_s);
    // The text alone already has as many characters as a line may have bytes, so the keys and the
    // frame around it push the line over the limit.
    const JsonObject huge{{u"kind"_s, "note"}, {u"text"_s, QString(QuantJournalLine::kMaxBytes, u'x')}};
    EXPECT_EQ(failureOf([&] { journal.append({huge}); }),
              u"Invalid argument(s): Journal batch is longer than the longest journal line"_s);
    EXPECT_FALSE(journal.isPoisoned());
    // The fixture's marker for an absent file: neither opening the journal nor the refused appends
    // created it.
    EXPECT_EQ(fileBytes(path()), QByteArray("(missing)"));
    journal.append({object(uR"({"kind": "ok"})"_s)});
    EXPECT_EQ(QuantFileJournal::recover(fileBytes(path())).size(), 1);
}

// Fails the named step once the test arms it; every step otherwise goes to
// the disk. A failed write leaves half of its bytes behind, as a full disk
// would.
class FaultyStorage final : public QuantJournalStorage {
public:
    // The journal takes ownership of the storage, so the test keeps its own shared handles to arm
    // a fault and read the calls later.
    FaultyStorage(std::shared_ptr<QString> failAt, std::shared_ptr<QStringList> calls)
        : failAt_(std::move(failAt)), calls_(std::move(calls))
    {
    }

    void openForAppend(const QString &path) override
    {
        step(u"open"_s);
        disk_->openForAppend(path);
    }
    void write(QByteArrayView bytes) override
    {
        // Half the bytes go to disk first, then step throws, so the full write below is not
        // reached. That leaves the torn line which reopening has to cut.
        if (*failAt_ == u"write") {
            disk_->write(bytes.first(bytes.size() / 2));
            step(u"write"_s);
        }
        step(u"write"_s);
        disk_->write(bytes);
    }
    void flush() override
    {
        // The fault comes before the disk's flush but after write has handed over the whole line,
        // so the line can still be found on reopening.
        step(u"flush"_s);
        disk_->flush();
    }
    void close() override
    {
        calls_->append(u"close"_s);
        // Unlike the other steps, the real file is closed before the fault is thrown, so a failing
        // close leaves no open handle behind.
        disk_->close();
        if (*failAt_ == u"close")
            throw FileSystemException(u"Cannot close journal"_s, u"test"_s);
    }
    // Neither recorded nor able to fail on request, so a cut made while opening does not show up
    // in the list of calls.
    void truncate(const QString &path, qint64 length) override { disk_->truncate(path, length); }

private:
    void step(const QString &name)
    {
        // The name is recorded before the fault is checked, so a failed step also appears in the
        // list.
        calls_->append(name);
        if (*failAt_ == name)
            throw FileSystemException(u"Cannot "_s + name + u" journal"_s, u"test"_s);
    }

    std::shared_ptr<QString> failAt_;
    std::shared_ptr<QStringList> calls_;
    std::unique_ptr<QuantJournalStorage> disk_ = QuantJournalStorage::disk();
};

TEST_F(QuantFileJournalTest, AFailedStepPoisonsUntilTheJournalIsOpenedAgain)
{
    for (const QString &step : {u"open"_s, u"write"_s, u"flush"_s, u"close"_s}) {
        SCOPED_TRACE(step.toStdString());
        const QString file = path(step + u".jsonl"_s);
        auto failAt = std::make_shared<QString>();
        auto calls = std::make_shared<QStringList>();
        QuantFileJournal journal = QuantFileJournal::open(file, {}, std::make_unique<FaultyStorage>(failAt, calls));
        // Gives the journal two good batches first, so the checks below can tell unchanged
        // counters from those of a new journal.
        journal.appendGroup({{object(uR"({"kind": "a"})"_s)}, {object(uR"({"kind": "b"})"_s)}});
        EXPECT_EQ(*calls, (QStringList{u"open"_s, u"write"_s, u"flush"_s, u"close"_s}));
        const QString digest = journal.lastSha256();

        *failAt = step;
        calls->clear();
        EXPECT_EQ(failureOf([&] { journal.append({object(uR"({"kind": "c"})"_s)}); }),
                  u"FileSystemException: Cannot %1 journal, path = 'test'"_s.arg(step));
        EXPECT_TRUE(journal.isPoisoned());
        EXPECT_EQ(calls->last(), u"close"_s) << "the file is closed after a failed step";
        // The batch number and digest move only when an append succeeds, even if the failed line
        // did reach the disk whole.
        EXPECT_EQ(journal.lastBatchSeq(), 2);
        EXPECT_EQ(journal.lastSha256(), digest);
        failAt->clear();
        // The fault is gone by now, yet the append is still refused: poisoning belongs to this
        // journal object and does not wear off.
        EXPECT_EQ(failureOf([&] { journal.append({object(uR"({"kind": "d"})"_s)}); }),
                  u"Bad state: Journal is poisoned or empty"_s);

        // A line that reached the disk before the failure counts; half a line
        // is cut; the reopened journal writes again and scans clean.
        QuantFileJournal reopened = QuantFileJournal::open(file);
        // A failed open writes nothing and a failed write leaves half a line, so the 2 earlier
        // batches remain. Flush and close fail after the whole line is written, so it counts as
        // the third although append threw.
        const qint64 kept = (step == u"flush" || step == u"close") ? 3 : 2;
        EXPECT_EQ(reopened.lastBatchSeq(), kept);
        reopened.append({object(uR"({"kind": "e"})"_s)});
        EXPECT_EQ(QuantFileJournal::recover(fileBytes(file)).size(), kept + 1);
    }
}

TEST_F(QuantFileJournalTest, GroupAppendChainsItsLinesInOneWrite)
{
    auto failAt = std::make_shared<QString>();
    auto calls = std::make_shared<QStringList>();
    QuantFileJournal journal = QuantFileJournal::open(path(), {}, std::make_unique<FaultyStorage>(failAt, calls));
    journal.append({object(uR"({"kind": "single"})"_s)});
    // Forgets the calls of the single append, so that the list below belongs to the group alone.
    calls->clear();
    QList<QList<JsonObject>> group;
    for (int batch = 0; batch < 256; ++batch)
        group.append({object(uR"({"kind": "cash.note", "n": %1})"_s.arg(batch))});
    const QList<JsonObject> written = journal.appendGroup(group);
    // All 256 lines go out in one write and one flush; a cycle for each batch would repeat these
    // four names 256 times.
    EXPECT_EQ(*calls, (QStringList{u"open"_s, u"write"_s, u"flush"_s, u"close"_s}));
    EXPECT_EQ(journal.lastBatchSeq(), 257);
    QList<JsonObject> recovered = QuantFileJournal::recover(fileBytes(path()));
    ASSERT_EQ(recovered.size(), 257);
    // Removes the batch appended before the group. The rest must equal what appendGroup returned,
    // so its result is the payloads as they stand on disk, in order.
    recovered.removeFirst();
    EXPECT_EQ(recovered, written);
}

} // namespace
} // namespace tavrin::journaltest
