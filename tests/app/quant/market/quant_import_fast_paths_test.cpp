/*
 * Runs the fast routines of the CSV import and the general code on the same inputs and demands the
 * same result. The first tests take the pieces alone: Base64, canonical bar text, timestamp and
 * decimal checks, the CSV reader and the UTF-8 check. The later ones send whole files through two
 * providers, one with a schema the shortcut does not recognise, and compare stored bytes and error
 * texts. Where a shortcut may decline an input, declining is harmless, but what it accepts must
 * agree with the general code. Fixed seeds repeat the same random inputs on every run.
 */
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_bar_canonical.h"
#include "app/quant/market/quant_base64.h"
#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_market_time.h"
#include "app/quant/market/quant_plain_bar_check.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/quant/persistence/quant_encoding.h"
#include "market_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

// Each shortcut of the import against the general code it stands in for.

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace markettest;

TEST(QuantBase64Test, EncodesAsQtDoes)
{
    // Sizes 0 to 299 cover each remainder of a division by three, which decides the padding: 3
    // bytes give 4 characters without any, 4 bytes give 8 characters of which two are "=".
    QRandomGenerator random(38);
    for (int size = 0; size < 300; ++size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        // The buffer has exactly the announced size and write returns the end of what it wrote, so
        // a wrong size and a wrong length both fail the next check.
        QByteArray out(QuantBase64::encodedSize(size), '?');
        EXPECT_EQ(QuantBase64::write(bytes, out.data()), out.data() + out.size());
        EXPECT_EQ(out, bytes.toBase64()) << size;
    }
}

// Builds the same bar as a JSON object for the general writer. The bar holds its times as
// microseconds, so they are turned into normalised text first, and is_closed is a constant true
// because the bar texts are given no such value.
JsonObject barObject(const QuantBarTexts &bar)
{
    return JsonObject{
        {u"instrument_id"_s, bar.instrumentId.toString()},
        {u"timeframe"_s, bar.timeframe.toString()},
        {u"open_time"_s, QuantMarketTime::normalised(bar.openTime)},
        {u"close_time"_s, QuantMarketTime::normalised(bar.closeTime)},
        {u"open"_s, bar.open.toString()},
        {u"high"_s, bar.high.toString()},
        {u"low"_s, bar.low.toString()},
        {u"close"_s, bar.close.toString()},
        {u"volume"_s, bar.volume.toString()},
        {u"is_closed"_s, true},
        {u"is_warmup"_s, bar.warmup},
    };
}

TEST(QuantBarCanonicalTest, WritesWhatTheCanonicalWriterWrites)
{
    // One minute in microseconds, the unit of the instants here.
    constexpr qint64 kMinute = 60'000'000;
    const qint64 open = *QuantMarketTime::instant(u"2026-01-01T00:00:00Z");
    // A bar is plain when its texts can be copied between quotes without escaping: printable ASCII
    // with no quote or backslash. The edge is tried from both sides, with 0x7e accepted and 0x7f
    // declined. The last case closes one minute after 9999-12-31T23:59, in the year 10000, which
    // no longer fits a four-digit year.
    const struct {
        QuantBarTexts bar;
        bool plain;
    } cases[] = {
        {{u"BTC-USDT", u"1m", open, open + kMinute, u"100.50", u"101", u"99.5", u"100", u"2.5", false}, true},
        {{u"BTC-USDT", u"1m", open, open + kMinute, u"1", u"1", u"1", u"1", u"0", true}, true},
        {{u"X:Y/Z_1.-", u"1d", open + 250, open + 86'400'000'250, u"7", u"7", u"7", u"7", u"", false}, true},
        {{u"~ !#", u"1m", open - 1, open, u"{}", u"[]", u"'", u"`", u"\x7e", false}, true},
        {{u"BTC\"USDT", u"1m", open, open + kMinute, u"1", u"1", u"1", u"1", u"1", false}, false},
        {{u"BTC-USDT", u"1m", open, open + kMinute, u"1\\", u"1", u"1", u"1", u"1", false}, false},
        {{u"BTC-USDT", u"1m", open, open + kMinute, u"1", u"1", u"1", u"1", u"1\x7f", false}, false},
        {{u"BTC-USDT", u"1m", open, open + kMinute, u"1", u"1", u"1", u"1", u"1\n", false}, false},
        {{u"中", u"1m", open, open + kMinute, u"1", u"1", u"1", u"1", u"1", false}, false},
        {{u"BTC-USDT", u"1m", *QuantMarketTime::instant(u"9999-12-31T23:59:00Z"),
          *QuantMarketTime::instant(u"9999-12-31T23:59:00Z") + kMinute, u"1", u"1", u"1", u"1", u"1", false},
         false},
    };
    for (const auto &c : cases) {
        // The bracket stands for output already written. A plain bar must be added after it, and a
        // declined one must leave the buffer untouched, so that another writer can go on from the
        // same place.
        QByteArray out = "[";
        EXPECT_EQ(QuantBarCanonical::append(out, c.bar), c.plain) << c.bar.instrumentId.toString().toStdString();
        if (c.plain)
            EXPECT_EQ(out, "[" + quantCanonicalUtf8(barObject(c.bar)));
        else
            EXPECT_EQ(out, "[");
    }
}

TEST(QuantPlainBarCheckTest, TimesAgreeWithTheGeneralReader)
{
    // The leap day cases follow the Gregorian rule: 1900 divides by 100 but not by 400 and has no
    // 29 February, while 2000 divides by 400 and has one.
    const char *texts[] = {
        "2026-01-01T00:00:00Z", "2026-01-01T00:00:00.5Z", "2026-01-01T00:00:00.123456Z",
        "2026-01-01T00:00:00.1234569Z", "2024-02-29T23:59:59.999Z", "0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z",
        // Not of the fixed form or not a calendar timestamp: the general reader decides.
        "2025-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-01-01T24:00:00Z", "2026-01-01T00:60:00Z",
        "2026-01-01T00:00:60Z", "0000-01-01T00:00:00Z", "2026-01-01T00:00:00.Z", "2026-01-01T00:00:00",
        "2026-01-01t00:00:00Z", "2026-01-01 00:00:00Z", "2026-01-01T00:00:00z",
        "2026-01-01T00:00:00,5Z", "2026-01-01T00:00:00.1234567890Z", "2026-01-01T00:00Z", "2026-1-01T00:00:00Z",
        "+026-01-01T00:00:00Z", "2026-01-01T00:00:0aZ", "2026-04-31T00:00:00Z", "1900-02-29T00:00:00Z",
        "2000-02-29T00:00:00Z", "2026-01-01T00:00:00+00:00", "2026-01-01T00:00:00.25-00:00",
        "2026-01-01T00:00:00+01:00", "2026-01-01T01:00:00+01:00", "2026-01-01T00:00:00+0000",
        "2026-01-01T00:00:00.+00:00", "2026-01-01T00:00:00.1234567890+00:00",
    };
    // Counts the texts the shortcut answers. Without the count, a shortcut that declined
    // everything would pass the loop with no comparison made.
    int plain = 0;
    for (const char *text : texts) {
        const QString t = QString::fromLatin1(text);
        const std::optional<qint64> instant = QuantPlainBarCheck::plainInstant(t);
        // No value means that the shortcut leaves the decision to the general reader, so there is
        // nothing to compare.
        if (!instant)
            continue;
        ++plain;
        EXPECT_TRUE(QuantTimestamp::isCalendarTimestamp(t)) << text;
        EXPECT_EQ(instant, QuantTimestamp::instant(t)) << text;
    }
    EXPECT_EQ(plain, 10);
    // Every second of a leap day and a year's end, one minute apart.
    for (qint64 micros = *QuantMarketTime::instant(u"2024-02-28T23:00:00Z");
         micros < *QuantMarketTime::instant(u"2024-03-01T01:00:00Z"); micros += 60'000'000 + 1'000) {
        // The step is a minute and a millisecond, so the fraction climbs .000, .001, .002 while
        // the times run across 29 February into March.
        const QString t = QuantMarketTime::normalised(micros);
        ASSERT_EQ(QuantPlainBarCheck::plainInstant(t), micros) << t.toStdString();
    }
}

TEST(QuantPlainBarCheckTest, DecimalsOrderAsTheirValues)
{
    // Zero and trailing zeros are plain, but a leading zero, a sign, an exponent or a missing
    // digit beside the point is declined. The longest accepted texts appear again with one more
    // digit, before or after the point, and are then declined, even though they are well-formed
    // numbers.
    const struct {
        const char *text;
        bool plain;
    } cases[] = {
        {"0", true},           {"0.0", true},  {"1", true},    {"100.50", true},           {"99999999999999999", true},
        {"0.00000000000000001", true},         {"00", false},  {"01", false},              {"-1", false},
        {"1.", false},         {".5", false},  {"1e3", false}, {"999999999999999999", false},
        {"0.000000000000000001", false},       {"", false},    {"1.2.3", false},           {" 1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuantPlainBarCheck::plainDecimal(QString::fromLatin1(c.text)).has_value(), c.plain) << c.text;
    // Neighbours may differ only in the last accepted decimal place: 0.5 and 0.50000000000000001
    // are the same number as a double, yet must compare as different here.
    const char *ordered[] = {"0", "0.00000000000000001", "0.5", "0.50000000000000001", "1", "1.1", "10", "99999999999999999"};
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(*QuantPlainBarCheck::plainDecimal(QString::fromLatin1(ordered[i - 1])),
                  *QuantPlainBarCheck::plainDecimal(QString::fromLatin1(ordered[i])))
            << ordered[i];
    // Trailing zeros carry no weight, so equal values compare equal however they are written.
    EXPECT_EQ(*QuantPlainBarCheck::plainDecimal(u"2.50"), *QuantPlainBarCheck::plainDecimal(u"2.5"));
}

// A bar passes the shortcut only where the validator passes it too.
TEST(QuantPlainBarCheckTest, SaysYesOnlyWhereTheValidatorDoes)
{
    // The shortcut's answers mean something only for a schema that it recognises, so the rest of
    // the test depends on this.
    ASSERT_TRUE(QuantPlainBarCheck::knows(provider().validator().schema()));
    const QString t0 = u"2026-01-01T00:00:00Z"_s;
    const QString t1 = u"2026-01-01T00:01:00Z"_s;
    // The fields stand in the order of the CSV columns: instrument, timeframe, open and close
    // time, open, high, low, close, volume. An id of 128 characters passes and one of 129 does
    // not. A zero volume is fine but a zero price is not, and the close time must be later than
    // the open time, not equal to it. The prices must fit their range: open 2 above high 1 is
    // declined, and so is low 1.5 above open 1.
    const struct {
        QStringList fields;
        bool plain;
    } cases[] = {
        {{u"BTC-USDT"_s, u"1m"_s, t0, t1, u"100"_s, u"101"_s, u"99"_s, u"100.5"_s, u"0"_s}, true},
        {{u"B"_s, u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, true},
        {{u"-B"_s, u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{QString(129, u'B'), u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{QString(128, u'B'), u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, true},
        {{u"BTC USDT"_s, u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u""_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t1, t0, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t0, t0, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t0, t1, u"0"_s, u"1"_s, u"0"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t0, t1, u"2"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t0, t1, u"1"_s, u"2"_s, u"1.5"_s, u"1"_s, u"1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"-1"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, t0, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1e2"_s}, false},
        {{u"BTC-USDT"_s, u"1m"_s, u"2026-01-01T00:00:00+00:00"_s, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, true},
        {{u"BTC-USDT"_s, u"1m"_s, u"2026-01-01T01:00:00+01:00"_s, t1, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}, false},
    };
    for (const auto &c : cases) {
        // Hands out views into the strings of the table, which outlive the check.
        const auto f = [&c](int column) { return QStringView(c.fields.at(column)); };
        const auto instants = QuantPlainBarCheck::check(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8));
        EXPECT_EQ(instants.has_value(), c.plain) << c.fields.join(u',').toStdString();
        // A declined bar is not shown to the validator, which may still accept it. The rule tested
        // here runs in one direction only.
        if (!instants)
            continue;
        // Rebuilds the bar as the validator expects it, adding the two flags that the nine texts
        // do not contain.
        JsonObject bar{{u"is_closed"_s, true}, {u"is_warmup"_s, false}};
        // Same order as the fields above, because one index is used for both lists.
        const char *keys[] = {"instrument_id", "timeframe", "open_time", "close_time", "open", "high", "low", "close",
                              "volume"};
        for (int column = 0; column < 9; ++column)
            bar.insert(QString::fromLatin1(keys[column]), c.fields.at(column));
        EXPECT_NO_THROW(provider().validator().validate(u"Bar", bar)) << c.fields.join(u',').toStdString();
        // The instants returned with the answer must be those of the general reader too, since a
        // caller can use them without reading the texts again.
        EXPECT_EQ(instants->open, QuantMarketTime::instant(c.fields.at(2)));
        EXPECT_EQ(instants->close, QuantMarketTime::instant(c.fields.at(3)));
    }
}

TEST(QuantPlainBarCheckTest, KnowsOnlyTheBarDefinitionsItReproduces)
{
    // The unchanged schema must be recognised first, or the refusals below would prove nothing.
    const JsonObject schema = provider().validator().schema();
    EXPECT_TRUE(QuantPlainBarCheck::knows(schema));
    EXPECT_FALSE(QuantPlainBarCheck::knows(decodeQuantJson(schemaJson()).asObject())); // the shipped Id pattern
    for (const QString &name : {u"Bar"_s, u"Id"_s, u"Timestamp"_s, u"Decimal"_s, u"NonNegativeDecimal"_s}) {
        // A minLength of 0 refuses no string in JSON Schema, yet the changed definition must not
        // be recognised. The comparison is on what the definition says and not on what it amounts
        // to, so any edit to one of these five sends the bars to the validator.
        JsonObject defs = schema.value(u"$defs").asObject();
        JsonObject definition = defs.value(name).asObject();
        definition.insert(u"minLength"_s, 0);
        defs.insert(name, definition);
        JsonObject changed = schema;
        changed.insert(u"$defs"_s, defs);
        EXPECT_FALSE(QuantPlainBarCheck::knows(changed)) << name.toStdString();
    }
}

// The reader as the rules state it, one character at a time.
QList<QStringList> readCharByChar(QStringView text)
{
    // Throws the same error type as the real reader, so that both can be compared by their error
    // text.
    const auto fail = [](const char *code, const char *message) {
        throw QuantDataError(QString::fromLatin1(code), QString::fromLatin1(message));
    };
    // Drops a single byte order mark. A second one stays and becomes part of the first field.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    QList<QStringList> rows;
    QStringList record;
    QString field;
    // quoted is set between an opening quote and its closing one. closed is set after the closing
    // quote, when only a comma or a line end may follow. started is set once the field has a
    // character or an opening quote, and from then on a new quote may not open it.
    bool quoted = false, closed = false, started = false;
    const auto endField = [&] {
        if (field.size() > QuantCsvReader::kMaxFieldUnits)
            fail("DATA_LIMIT", "CSV field exceeds bounds");
        // Moves the text into the record and leaves an empty field behind for the next one.
        record.append(std::exchange(field, QString()));
        started = closed = false;
        if (record.size() > QuantCsvReader::kMaxFields)
            fail("DATA_CSV", "Too many columns");
    };
    // A line end also ends the field before it, so an empty line still gives a record with one
    // empty field.
    const auto endRecord = [&] {
        endField();
        rows.append(std::exchange(record, QStringList()));
        if (rows.size() > QuantCsvReader::kMaxRecords)
            fail("DATA_LIMIT", "Too many CSV rows");
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote, and the second is skipped:
            // "x""y" in quotes reads as x"y. The length test makes a quote at the very end of the
            // text a closing one.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
                closed = true;
            } else {
                // Commas and line ends inside quotes are ordinary characters, which is why this
                // branch comes before those that look for them.
                field += c;
            }
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endRecord();
        } else if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                fail("DATA_CSV", "Bare CR is not supported");
            // Steps over the LF of the pair, which would otherwise end a second, empty record.
            ++i;
            endRecord();
        } else if (closed || (c == u'"' && started)) {
            // Comma, LF and CR were handled above, so this is either another character after a
            // closing quote, as in "a"b, or a quote inside an unquoted field, as in a"b.
            fail("DATA_CSV", "Malformed quoted field");
        } else if (c == u'"') {
            // The quote itself is not stored, but it marks the field as started, so that an empty
            // quoted field still counts.
            quoted = started = true;
        } else {
            field += c;
            started = true;
        }
        // Checked after every character, so a field that is too long is reported before any fault
        // that comes later in the text.
        if (field.size() > QuantCsvReader::kMaxFieldUnits)
            fail("DATA_LIMIT", "CSV field exceeds bounds");
    }
    if (quoted)
        fail("DATA_CSV", "Unclosed quoted field");
    // Ends a last record that has no line end. After "a," the flags are clear but the record holds
    // one field, so the empty second field is added. After a final LF nothing is pending and no
    // record is added.
    if (started || closed || !record.isEmpty())
        endRecord();
    return rows;
}

// Folds records or error into one text, so that two readers can be compared whether they succeed
// or throw. Two records come out as [a|b][c], and dataError gives "ok" when nothing was thrown.
// The separators do not occur in the texts used below, so different records cannot look alike.
QString outcome(const std::function<QList<QStringList>()> &read)
{
    QList<QStringList> rows;
    const QString error = dataError([&] { rows = read(); });
    if (error != u"ok")
        return error;
    QString text;
    for (const QStringList &row : rows)
        text += u'[' + row.join(u'|') + u']';
    return text;
}

TEST(QuantCsvReaderTest, ViewsGiveWhatTheCharacterRulesGive)
{
    // Texts from the characters the states care about, and fields around
    // the bounds.
    QRandomGenerator random(1938);
    const QString alphabet = u"ab,\"\r\n"_s;
    // Doubled quotes at the start, middle and end of a field, then the bound: 16383 characters and
    // one doubled quote make 16384 units and pass, one more character makes 16385 and fails. The
    // doubled quote counts once, as it is stored, not twice, as it is written.
    QStringList texts{
        u"\"a\"\"\",\"\"\"b\",\"\"\"\"\"\"\"\",\"x\ny\""_s,
        u"\"a\"\"b\"\"c\"\r\n\"\",,\""_s,
        u"\""_s + QString(16383, u'x') + u"\"\"\""_s,
        u"\""_s + QString(16384, u'x') + u"\"\"\""_s,
        u"\"\"\""_s + QString(16384, u'x') + u"\""_s,
        QString(QChar(0xFEFF)) + u"\"\",\""_s,
    };
    for (int i = 0; i < 4000; ++i) {
        QString text;
        // Up to 15 characters from an alphabet of six, so quotes, commas and line ends meet in
        // many orders.
        const int size = int(random.bounded(16));
        for (int k = 0; k < size; ++k)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        texts.append(text);
    }
    for (const QString &text : texts)
        EXPECT_EQ(outcome([&] { return QuantCsvReader::read(text); }), outcome([&] { return readCharByChar(text); }))
            << text.left(40).toStdString();
}

// The same records from the file's UTF-8 bytes as from its text: fields
// that are slices, fields the table owns, and the field bound, which
// counts UTF-16 code units however many bytes a character takes.
TEST(QuantCsvReaderTest, BytesReadAsTheTextReads)
{
    // The byte array must live as long as the table, whose fields may be slices of it, so the rows
    // are built before either goes out of scope.
    const auto readBytes = [](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        const QuantCsvTable table = QuantCsvReader::table(utf8);
        QList<QStringList> rows;
        for (qsizetype record = 0; record < table.recordCount(); ++record)
            rows.append(table.record(record));
        return rows;
    };
    const QString wide = u"😀"_s;
    QRandomGenerator random(2027);
    // Whole strings are drawn from this list, never half of a surrogate pair, so the conversion to
    // UTF-8 loses nothing.
    const QStringList alphabet{u"a"_s, u","_s, u"\""_s, u"\r"_s, u"\n"_s, u"é"_s, u"中"_s, wide, QString(QChar(0xFEFF))};
    // The emoji takes two UTF-16 units and four bytes: 8192 of them make exactly 16384 units and
    // pass, though they fill 32768 bytes, and one more letter is too much. In quotes, 8191 of them
    // and a doubled quote make 16383 units, and 8192 make 16385.
    QStringList texts{
        wide.repeated(8192),
        wide.repeated(8192) + u"a"_s,
        u"\""_s + wide.repeated(8191) + u"\"\"\""_s,
        u"\""_s + wide.repeated(8192) + u"\"\"\""_s,
        u"中"_s.repeated(16384) + u",é"_s,
        u"中"_s.repeated(16385),
        u"\"中\"\"é\"\"😀\",x\r\n\"\",😀"_s,
    };
    for (int i = 0; i < 4000; ++i) {
        QString text;
        const int size = int(random.bounded(16));
        for (int k = 0; k < size; ++k)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        texts.append(text);
    }
    // The text reader is the reference here, and the test before ties it to the character rules.
    for (const QString &text : texts)
        EXPECT_EQ(outcome([&] { return readBytes(text); }), outcome([&] { return QuantCsvReader::read(text); }))
            << text.left(40).toStdString();
}

// The UTF-8 check that decodes nothing of size judges bytes as the
// decoder does, also where a sequence meets the edge of a piece it reads.
TEST(QuantStrictUtf8Test, JudgesAsTheDecoder)
{
    // The third row has overlong forms, a surrogate, a value above U+10FFFF and bytes that cannot
    // start a sequence. The last entry is a complete three-byte character followed by three stray
    // continuation bytes.
    const QList<QByteArray> sequences{
        "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\xEF\xBF\xBE", // well formed
        "\xC3", "\xE4\xB8", "\xF0\x9F\x98", "\x80", "\xBF\xBF",                          // cut short or stray
        "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF",
        "\xE4\x80\x80\x80\x80\x80",
    };
    for (const QByteArray &sequence : sequences) {
        // Moves the sequence across offset 65536 one byte at a time: a two-byte character at 65535
        // has one byte on each side. The letters after it make sure that the input goes on well
        // past that point.
        for (qsizetype at = 65530; at <= 65540; ++at) {
            QByteArray bytes(at, 'a');
            bytes += sequence;
            bytes += QByteArray(70000, 'b');
            EXPECT_EQ(quantIsStrictUtf8(bytes), quantStrictUtf8(bytes).has_value())
                << sequence.toHex().toStdString() << " at " << at;
        }
        // Alone, a short sequence is cut off by the end of the input and not by a following
        // letter.
        EXPECT_EQ(quantIsStrictUtf8(sequence), quantStrictUtf8(sequence).has_value()) << sequence.toHex().toStdString();
    }
    EXPECT_TRUE(quantIsStrictUtf8(QByteArray()));
}

// Byte order marks before the header, as the import took them when it read
// the decoded text: the decoder drops one and the reader one more; any
// other U+FEFF is a character of its field.
TEST(QuantCsvImportTest, TakesByteOrderMarksAsTheDecodedTextDid)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    // The hash of the file without marks is the reference: one or two marks must not change the
    // content.
    const QString plain = provider().importCsv(threeBars(), specification()).dataset().value(u"content_sha256").toString();
    for (const QByteArray &bytes : {mark + threeBars(), mark + mark + threeBars()})
        EXPECT_EQ(provider().importCsv(bytes, specification()).dataset().value(u"content_sha256").toString(), plain);
    // The third mark is left in the first header name, which then no longer matches.
    EXPECT_EQ(dataError([&] { provider().importCsv(mark + mark + mark + threeBars(), specification()); }),
              u"DATA_CSV: CSV header must match the versioned columns"_s);
    // Here the mark opens the first data line, so it becomes part of the instrument id and the bar
    // is refused. The header counts as row 1, which makes this row 2.
    const QByteArray marked = csv({QString(QChar(0xFEFF)) + barLine(0), barLine(1), barLine(2)});
    EXPECT_TRUE(dataError([&] { provider().importCsv(marked, specification()); }).startsWith(u"DATA_BAR: "_s));
    EXPECT_TRUE(dataError([&] { provider().importCsv(marked, specification()); }).endsWith(u" (row 2)"_s));
    EXPECT_EQ(provider().inspectCsv(mark + mark + threeBars()).value(u"row_count"), JsonValue(3));
}

// The validator decides every bar when the bar definitions differ from
// the shortcut's (here only in an equivalent bound): the same files must
// give the same documents and the same errors either way.
const QuantCsvHistoricalDataProvider &generalProvider()
{
    // Built once, on first use, and then shared. The schema first gets the same historical form
    // that the shortcut recognises, so the added bound is what sets it apart.
    static const QuantCsvHistoricalDataProvider instance = [] {
        JsonObject schema = QuantCsvHistoricalDataProvider::historicalSchema(decodeQuantJson(schemaJson()).asObject());
        JsonObject defs = schema.value(u"$defs").asObject();
        JsonObject id = defs.value(u"Id").asObject();
        id.insert(u"minLength"_s, 1);
        defs.insert(u"Id"_s, id);
        schema.insert(u"$defs"_s, defs);
        return QuantCsvHistoricalDataProvider(QuantSchemaValidator(schema));
    }();
    return instance;
}

TEST(QuantCsvImportTest, ShortcutsChangeNoDocumentAndNoError)
{
    // If this schema were recognised, both providers would take the same path and the comparison
    // would be empty.
    ASSERT_FALSE(QuantPlainBarCheck::knows(generalProvider().validator().schema()));
    // Some files mix both paths: the very long prices exceed what the plain decimal check takes,
    // so the validator decides that bar while its neighbours can use the shortcut. Others vary the
    // spelling of times, the quoting, the order and the repeats, or break a single rule, so that
    // the wording and the row of each error are compared too.
    const QByteArrayList files{
        threeBars(),
        csv({barLine(2), barLine(0), barLine(1)}), // out of order
        csv({barLine(0), barLine(1), barLine(0), barLine(2), barLine(1)}),
        csv({u"BTC-USDT,1m,2026-01-01T00:00:00.000Z,2026-01-01T00:01:00+00:00,1,2,0.5,1.5,0,true"_s, barLine(1),
             u"\"BTC-USDT\",\"1m\",\"2026-01-01T00:02:00+00:00\",2026-01-01T00:03:00.000000Z,3,3,3,3,\"7\",true"_s}),
        csv({barLine(0), barLine(1, u"-1"_s)}),
        csv({barLine(0), barLine(1, u"1e3"_s)}),
        csv({u"BTC-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,99,100,100,1,true"_s}),
        csv({u"BTC-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,100,100,100,-1,true"_s}),
        csv({u"BTC-USDT,1m,2026-01-01T00:01:00Z,2026-01-01T00:00:00Z,100,100,100,100,1,true"_s}),
        csv({u"BTC-USDT,1m,2026-02-30T00:00:00Z,2026-01-01T00:01:00Z,100,100,100,100,1,true"_s}),
        csv({u"ETH-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,100,100,100,1,true"_s}),
        csv({u"BTC USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,100,100,100,100,1,true"_s}),
        csv({u"BTC-USDT,1m,2026-01-01T00:00:00Z,2026-01-01T00:02:00Z,100,100,100,100,1,true"_s}),
        csv({barLine(0), barLine(1, u"100.505"_s)}),
        csv({barLine(0), barLine(0, u"100.51"_s)}),
        csv({barLine(0), barLine(2)}),
        csv({barLine(0), barLine(1, u"99999999999999999999999999999999.01"_s), barLine(2)}),
        csv({barLine(0), barLine(1, u"99999999999999999999999999999999999999999.01"_s), barLine(2)}),
    };
    for (const QByteArray &file : files) {
        // Both stay empty when the import throws, so the comparison of bytes also holds for
        // refused files.
        QByteArray general;
        QByteArray shortcut;
        const QString generalError = dataError([&] { general = generalProvider().importCsv(file, specification()).storedUtf8(); });
        const QString shortcutError = dataError([&] { shortcut = provider().importCsv(file, specification()).storedUtf8(); });
        EXPECT_EQ(shortcutError, generalError) << file.toStdString();
        EXPECT_EQ(shortcut, general) << file.toStdString();
        // Agreement between the two paths is not enough. The stored bytes must also equal what the
        // canonical writer makes of them after decoding.
        if (shortcutError == u"ok") {
            EXPECT_EQ(shortcut, quantCanonicalUtf8(decodeQuantJson(QString::fromLatin1(shortcut))))
                << file.toStdString();
        }
    }
}

TEST(QuantCsvImportTest, BarsInAnyOrderGiveOneContent)
{
    // The second file has the same three bars in another order, with bar 1 given twice. The repeat
    // is counted in duplicate_rows and leaves no trace in the bars or the content hash.
    const QuantDatasetSnapshot ordered = provider().importCsv(threeBars(), specification());
    const QuantDatasetSnapshot shuffled =
        provider().importCsv(csv({barLine(1), barLine(2), barLine(1), barLine(0)}), specification());
    EXPECT_EQ(shuffled.dataset().value(u"content_sha256"), ordered.dataset().value(u"content_sha256"));
    EXPECT_EQ(shuffled.toJson().value(u"bars"), ordered.toJson().value(u"bars"));
    EXPECT_EQ(shuffled.toJson().value(u"duplicate_rows"), JsonValue(1));
    // Stops before the loop would index bars that are not there.
    ASSERT_EQ(shuffled.barCount(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(shuffled.bars().at(i), ordered.bars().at(i));
        // Compares the order of the keys as well as the values. The list at the end shows that
        // keys() follows the column order and not the alphabet.
        EXPECT_EQ(shuffled.bars().at(i).keys(), ordered.bars().at(i).keys());
        // The times kept as numbers and the bar kept as JSON must describe the same bar at the
        // same index, also after sorting.
        EXPECT_EQ(QuantMarketTime::normalised(shuffled.barTimes(i).open), shuffled.barAt(i).value(u"open_time").toString());
    }
    EXPECT_EQ(ordered.bars().first().keys(),
              (QStringList{u"instrument_id"_s, u"timeframe"_s, u"open_time"_s, u"close_time"_s, u"open"_s, u"high"_s,
                           u"low"_s, u"close"_s, u"volume"_s, u"is_closed"_s, u"is_warmup"_s}));
}

} // namespace
} // namespace tavrin
