/*
 * Checks importCsv from bytes and specification to snapshot: the stored document, its hashes and
 * identity, warm-up marks, and the error for each kind of refused input. Most tests take the
 * fixture's valid CSV and specification and alter one of them through the helpers below, so the
 * result can be laid to that change. Refusals are compared as full text, including the row number
 * where there is one. The tables also fix which check answers first when an input breaks several
 * rules.
 */
#include "app/quant/market/quant_csv_historical_data_provider.h"

#include "app/quant/market/quant_dataset_identity.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "market_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace markettest;

// Gives "ok" when the import succeeds, so one table can hold accepted and refused inputs.
QString importError(const QByteArray &bytes, const JsonValue &spec = specification())
{
    return dataError([&] { provider().importCsv(bytes, spec); });
}

// Takes the specification by value and returns the changed copy. An existing key is replaced and a
// new one added, which is how an unknown field gets in.
JsonObject withKey(JsonObject spec, const QString &key, JsonValue value)
{
    spec.insert(key, std::move(value));
    return spec;
}

JsonObject withInstrument(const QString &key, JsonValue value)
{
    // asObject() is changed as a separate object here, so the edited instrument has to be put back
    // into the specification.
    JsonObject instrument = specification().value(u"instrument").asObject();
    instrument.insert(key, std::move(value));
    return withKey(specification(), u"instrument"_s, instrument);
}

TEST(QuantCsvImportTest, BuildsTheStoredDocument)
{
    const QuantDatasetSnapshot snapshot = provider().importCsv(threeBars(), specification());
    const JsonObject stored = snapshot.toJson();
    EXPECT_EQ(stored.value(u"format").toString(), u"tavrin.quant.csv-dataset/1"_s);
    EXPECT_EQ(stored.value(u"source_base64").toString(), QString::fromLatin1(threeBars().toBase64()));
    EXPECT_EQ(stored.value(u"source_sha256").toString(), quantSha256(threeBars()));
    EXPECT_EQ(stored.value(u"duplicate_rows"), JsonValue(0));
    // The stored text is the canonical form of the document, and its hash is taken over the UTF-8
    // bytes of that text. Another key order or spacing would change the hash.
    EXPECT_EQ(snapshot.stored(), quantCanonical(stored));
    EXPECT_EQ(snapshot.storedSha256(), quantSha256(snapshot.stored().toUtf8()));

    const JsonObject dataset = snapshot.dataset();
    EXPECT_TRUE(QuantDatasetIdentity::isDatasetId(snapshot.id()));
    EXPECT_EQ(dataset.value(u"bar_count"), JsonValue(3));
    EXPECT_EQ(dataset.value(u"first_open").toString(), u"2026-01-01T00:00:00.000Z"_s);
    EXPECT_EQ(dataset.value(u"last_close").toString(), u"2026-01-01T00:03:00.000Z"_s);
    // The content hash covers the bars alone, so datasets from different files can share it.
    EXPECT_EQ(dataset.value(u"content_sha256").toString(), quantDigest(stored.value(u"bars")));
    // The specification keeps its timestamps as given, such as 00:03:00Z, while bar and dataset
    // times are rewritten with milliseconds, as in 00:03:00.000Z.
    EXPECT_EQ(quantCanonical(snapshot.specification()), quantCanonical(specification()));

    ASSERT_EQ(snapshot.bars().size(), 3);
    const JsonObject bar = snapshot.barAt(1);
    EXPECT_EQ(bar.value(u"open_time").toString(), u"2026-01-01T00:01:00.000Z"_s);
    EXPECT_EQ(bar.value(u"open").toString(), u"100.50"_s); // prices unchanged
    EXPECT_EQ(bar.value(u"volume").toString(), u"2.5"_s);
    EXPECT_EQ(bar.value(u"is_warmup"), JsonValue(false));
}

TEST(QuantCsvImportTest, BarAtOutsideTheBarsIsARangeError)
{
    const QuantDatasetSnapshot snapshot = provider().importCsv(threeBars(), specification());
    // With three bars the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(snapshot.barAt(3), ArgumentError);
    EXPECT_THROW(snapshot.barAt(-1), ArgumentError);
    // Changing the returned bar must not reach the snapshot, whose hashes describe the bars as
    // imported.
    JsonObject copy = snapshot.barAt(0);
    copy.insert(u"open"_s, u"1"_s);
    EXPECT_EQ(snapshot.barAt(0).value(u"open").toString(), u"100.50"_s);
    EXPECT_EQ(snapshot.bars().size(), 3);
}

TEST(QuantCsvImportTest, IdentityIgnoresAcquisitionTimeOnly)
{
    const QuantDatasetSnapshot first = provider().importCsv(threeBars(), specification());
    const QuantDatasetSnapshot later = provider().importCsv(
        threeBars(), withKey(specification(), u"acquired_at"_s, JsonValue(u"2026-02-01T00:00:00Z"_s)));
    // The acquisition time is part of the stored document but not of the dataset id. Importing the
    // same data later therefore gives the same id with another stored text and hash.
    EXPECT_EQ(later.id(), first.id());
    EXPECT_NE(later.stored(), first.stored());
    EXPECT_NE(later.storedSha256(), first.storedSha256());

    // A repeated record and unordered, CRLF-ended records give the same bars.
    const QByteArray repeated = csv({barLine(2), barLine(0), barLine(1), barLine(0)});
    // Four records hold minute 0 twice with equal values. One is counted as a duplicate, and the
    // other three are put in order, so the bars match the first import.
    const QuantDatasetSnapshot again = provider().importCsv(repeated, specification());
    EXPECT_EQ(again.toJson().value(u"duplicate_rows"), JsonValue(1));
    EXPECT_EQ(again.dataset().value(u"content_sha256"), first.dataset().value(u"content_sha256"));
    EXPECT_NE(again.toJson().value(u"source_sha256"), first.toJson().value(u"source_sha256"));
    // Equal bars are not enough for an equal id: the source bytes differ here, and the id differs
    // with them.
    EXPECT_NE(again.id(), first.id());

    QByteArray mixed = threeBars();
    // Only the header's line end becomes CRLF, so the file mixes both kinds and must still read
    // the same.
    mixed.replace(mixed.indexOf('\n'), 1, "\r\n");
    EXPECT_EQ(provider().importCsv(mixed, specification()).dataset().value(u"content_sha256"),
              first.dataset().value(u"content_sha256"));
}

TEST(QuantCsvImportTest, MarksWarmupBarsAndTakesAnyTimestampForm)
{
    // A bar is warm-up when it opens before the performance start. With a start at 00:02 the bars
    // of 00:00 and 00:01 are marked and the bar of 00:02 is not, so a bar opening exactly at the
    // start counts as performance.
    const struct {
        const char *performanceStart;
        std::vector<bool> warmup;
    } cases[] = {
        {"2026-01-01T00:00:00Z", {false, false, false}},
        {"2026-01-01T00:01:00Z", {true, false, false}},
        {"2026-01-01T00:02:00.000Z", {true, true, false}},
    };
    for (const auto &c : cases) {
        const QuantDatasetSnapshot snapshot = provider().importCsv(
            threeBars(), withKey(specification(), u"performance_start"_s, JsonValue(c.performanceStart)));
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(snapshot.barAt(i).value(u"is_warmup"), JsonValue(bool(c.warmup[i]))) << c.performanceStart;
    }
    QByteArray fractional = threeBars();
    // The text occurs twice, as the close of the first bar and the open of the second. Both must
    // be read as the same instant as the short form and written back with three decimals.
    fractional.replace("00:01:00Z", "00:01:00.000000Z");
    EXPECT_EQ(provider().importCsv(fractional, specification()).barAt(1).value(u"open_time").toString(),
              u"2026-01-01T00:01:00.000Z"_s);
}

TEST(QuantCsvImportTest, RefusesBadBytesAndRecords)
{
    QByteArray badUtf8 = threeBars();
    // 0xC3 begins a two-byte UTF-8 sequence, so at the end of the file it is incomplete.
    badUtf8.append('\xC3');
    QByteArray headerBlank = threeBars();
    // A trailing blank or one capital letter is enough to refuse the header, as names are compared
    // exactly.
    headerBlank.replace("is_closed", "is_closed ");
    QByteArray headerCase = threeBars();
    headerCase.replace("instrument_id", "Instrument_id");
    QString shortLine = barLine(1);
    // Without its last five characters, ",true", the record has nine columns in place of ten.
    shortLine.chop(5);
    QString upperClosed = barLine(1);
    // The closed flag has to be the lower-case word; "TRUE" counts as not closed.
    upperClosed.replace(u"true"_s, u"TRUE"_s);
    // The header is row 1. Several cases also lack bars of the session, yet the error names the
    // bad row, so records are checked before gaps. A bar at minute 3 opens at the session's close
    // and is outside it. The same minute at 100.50 and 100.51 is a conflict, where an equal repeat
    // would be a duplicate. A price of 100.505 lies between two 0.01 steps. Decimal128 holds 34
    // significant digits, which parts the two long prices at the end.
    const struct {
        QByteArray bytes;
        const char *error;
    } cases[] = {
        {badUtf8, "DATA_CSV: CSV must be valid UTF-8"},
        {"\xED\xA0\x80", "DATA_CSV: CSV must be valid UTF-8"}, // an encoded surrogate
        {QByteArray(), "DATA_CSV: CSV header must match the versioned columns"},
        {headerBlank, "DATA_CSV: CSV header must match the versioned columns"},
        {headerCase, "DATA_CSV: CSV header must match the versioned columns"},
        {csv({}), "DATA_GAP: Missing expected bar at 2026-01-01T00:00:00.000Z"},
        {csv({barLine(0), barLine(2)}), "DATA_GAP: Missing expected bar at 2026-01-01T00:01:00.000Z"},
        {csv({barLine(0), shortLine}), "DATA_CSV: Incorrect column count (row 3)"},
        {csv({barLine(0), upperClosed}), "DATA_NOT_CLOSED: Only explicit closed bars are accepted (row 3)"},
        {csv({barLine(0), barLine(1, u"-1"_s)}), "DATA_BAR: Invalid positive OHLC range (row 3)"},
        {csv({barLine(0), barLine(1, u"1e3"_s)}), "DATA_BAR: Invalid string (row 3)"},
        {csv({u"BTC-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,99,100,100,1,true"_s}),
         "DATA_BAR: Invalid positive OHLC range (row 2)"},
        {csv({u"ETH-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,100,100,100,1,true"_s}),
         "DATA_BINDING: Product or timeframe differs from import binding (row 2)"},
        {csv({u"BTC-USDT,5m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,100,100,100,1,true"_s}),
         "DATA_BINDING: Product or timeframe differs from import binding (row 2)"},
        {csv({u"BTC-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:02:00Z,100,100,100,100,1,true"_s}),
         "DATA_INTERVAL: Bar lies outside declared sessions or has incorrect duration (row 2)"},
        {csv({barLine(0), barLine(1), barLine(2), barLine(3)}),
         "DATA_INTERVAL: Bar lies outside declared sessions or has incorrect duration (row 5)"},
        {csv({u"BTC-USDT,1m,2026-01-01T00:00:00,2026-01-01T00:01:00,100,100,100,100,1,true"_s}),
         "DATA_BAR: Invalid calendar timestamp (row 2)"},
        {csv({barLine(0), barLine(1, u"100.505"_s)}),
         "DATA_PRICE_STEP: Price is not aligned to the declared product step (row 3)"},
        {csv({barLine(0), barLine(0, u"100.51"_s)}), "DATA_CONFLICT: Conflicting duplicate bar (row 3)"},
        {csv({barLine(0), barLine(1, u"99999999999999999999999999999999.01"_s), barLine(2)}), "ok"},
        {csv({barLine(0), barLine(1, u"99999999999999999999999999999999999999999.01"_s), barLine(2)}),
         "DATA_BAR: Decimal exceeds decimal128 domain (row 3)"},
    };
    // The start of the input is printed on failure, cut to 200 bytes to keep the message short.
    for (const auto &c : cases)
        EXPECT_EQ(importError(c.bytes).toStdString(), c.error) << c.bytes.left(200).toStdString();
}

TEST(QuantCsvImportTest, ChecksTheByteBound)
{
    QByteArray padded = threeBars();
    // Padding inside a quoted field is not possible within the field
    // bound, so the file is padded with a tail that fails only later.
    padded.append(QByteArray(QuantCsvHistoricalDataProvider::kMaxCsvBytes - padded.size(), '\n'));
    // At exactly kMaxCsvBytes the byte check lets the file through and the row limit stops it.
    EXPECT_EQ(importError(padded), u"DATA_LIMIT: Too many CSV rows"_s);
    // One more byte changes the error, which shows that the byte limit is inclusive and is checked
    // before the rows.
    padded.append('\n');
    EXPECT_EQ(importError(padded), u"DATA_LIMIT: CSV exceeds byte bounds"_s);
}

TEST(QuantCsvImportTest, StepMultiplesFollowThePriceStep)
{
    // The price must be a whole multiple of the step: 100.50 is 10050 steps of 0.01 but 502.5
    // steps of 0.2, and 100 is 200 steps of 0.5. A step of 0 is refused as a specification error
    // with no row, since no price could be a multiple of it.
    const struct {
        const char *step;
        const char16_t *price;
        const char *result;
    } cases[] = {
        {"0.01", u"100.50", "ok"},
        {"0.2", u"100.50", "DATA_PRICE_STEP: Price is not aligned to the declared product step (row 2)"},
        {"0.5", u"100", "ok"},
        {"0", u"100", "DATA_SPEC: Steps must be positive"},
    };
    for (const auto &c : cases) {
        // All three bars are given so that an aligned price ends in "ok" and not in a gap error.
        const QByteArray bytes = csv({barLine(0, QString::fromUtf16(c.price)), barLine(1, QString::fromUtf16(c.price)),
                                      barLine(2, QString::fromUtf16(c.price))});
        EXPECT_EQ(importError(bytes, withInstrument(u"price_step"_s, JsonValue(c.step))), QString::fromUtf8(c.result))
            << c.step;
    }
}

TEST(QuantCsvImportTest, RefusesBadSpecifications)
{
    JsonObject withoutAcquired = specification();
    withoutAcquired.remove(u"acquired_at");
    JsonObject sessionExtra = session("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z");
    // Session objects are held to an exact set of fields too, so one extra key is refused.
    sessionExtra.insert(u"note"_s, u"x"_s);
    // Expected when the types are right but a value is not supported. A source of blanks only
    // counts as unspecified, and one of 513 characters is too long.
    const QString unsupported = u"DATA_SPEC: Unsupported or unspecified source, units, calendar or adjustment"_s;
    // Expected for an overlap between 00:01 and 00:02, for a session whose close comes before its
    // open, and for edges off the minute. The session from 00:00:30 to 00:03:30 lasts exactly
    // three minutes, so a whole number of bars is not enough: the edges themselves must lie on the
    // timeframe's grid.
    const QString unaligned = u"DATA_SPEC: Sessions must be sorted, non-overlapping and aligned"_s;
    // The data ends at 00:03:00, so acquisition at 00:02:59 is one second too early, while the
    // fixture's own 00:03:00 is accepted. A performance start at 00:00:30 falls inside a bar, and
    // 00:03:00 is the last close, where no bar opens.
    const QString acquisition = u"DATA_SPEC: Acquisition precedes data or performance start is not a bar open"_s;
    // The CSV stays valid throughout, so each error comes from the specification. The number 1.0
    // is refused for its written form, before its value is compared with the supported version 1.
    // 30 February has the right shape but is no calendar date. The session from 1 January to 1
    // July covers 181 days, or 260640 one-minute bars, and is refused for that count, not reported
    // as a gap.
    const struct {
        JsonValue spec;
        QString error;
    } cases[] = {
        {withKey(specification(), u"extra"_s, 1), u"DATA_SPEC: Unknown or missing specification fields"_s},
        {withoutAcquired, u"DATA_SPEC: Unknown or missing specification fields"_s},
        {withKey(specification(), u"calendar_version"_s, *JsonNumber::fromText(QStringView(u"1.0"))),
         u"DATA_SPEC: Specification must use interoperable JSON types"_s},
        {withKey(specification(), u"calendar_version"_s, 2), unsupported},
        {withKey(specification(), u"timeframe"_s, u"2m"_s), unsupported},
        {withKey(specification(), u"source"_s, u"   "_s), unsupported},
        {withKey(specification(), u"source"_s, QString(513, QLatin1Char('s'))), unsupported},
        {withKey(specification(), u"adjustment"_s, u"split-adjusted"_s), unsupported},
        {withInstrument(u"timezone"_s, u"Asia/Shanghai"_s), unsupported},
        {withKey(specification(), u"source"_s, 5), u"DATA_SPEC: Invalid specification types"_s},
        {withKey(specification(), u"instrument"_s, u"BTC"_s), u"DATA_SPEC: Invalid specification types"_s},
        {JsonValue(JsonArray{}), u"DATA_SPEC: Invalid specification types"_s},
        {withKey(specification(), u"sessions"_s, JsonArray{1}), u"DATA_SPEC: Invalid specification types"_s},
        {withInstrument(u"instrument_id"_s, u"-BTC"_s), u"DATA_SPEC: Invalid string"_s},
        {withKey(specification(), u"acquired_at"_s, u"2026-02-30T00:00:00Z"_s),
         u"DATA_SPEC: Invalid calendar timestamp"_s},
        {withKey(specification(), u"sessions"_s, JsonArray{}), u"DATA_SPEC: Explicit sessions are required"_s},
        {withKey(specification(), u"sessions"_s, JsonArray{sessionExtra}),
         u"DATA_SPEC: Unknown or missing specification fields"_s},
        {withKey(specification(), u"sessions"_s,
                 JsonArray{session("2026-01-01T00:00:00Z", "2026-01-01T00:02:00Z"),
                           session("2026-01-01T00:01:00Z", "2026-01-01T00:03:00Z")}),
         unaligned},
        {withKey(specification(), u"sessions"_s, JsonArray{session("2026-01-01T00:00:30Z", "2026-01-01T00:03:30Z")}),
         unaligned},
        {withKey(specification(), u"sessions"_s, JsonArray{session("2026-01-01T00:00:00Z", "2026-01-01T00:02:30Z")}),
         unaligned},
        {withKey(specification(), u"sessions"_s, JsonArray{session("2026-01-01T00:03:00Z", "2026-01-01T00:00:00Z")}),
         unaligned},
        {withKey(specification(), u"sessions"_s, JsonArray{session("2026-01-01T00:00:00Z", "2026-07-01T00:00:00Z")}),
         u"DATA_LIMIT: Too many expected bars"_s},
        {withKey(specification(), u"acquired_at"_s, u"2026-01-01T00:02:59Z"_s), acquisition},
        {withKey(specification(), u"performance_start"_s, u"2026-01-01T00:00:30Z"_s), acquisition},
        {withKey(specification(), u"performance_start"_s, u"2026-01-01T00:03:00Z"_s), acquisition},
    };
    // The specification is printed with a failing case, cut to 300 characters, because the CSV is
    // the same for all of them.
    for (const auto &c : cases)
        EXPECT_EQ(importError(threeBars(), c.spec).toStdString(), c.error.toStdString()) << quantCanonical(c.spec).left(300).toStdString();
}

TEST(QuantCsvImportTest, AcceptsTouchingSessions)
{
    // The first session closes at 00:01, just where the second opens. Sharing that instant is not
    // an overlap, so one bar falls in the first session and two in the second.
    const JsonObject spec = withKey(specification(), u"sessions"_s,
                                    JsonArray{session("2026-01-01T00:00:00Z", "2026-01-01T00:01:00Z"),
                                              session("2026-01-01T00:01:00Z", "2026-01-01T00:03:00Z")});
    EXPECT_EQ(provider().importCsv(threeBars(), spec).bars().size(), 3);
}

} // namespace
} // namespace tavrin
