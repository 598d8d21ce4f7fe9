/*
 * Tests how QuantApplicationIndex folds records of a kind and a value into its collections, and
 * how previewDelta expresses the change from a stored run to a preview. Expected values are
 * compared as canonical JSON, so member order in the test texts doesn't matter. The cases run from
 * fixed folds and deltas, through refused records and independent copies, to a random round trip
 * in which a computed delta is applied back to the run it was computed from.
 */
#include "dataset_store_fixture.h"

#include "app/quant/adapters/quant_application_index.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using storetest::failureOf;

JsonObject json(const QString &text)
{
    return decodeQuantJson(text).asObject();
}

JsonObject record(const QString &kind, const QString &value)
{
    return JsonObject{{u"kind"_s, kind}, {u"value"_s, json(value)}};
}

// The whole index as one text: what a failed record must leave alone.
QString dump(const QuantApplicationIndex &index)
{
    QStringList parts;
    // Entries are written in collection order and each collection is closed by a bar, even when
    // empty. A reordered entry, or one that landed in the wrong collection, therefore changes the
    // text too.
    for (const QuantIndexCollection *collection : {&index.strategies(), &index.accounts(), &index.runs()}) {
        for (const QuantIndexCollection::Entry &entry : collection->entries())
            parts.append(entry.key + u'=' + quantCanonical(entry.value));
        parts.append(u"|"_s);
    }
    // An index that has had no environment record reads "none" here.
    parts.append(index.environment() ? quantCanonical(*index.environment()) : u"none"_s);
    return parts.join(u' ');
}

// Returns the keys in the collection's own order, unsorted, so that tests can check positions.
QStringList keys(const QuantIndexCollection &collection)
{
    QStringList keys;
    for (const QuantIndexCollection::Entry &entry : collection.entries())
        keys.append(entry.key);
    return keys;
}

// The ids are applied in an order that isn't alphabetical, s:b before s:a and run:2:1 before
// run:1:1, so a sorted collection would fail. The second s:b record has to change the name to B2
// without moving the entry to the end. The environment is a single value, so the later record
// simply takes its place.
TEST(QuantApplicationIndexTest, FoldKeepsFirstAppliedOrderAndReplacesInPlace)
{
    QuantApplicationIndex index;
    index.apply(record(u"strategy"_s, uR"({"id": "s:b", "name": "B"})"_s));
    index.apply(record(u"strategy"_s, uR"({"id": "s:a", "name": "A"})"_s));
    index.apply(record(u"backtest.account"_s, uR"({"kind": "simulation", "id": "simulation:USDT"})"_s));
    index.apply(record(u"run"_s, uR"({"run_id": "run:2:1", "state": "CREATED", "messages": [], "output": ""})"_s));
    index.apply(record(u"run"_s, uR"({"run_id": "run:1:1", "state": "CREATED", "messages": [], "output": ""})"_s));
    index.apply(record(u"environment"_s, uR"({"kind": "bundled", "binding_id": "bundle:1"})"_s));
    index.apply(record(u"strategy"_s, uR"({"id": "s:b", "name": "B2"})"_s));
    index.apply(record(u"environment"_s, uR"({"kind": "development", "binding_id": "dev:1"})"_s));
    // A record of an unknown kind is passed over without an error, even though its numeric id
    // would be refused in a strategy.
    index.apply(record(u"unknown.kind"_s, uR"({"id": 5})"_s));

    EXPECT_EQ(keys(index.strategies()), (QStringList{u"s:b"_s, u"s:a"_s}));
    EXPECT_EQ(index.strategies().find(u"s:b"_s)->value(u"name").toString(), u"B2"_s);
    EXPECT_EQ(keys(index.runs()), (QStringList{u"run:2:1"_s, u"run:1:1"_s}));
    EXPECT_EQ(keys(index.accounts()), (QStringList{u"simulation:USDT"_s}));
    EXPECT_EQ(index.environment()->value(u"binding_id").toString(), u"dev:1"_s);

    // Resource and preview fields merge; a whole run record replaces them.
    index.apply(record(u"run.resource"_s, uR"({"run_id": "run:1:1", "pid": 4242})"_s));
    index.apply(record(u"run.preview"_s, uR"({"run_id": "run:1:1", "output": "hi"})"_s));
    // The merge keeps state and messages, which neither record mentions, while pid is added and
    // output goes from "" to "hi".
    EXPECT_EQ(quantCanonical(*index.runs().find(u"run:1:1"_s)),
              uR"({"messages":[],"output":"hi","pid":4242,"run_id":"run:1:1","state":"CREATED"})"_s);
    // This record has neither pid nor output, so both must be gone afterwards; a merge would have
    // kept them. The run still holds its second place.
    index.apply(record(u"run"_s, uR"({"run_id": "run:1:1", "state": "RUNNING", "messages": []})"_s));
    EXPECT_EQ(quantCanonical(*index.runs().find(u"run:1:1"_s)), uR"({"messages":[],"run_id":"run:1:1","state":"RUNNING"})"_s);
    EXPECT_EQ(keys(index.runs()), (QStringList{u"run:2:1"_s, u"run:1:1"_s}));
}

// Each case stores a run, asks for the delta to a preview and compares its canonical text, with
// "none" standing for no delta at all.
TEST(QuantApplicationIndexTest, PreviewDeltasFollowTheOverlapRule)
{
    struct Case {
        const char *name;
        QString stored;
        QString preview;
        QString delta; // canonical, or "none"
    };
    // For messages, the end of the stored list is matched with the start of the preview. Stored x,
    // a, b against a, b, c overlap in a, b: drop 1, append c. Stored a, b, c against b, x share b,
    // but no tail of the stored list starts the preview, so all 3 are dropped and both new ones
    // appended. An output that extends the stored text sends only the rest, "abc" to "abcdef"
    // giving "def"; any other change sends it whole. A null field equals an absent one.
    const QList<Case> cases = {
        {"window moved on", uR"({"messages": ["x", "a", "b"], "output": ""})"_s,
         uR"({"messages": ["a", "b", "c"]})"_s, uR"({"append_messages":["c"],"drop_messages":1,"run_id":"run:1:1"})"_s},
        {"overlap refused", uR"({"messages": ["a", "b", "c"], "output": ""})"_s, uR"({"messages": ["b", "x"]})"_s,
         uR"({"append_messages":["b","x"],"drop_messages":3,"run_id":"run:1:1"})"_s},
        {"emptied list", uR"({"messages": [{"n": 1}, {"n": 2}], "output": ""})"_s, uR"({"messages": []})"_s,
         uR"({"drop_messages":2,"run_id":"run:1:1"})"_s},
        {"messages equal by canonical text", uR"({"messages": [{"a": 1, "b": 2}], "output": ""})"_s,
         uR"({"messages": [{"b": 2, "a": 1}]})"_s, u"none"_s},
        {"appended only", uR"({"messages": ["a"], "output": ""})"_s, uR"({"messages": ["a", "b"]})"_s,
         uR"({"append_messages":["b"],"run_id":"run:1:1"})"_s},
        {"output extended", uR"({"messages": [], "output": "abc"})"_s, uR"({"output": "abcdef"})"_s,
         uR"({"append_output":"def","run_id":"run:1:1"})"_s},
        {"output replaced", uR"({"messages": [], "output": "abc"})"_s, uR"({"output": "xbc"})"_s,
         uR"({"output":"xbc","run_id":"run:1:1"})"_s},
        {"empty stored output begins every text", uR"({"messages": []})"_s, uR"({"output": "new"})"_s,
         uR"({"append_output":"new","run_id":"run:1:1"})"_s},
        {"other field", uR"({"messages": [], "output": "", "log_summary": {"dropped": 1}})"_s,
         uR"({"log_summary": {"dropped": 2}, "output": ""})"_s, uR"({"log_summary":{"dropped":2},"run_id":"run:1:1"})"_s},
        {"new field against an absent one", uR"({"messages": [], "output": ""})"_s, uR"({"log_summary": null})"_s,
         u"none"_s},
        {"equal in every field", uR"({"messages": ["a"], "output": "o", "log_summary": {}})"_s,
         uR"({"messages": ["a"], "output": "o", "log_summary": {}})"_s, u"none"_s},
    };
    for (const Case &c : cases) {
        QuantApplicationIndex index;
        JsonObject stored = json(c.stored);
        // The cases leave out the id; it is added to both sides because previewDelta finds the
        // stored run by it.
        stored.insert(u"run_id"_s, u"run:1:1"_s);
        index.apply(JsonObject{{u"kind"_s, "run"}, {u"value"_s, stored}});
        JsonObject preview = json(c.preview);
        preview.insert(u"run_id"_s, u"run:1:1"_s);
        const std::optional<JsonObject> delta = index.previewDelta(preview);
        EXPECT_EQ(delta ? quantCanonical(*delta) : u"none"_s, c.delta) << c.name;
    }
}

// Every refused record is checked twice: for the text of its failure, and for an index that reads
// exactly as it did before.
TEST(QuantApplicationIndexTest, AFailedRecordLeavesTheIndexAsItWas)
{
    QuantApplicationIndex index;
    index.apply(record(u"strategy"_s, uR"({"id": "s:1"})"_s));
    index.apply(record(u"run"_s, uR"({"run_id": "run:1:1", "messages": ["a", "b"], "output": "o"})"_s));
    // A run whose messages are no list is accepted as a whole record; only a later delta on it is
    // refused.
    index.apply(record(u"run"_s, uR"({"run_id": "run:2:1", "messages": "not a list"})"_s));
    // All cases compare with this one snapshot, so it must be taken after the three valid records
    // and before the first refused one.
    const QString before = dump(index);
    const QString invalidRecord = u"FormatException: Invalid index record"_s;
    const QString invalidDelta = u"FormatException: Invalid preview delta"_s;
    struct Case {
        QString kind;
        QString value;
        QString expected;
    };
    // The first six fail on the id: it has the wrong type, is absent or null, or names a run that
    // isn't stored. The last four name a stored run and fail on the delta itself. Dropping 3 of 2
    // messages also brings an output, which must not remain applied after the refusal. The delta
    // for run:2:1 touches only output, yet is refused because the stored messages are no list.
    const QList<Case> cases = {
        {u"strategy"_s, uR"({"id": 7})"_s, invalidRecord},
        {u"backtest.account"_s, uR"({"name": "no id"})"_s, invalidRecord},
        {u"run"_s, uR"({"run_id": null})"_s, invalidRecord},
        {u"run.preview"_s, uR"({"run_id": "run:9:9", "output": "x"})"_s, invalidRecord},
        {u"run.resource"_s, uR"({"run_id": "run:9:9", "pid": 3})"_s, invalidRecord},
        {u"run.preview.delta"_s, uR"({"run_id": "run:9:9"})"_s, invalidRecord},
        {u"run.preview.delta"_s, uR"({"run_id": "run:1:1", "drop_messages": 3, "output": "lost"})"_s, invalidDelta},
        {u"run.preview.delta"_s, uR"({"run_id": "run:1:1", "drop_messages": -1})"_s, invalidDelta},
        {u"run.preview.delta"_s, uR"({"run_id": "run:1:1", "drop_messages": "1"})"_s, invalidDelta},
        {u"run.preview.delta"_s, uR"({"run_id": "run:2:1", "append_output": "x"})"_s, invalidDelta},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(failureOf([&] { index.apply(record(c.kind, c.value)); }), c.expected) << c.value.toStdString();
        EXPECT_EQ(dump(index), before) << c.value.toStdString();
    }
    // Built by hand because record() turns its text into an object, and this value has to be a
    // plain number.
    EXPECT_EQ(failureOf([&] { index.apply(JsonObject{{u"kind"_s, "environment"}, {u"value"_s, 1}}); }), invalidRecord);
    // An unknown run is an error here, not an empty result that could be mistaken for "nothing
    // changed".
    EXPECT_EQ(failureOf([&] { (void)index.previewDelta(json(uR"({"run_id": "run:9:9"})"_s)); }), invalidRecord);
    // A delta that drops the whole list empties it before appending.
    index.apply(record(u"run.preview.delta"_s, uR"({"run_id": "run:1:1", "drop_messages": 2, "append_messages": ["c"]})"_s));
    // Dropping 2 of 2 is the largest drop allowed, where 3 was refused above.
    EXPECT_EQ(quantCanonical(index.runs().find(u"run:1:1"_s)->value(u"messages")), uR"(["c"])"_s);
}

// The copy changes a run that both indexes hold and also gains a strategy, so shared state would
// show up in either place.
TEST(QuantApplicationIndexTest, ATrialOnACopyLeavesTheOriginalUntouched)
{
    QuantApplicationIndex index;
    index.apply(record(u"run"_s, uR"({"run_id": "run:1:1", "messages": [], "output": ""})"_s));
    const QString before = dump(index);
    QuantApplicationIndex trial = index;
    trial.apply(record(u"run.preview.delta"_s, uR"({"run_id": "run:1:1", "append_output": "x"})"_s));
    trial.apply(record(u"strategy"_s, uR"({"id": "s:1"})"_s));
    EXPECT_EQ(dump(index), before);
    // Without this check the test would also pass if the trial records had no effect.
    EXPECT_NE(dump(trial), before);
}

// Random stored runs and previews: the delta applied to the stored run
// gives every field of the preview.
TEST(QuantApplicationIndexTest, AppliedDeltaGivesThePreviewsFields)
{
    // The seed differs from run to run. The trace prints it with a failure, so that the same
    // sequence can be produced again by fixing the seed.
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    auto messages = [&random] {
        JsonArray list;
        // Gives 0 to 5 messages, so empty lists occur as well.
        const int count = random.bounded(6);
        for (int i = 0; i < count; ++i) {
            // Few distinct messages, so that overlaps and repeats are common.
            if (random.bounded(2) == 0)
                list.append(QString(QChar(u'a' + random.bounded(4))));
            else
                list.append(JsonObject{{u"level"_s, "info"}, {u"n"_s, random.bounded(3)}});
        }
        return list;
    };
    auto text = [&random] {
        // The pieces include prefixes of one another: "ab" to "abc" can be appended, "abc" to "ab"
        // has to be replaced. The empty text is a prefix of all of them, and one piece lies
        // outside ASCII.
        static const QStringList pieces{u""_s, u"ab"_s, u"abc"_s, u"b"_s, u"交易"_s};
        return pieces.at(random.bounded(pieces.size()));
    };
    for (int round = 0; round < 2000; ++round) {
        // Runs are created with messages and output.
        JsonObject stored{{u"run_id"_s, "run:1:1"}, {u"state"_s, "RUNNING"}, {u"messages"_s, messages()},
                          {u"output"_s, text()}};
        if (random.bounded(2) == 0)
            stored.insert(u"log_summary"_s, JsonObject{{u"dropped"_s, random.bounded(3)}});
        // Each field below is optional, so a preview may carry nothing but the run id.
        JsonObject preview{{u"run_id"_s, "run:1:1"}};
        if (random.bounded(4) != 0)
            preview.insert(u"messages"_s, messages());
        if (random.bounded(4) != 0)
            preview.insert(u"output"_s, text());
        if (random.bounded(2) == 0)
            preview.insert(u"log_summary"_s, JsonObject{{u"dropped"_s, random.bounded(3)}});

        QuantApplicationIndex index;
        index.apply(JsonObject{{u"kind"_s, "run"}, {u"value"_s, stored}});
        // No delta means that the stored run should already match the preview, so the checks below
        // run in either case.
        if (const std::optional<JsonObject> delta = index.previewDelta(preview))
            index.apply(JsonObject{{u"kind"_s, "run.preview.delta"}, {u"value"_s, *delta}});
        const JsonObject &run = *index.runs().find(u"run:1:1"_s);
        // Only the preview's own fields are compared; a field it leaves out may keep any stored
        // value. The first mismatch ends the test and prints both inputs.
        for (const JsonMember &field : preview) {
            ASSERT_EQ(quantCanonical(run.value(field.key)), quantCanonical(field.value))
                << "round " << round << " field " << field.key.toStdString() << "\nstored "
                << quantCanonical(stored).toStdString() << "\npreview " << quantCanonical(preview).toStdString();
        }
        // No preview carries state, so a delta that replaced the run instead of merging into it
        // would fail here.
        EXPECT_EQ(run.value(u"state"), JsonValue("RUNNING"));
    }
}

} // namespace
} // namespace tavrin
