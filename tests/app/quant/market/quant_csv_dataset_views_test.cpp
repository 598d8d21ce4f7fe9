/*
 * Checks what the provider does around an import: summarising a file beforehand, cutting a range
 * out of a dataset, restoring a dataset from its stored text, and deriving the historical schema.
 * The range and restore tests start from the same three-bar import and compare ids, hashes and
 * canonical JSON with it. Refusals are compared as text through dataError, so both the error code
 * and the wording are fixed here.
 */
#include "app/quant/market/quant_csv_historical_data_provider.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "market_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace markettest;

TEST(QuantCsvInspectTest, SummarisesAFile)
{
    // The rows arrive as minutes 2, 0, 1, yet the summary runs from 00:00 to 00:03, so it cannot
    // rest on the first and last rows. The price 100.555 is off the fixture's 0.01 step but
    // passes, because inspection is given no specification to check it against.
    const JsonObject summary = provider().inspectCsv(csv({barLine(2), barLine(0), barLine(1, u"100.555"_s)}));
    EXPECT_EQ(quantCanonical(summary),
              uR"({"first_open":"2026-01-01T00:00:00.000Z","instrument_id":"BTC-USDT","last_close":"2026-01-01T00:03:00.000Z","row_count":3,"timeframe":"1m"})"_s);
}

TEST(QuantCsvInspectTest, RefusesWhatCannotBeImported)
{
    QString shortLine = barLine(1);
    // Chopping five characters removes ",true" and leaves nine of the ten columns.
    shortLine.chop(5);
    QString otherFrame = barLine(1);
    otherFrame.replace(u",1m,"_s, u",5m,"_s);
    QString unknownFrame = barLine(0);
    unknownFrame.replace(u",1m,"_s, u",2m,"_s);
    // Row numbers count the header as row 1, so the second bar line is row 3. The 2m file is
    // refused at row 2 although it holds a single bar, so an unsupported timeframe gets the same
    // error as a mixed file. The last file is one byte above the limit.
    const struct {
        QByteArray bytes;
        QString error;
    } cases[] = {
        {csv({}), u"DATA_CSV: CSV 表头不符合格式，或没有行情数据"_s},
        {QByteArray("a,b\n") + barLine(0).toUtf8(), u"DATA_CSV: CSV 表头不符合格式，或没有行情数据"_s},
        {csv({barLine(0), shortLine}), u"DATA_CSV: CSV 列数错误 (row 3)"_s},
        {csv({barLine(0), otherFrame}), u"DATA_BINDING: 一个文件只能包含同一产品和周期 (row 3)"_s},
        {csv({unknownFrame}), u"DATA_BINDING: 一个文件只能包含同一产品和周期 (row 2)"_s},
        {QByteArray(QuantCsvHistoricalDataProvider::kMaxCsvBytes + 1, 'a'), u"DATA_LIMIT: CSV 超过 64 MiB"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataError([&] { provider().inspectCsv(c.bytes); }).toStdString(), c.error.toStdString());
    // Bad UTF-8 and an impossible time are not reported as QuantDataError here, so dataError would
    // not catch them.
    EXPECT_THROW(provider().inspectCsv("\xFF"), FormatException);
    QString badTime = barLine(0);
    badTime.replace(u"00:00:00Z"_s, u"00:00:60Z"_s);
    EXPECT_THROW(provider().inspectCsv(csv({badTime})), QuantContractViolation);
}

// Each call imports afresh, so no test can affect the dataset of another.
QuantDatasetSnapshot threeBarDataset()
{
    return provider().importCsv(threeBars(), specification());
}

// The warm-up count is a JsonValue so that a test can also pass a wrong type, such as the string
// "1".
JsonObject range(const char *start, const char *end, JsonValue warmup)
{
    return JsonObject{{u"start"_s, start}, {u"end"_s, end}, {u"warmup_bars"_s, std::move(warmup)}};
}

TEST(QuantCsvRangeTest, CutsANewDatasetWithWarmupBars)
{
    const QuantDatasetSnapshot whole = threeBarDataset();
    // One warm-up bar before 00:01 reaches back to 00:00, and the end at 00:02 leaves out the
    // third bar. That makes two bars, the first marked as warm-up. The cut's session shrinks to
    // 00:00 to 00:02, while its performance start is the requested 00:01.
    const QuantDatasetSnapshot cut =
        provider().selectRange(whole, range("2026-01-01T00:01:00Z", "2026-01-01T00:02:00Z", 1));
    ASSERT_EQ(cut.bars().size(), 2);
    EXPECT_NE(cut.id(), whole.id());
    EXPECT_EQ(cut.barAt(0).value(u"is_warmup"), JsonValue(true));
    EXPECT_EQ(cut.barAt(1).value(u"is_warmup"), JsonValue(false));
    const JsonObject spec = cut.specification();
    EXPECT_EQ(spec.value(u"performance_start").toString(), u"2026-01-01T00:01:00.000Z"_s);
    EXPECT_EQ(quantCanonical(spec.value(u"sessions")),
              uR"([{"close":"2026-01-01T00:02:00.000Z","open":"2026-01-01T00:00:00.000Z"}])"_s);
    // A cut keeps the acquisition time of the dataset it came from.
    EXPECT_EQ(spec.value(u"acquired_at"), specification().value(u"acquired_at"));

    // Selecting the full span with no warm-up must give the same bar content. The end is written
    // with milliseconds to show that the timestamp form does not matter.
    const QuantDatasetSnapshot all =
        provider().selectRange(whole, range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00.000Z", 0));
    EXPECT_EQ(all.dataset().value(u"content_sha256"), whole.dataset().value(u"content_sha256"));
}

TEST(QuantCsvRangeTest, RefusesRangesOffTheBars)
{
    const QuantDatasetSnapshot whole = threeBarDataset();
    JsonObject extra = range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z", 0);
    extra.insert(u"note"_s, 1);
    // Expected when a field is added, when fields are left out, or when the range is not an
    // object.
    const QString fields = u"DATA_RANGE: 回测范围字段无效"_s;
    // Expected for a start after the end, and for a warm-up count that is below 0, above 10000 or
    // not a number.
    const QString invalid = u"DATA_RANGE: 请选择有效 UTC 范围及 0–10000 根预热"_s;
    // Expected for well-formed ranges that the bars cannot meet: a warm-up bar before the first
    // bar, a start at 00:00:30 inside a bar, or an end at 00:04 after the last close. A warm-up of
    // 10000 lands here and 10001 does not, which pins the upper limit as inclusive.
    const QString bounds = u"DATA_RANGE: 范围必须落在已有 K 线边界，且开始时间前须有足够预热行情"_s;
    const struct {
        JsonValue range;
        QString error;
    } cases[] = {
        {extra, fields},
        {JsonObject{{u"start"_s, "2026-01-01T00:00:00Z"}}, fields},
        {JsonValue(u"2026"_s), fields},
        {range("2026-01-01T00:02:00Z", "2026-01-01T00:01:00Z", 0), invalid},
        {range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z", -1), invalid},
        {range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z", 10001), invalid},
        {range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z", u"1"_s), invalid},
        {range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z", 1), bounds},
        {range("2026-01-01T00:00:30Z", "2026-01-01T00:03:00Z", 0), bounds},
        {range("2026-01-01T00:02:00Z", "2026-01-01T00:04:00Z", 0), bounds},
        {range("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z", 10000), bounds},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataError([&] { provider().selectRange(whole, c.range); }).toStdString(), c.error.toStdString())
            << quantCanonical(c.range).toStdString();
}

TEST(QuantCsvRestoreTest, VerifiesAStoredDocument)
{
    const QuantDatasetSnapshot original = threeBarDataset();
    const QuantDatasetSnapshot restored = provider().restore(original.stored());
    EXPECT_EQ(restored.stored(), original.stored());
    EXPECT_EQ(restored.storedSha256(), original.storedSha256());

    // Only the bars change; source_base64 still holds the original CSV with a close of 100.50. The
    // text is canonical and well formed, so the difference shows only against the source.
    JsonObject edited = original.toJson();
    JsonArray bars = edited.value(u"bars").asArray();
    JsonObject bar = bars.at(0).asObject();
    bar.insert(u"close"_s, u"101.00"_s);
    bars.replace(0, bar);
    edited.insert(u"bars"_s, bars);
    JsonObject badBase64 = original.toJson();
    badBase64.insert(u"source_base64"_s, u"!!!"_s);
    JsonObject badSource = original.toJson();
    // This is valid base64 of a CSV with a wrong header. It gets past the decoding step and must
    // report the import's own DATA_CSV error instead of the DATA_SNAPSHOT one.
    badSource.insert(u"source_base64"_s, QString::fromLatin1(QByteArray("a,b\n").toBase64()));
    JsonObject noSpec = original.toJson();
    noSpec.remove(u"specification");
    // Chopping one character removes the closing brace, so the text no longer parses, while "[]"
    // parses but is not an object.
    const struct {
        QString text;
        const char *error;
    } cases[] = {
        {quantCanonical(edited), "DATA_SNAPSHOT: Stored snapshot differs from its verified source"},
        {original.stored() + u" "_s, "ok"}, // white space around the document is allowed
        {original.stored().chopped(1), "DATA_SNAPSHOT: Invalid snapshot encoding or structure"},
        {u"[]"_s, "DATA_SNAPSHOT: Invalid snapshot encoding or structure"},
        {quantCanonical(badBase64), "DATA_SNAPSHOT: Invalid snapshot encoding or structure"},
        {quantCanonical(noSpec), "DATA_SNAPSHOT: Invalid snapshot encoding or structure"},
        {quantCanonical(badSource), "DATA_CSV: CSV header must match the versioned columns"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dataError([&] { provider().restore(c.text); }).toStdString(), c.error);
}

TEST(QuantCsvHistoricalSchemaTest, LeavesTheDocumentAlone)
{
    const JsonObject document{{u"$defs"_s, JsonObject{{u"Bar"_s, JsonObject{{u"type"_s, "object"}}}}}};
    const JsonObject schema = QuantCsvHistoricalDataProvider::historicalSchema(document);
    // Read after the call, so a change made to the argument itself would show here. The Instrument
    // definition may appear in the returned schema only.
    EXPECT_EQ(quantCanonical(document), uR"({"$defs":{"Bar":{"type":"object"}}})"_s);
    EXPECT_EQ(schema.value(u"$defs").asObject().value(u"Instrument").asObject().value(u"properties"),
              JsonValue(JsonObject{{u"instrument_id"_s,
                                    JsonObject{{u"type"_s, "string"},
                                               {u"pattern"_s, "^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$"}}}}));
}

} // namespace
} // namespace tavrin
