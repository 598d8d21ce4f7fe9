/*
 * Turns CSV bytes into a checked dataset snapshot, and inspects, narrows and restores such data.
 * importCsv is the central path: size and encoding, specification, header, then each record
 * through QuantBarGathering, and last the snapshot from QuantDatasetIdentity. selectRange and
 * restore both go back through importCsv, so a narrowed or reloaded snapshot passes the same
 * checks as a new file. The methods share only the validator and the flag derived from its schema.
 */
#include "app/quant/market/quant_csv_historical_data_provider.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_bar_gathering.h"
#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_dataset_identity.h"
#include "app/quant/market/quant_import_specification.h"
#include "app/quant/market/quant_market_time.h"
#include "app/quant/market/quant_plain_bar_check.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

const QStringList &headerColumns()
{
    return QuantBarGathering::columns();
}

// The bytes the CSV reader reads of a file that has passed the UTF-8
// check: the decoder of that check drops a leading byte order mark, and
// the reader itself drops one more, as it would a leading U+FEFF of a text.
QByteArrayView afterDecoderMark(QByteArrayView utf8)
{
    return utf8.startsWith("\xEF\xBB\xBF") ? utf8.sliced(3) : utf8;
}

[[noreturn]] void fail(const char *code, const QString &message, std::optional<int> row = std::nullopt)
{
    throw QuantDataError(QString::fromLatin1(code), message, row);
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString quotedField(const QString &field)
{
    // An inner quote is doubled, so a"b comes out as "a""b".
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

[[noreturn]] void invalidSnapshot()
{
    fail("DATA_SNAPSHOT", QStringLiteral("Invalid snapshot encoding or structure"));
}

} // namespace

// The flag is read from validator_ because the parameter has been moved from by then. This needs
// validator_ to be declared before plainBarChecks_ in the class.
QuantCsvHistoricalDataProvider::QuantCsvHistoricalDataProvider(QuantSchemaValidator validator)
    : validator_(std::move(validator))
    , plainBarChecks_(QuantPlainBarCheck::knows(validator_.schema()))
{
}

// Replaces the instrument_id rule of Instrument and Bar with one that takes a letter or digit and
// then up to 127 characters of the listed set, 128 in all. The other definitions are kept.
JsonObject QuantCsvHistoricalDataProvider::historicalSchema(const JsonObject &document)
{
    JsonObject schema = decodeQuantJson(quantCanonical(document)).asObject();
    JsonObject defs = schema.value(u"$defs").toObject();
    const JsonObject idRule{
        {QStringLiteral("type"), QStringLiteral("string")},
        {QStringLiteral("pattern"), QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$")},
    };
    // definition and properties are local copies, so each changed level has to be put back into
    // its parent, up to the schema itself.
    for (const QString &name : {QStringLiteral("Instrument"), QStringLiteral("Bar")}) {
        JsonObject definition = defs.value(name).toObject();
        JsonObject properties = definition.value(u"properties").toObject();
        properties.insert(QStringLiteral("instrument_id"), idRule);
        definition.insert(QStringLiteral("properties"), properties);
        defs.insert(name, definition);
    }
    schema.insert(QStringLiteral("$defs"), defs);
    return schema;
}

QList<QStringList> QuantCsvHistoricalDataProvider::readCsvRows(QStringView csv)
{
    // The limit counts UTF-8 bytes, not characters, so the text is encoded just to be measured: a
    // character of three bytes counts as three.
    if (QStringView(csv).toUtf8().size() > kMaxCsvBytes)
        fail("DATA_LIMIT", QStringLiteral("CSV exceeds byte bounds"));
    return QuantCsvReader::read(csv);
}

// Applies the same byte limit as readCsvRows, but hands the records to the callback one at a time
// instead of returning a list.
void QuantCsvHistoricalDataProvider::readCsvEach(QStringView csv,
                                                 const std::function<void(std::span<const QStringView> fields)> &record)
{
    if (QStringView(csv).toUtf8().size() > kMaxCsvBytes)
        fail("DATA_LIMIT", QStringLiteral("CSV exceeds byte bounds"));
    QuantCsvReader::readEach(csv, record);
}

QuantDatasetSnapshot QuantCsvHistoricalDataProvider::importCsv(QByteArrayView bytes,
                                                               const JsonValue &specification) const
{
    if (bytes.size() > kMaxCsvBytes)
        fail("DATA_LIMIT", QStringLiteral("CSV exceeds byte bounds"));
    if (!quantIsStrictUtf8(bytes))
        fail("DATA_CSV", QStringLiteral("CSV must be valid UTF-8"));
    // Checked before the CSV is parsed, so an invalid specification is reported ahead of any error
    // in the rows. gathering refers to spec, which must therefore stay alive until finish has run.
    const QuantImportSpecification spec = QuantImportSpecification::check(specification, validator_);

    // The records are slices of the bytes themselves, no text of the file
    // in UTF-16; they are gone before the stored document is finished.
    std::optional<QuantCsvTable> records = QuantCsvReader::table(afterDecoderMark(bytes));
    // The count is tested first because record 0 must exist to be compared. A file with the header
    // alone passes here and then fails in finish with DATA_GAP if the specification expects bars.
    if (records->recordCount() == 0 || !records->recordIs(0, headerColumns()))
        fail("DATA_CSV", QStringLiteral("CSV header must match the versioned columns"));

    std::optional<QuantBarGathering> gathering(
        std::in_place, spec, validator_, plainBarChecks_, records->recordCount(), bytes.size());
    for (qsizetype record = 1; record < records->recordCount(); ++record)
        gathering->take(*records, record);
    QuantBarGathering::Gathered gathered = std::move(*gathering).finish();
    // The gathering and the table are released before the snapshot is built, to keep peak memory
    // down.
    gathering.reset();
    records.reset();
    // The snapshot gets the bytes as they came in, with a leading byte order mark if there was
    // one.
    return QuantDatasetIdentity::snapshot(bytes, spec.specification, std::move(gathered.document),
                                          std::move(gathered.times), gathered.duplicates, validator_);
}

// Summarises a file without needing a specification. It looks at the column count, the single
// product and timeframe, and the timestamps; prices, the closed flag, duplicates and gaps are left
// to importCsv.
JsonObject QuantCsvHistoricalDataProvider::inspectCsv(QByteArrayView bytes) const
{
    if (bytes.size() > kMaxCsvBytes)
        fail("DATA_LIMIT", text("CSV 超过 64 MiB"));
    if (!quantIsStrictUtf8(bytes))
        throw FormatException(QStringLiteral("Invalid UTF-8"));
    const QuantCsvTable records = QuantCsvReader::table(afterDecoderMark(bytes));
    // Unlike importCsv, this asks for at least one record after the header, since the summary has
    // no meaning without a first open and a last close.
    if (records.recordCount() < 2 || !records.recordIs(0, headerColumns()))
        fail("DATA_CSV", text("CSV 表头不符合格式，或没有行情数据"));

    QString instrumentId;
    QString timeframe;
    qint64 firstOpen = 0;
    qint64 lastClose = 0;
    QuantCsvRecordText record;
    for (qsizetype index = 1; index < records.recordCount(); ++index) {
        const int row = static_cast<int>(index + 1);
        if (records.fieldCount(index) != 10)
            fail("DATA_CSV", text("CSV 列数错误"), row);
        record.read(records, index);
        if (index == 1) {
            instrumentId = record.field(0).toString();
            timeframe = record.field(1).toString();
        }
        // The first data record sets the product and timeframe for the rest. A timeframe for which
        // timeframeSeconds gives 0 is refused with the same error.
        if (record.field(0) != instrumentId || record.field(1) != timeframe
            || QuantImportSpecification::timeframeSeconds(timeframe) == 0)
            fail("DATA_BINDING", text("一个文件只能包含同一产品和周期"), row);
        const QString openText = record.field(2).toString();
        const QString closeText = record.field(3).toString();
        validator_.validate(u"Timestamp", openText);
        validator_.validate(u"Timestamp", closeText);
        const qint64 open = QuantMarketTime::instant(openText).value_or(0);
        const qint64 close = QuantMarketTime::instant(closeText).value_or(0);
        // Records may come in any order, so the earliest open and the latest close are tracked:
        // opens of 10:05 and then 10:00 give 10:00. The first record sets both, because the
        // initial 0 is itself an instant.
        if (index == 1 || open < firstOpen)
            firstOpen = open;
        if (index == 1 || close > lastClose)
            lastClose = close;
    }
    return JsonObject{
        {QStringLiteral("instrument_id"), instrumentId},
        {QStringLiteral("timeframe"), timeframe},
        {QStringLiteral("first_open"), QuantMarketTime::normalised(firstOpen)},
        {QStringLiteral("last_close"), QuantMarketTime::normalised(lastClose)},
        {QStringLiteral("row_count"), static_cast<qint64>(records.recordCount() - 1)},
    };
}

// Narrows a snapshot by writing the kept bars back to CSV, adjusting the specification to them and
// importing the result.
QuantDatasetSnapshot QuantCsvHistoricalDataProvider::selectRange(const QuantDatasetSnapshot &snapshot,
                                                                 const JsonValue &range) const
{
    const JsonObject fields = range.toObject();
    // Three fields in total and all three names present leaves no room for an unknown one.
    if (!range.isObject() || fields.size() != 3 || !fields.contains(u"start") || !fields.contains(u"end")
        || !fields.contains(u"warmup_bars"))
        fail("DATA_RANGE", text("回测范围字段无效"));
    validator_.validate(u"Timestamp", fields.value(u"start"));
    validator_.validate(u"Timestamp", fields.value(u"end"));
    const std::optional<qint64> start = QuantMarketTime::instant(fields.value(u"start").asString());
    const std::optional<qint64> end = QuantMarketTime::instant(fields.value(u"end").asString());
    const JsonValue warmupValue = fields.value(u"warmup_bars");
    // -1 for anything but an integer in range: a plain count keeps GCC's
    // optimiser from warning about an optional it cannot follow.
    const qint64 warmup = warmupValue.isInteger() ? warmupValue.asNumber().toInt64().value_or(-1) : -1;
    if (!start || !end || *end <= *start || warmup < 0 || warmup > 10000)
        fail("DATA_RANGE", text("请选择有效 UTC 范围及 0–10000 根预热"));

    // Looks for an exact match, so an instant inside a bar gives -1 just like one outside the
    // data.
    auto firstWhere = [&snapshot](qint64 QuantDatasetSnapshot::BarTimes::*time, qint64 instant) -> qsizetype {
        for (qsizetype i = 0; i < snapshot.barCount(); ++i)
            if (snapshot.barTimes(i).*time == instant)
                return i;
        return -1;
    };
    const qsizetype startIndex = firstWhere(&QuantDatasetSnapshot::BarTimes::open, *start);
    const qsizetype endIndex = firstWhere(&QuantDatasetSnapshot::BarTimes::close, *end);
    // An end that was not found is -1 and falls under endIndex < startIndex, since startIndex is
    // at least 0 by then.
    if (startIndex < 0 || endIndex < startIndex || startIndex < warmup)
        fail("DATA_RANGE", text("范围必须落在已有 K 线边界，且开始时间前须有足够预热行情"));
    // With startIndex 5 and 3 warm-up bars the kept bars begin at 2; asking for 6 has already
    // failed above.
    const qsizetype firstKept = startIndex - static_cast<qsizetype>(warmup);
    const qint64 keptOpen = snapshot.barTimes(firstKept).open;

    JsonObject specification = snapshot.specification();
    JsonArray sessions;
    for (const JsonValue &session : specification.value(u"sessions").asArray()) {
        // Clips each session to the kept span. One that lies wholly outside ends up with open at
        // or after close and is dropped, so the import expects no bars there.
        const qint64 open = std::max(*QuantMarketTime::instant(session.asObject().value(u"open").toString()), keptOpen);
        const qint64 close = std::min(*QuantMarketTime::instant(session.asObject().value(u"close").toString()), *end);
        if (open < close)
            sessions.append(JsonObject{{QStringLiteral("open"), QuantMarketTime::normalised(open)},
                                       {QStringLiteral("close"), QuantMarketTime::normalised(close)}});
    }
    specification.insert(QStringLiteral("sessions"), sessions);
    // The import derives the warm-up flag from this value, so the kept bars that close by the
    // chosen start become warm-up bars, whatever they were before.
    specification.insert(QStringLiteral("performance_start"), QuantMarketTime::normalised(*start));

    const QList<JsonObject> &bars = snapshot.bars();
    QString csv = headerColumns().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (qsizetype i = firstKept; i <= endIndex; ++i) {
        const JsonObject &bar = bars.at(i);
        QStringList line;
        for (int column = 0; column < 9; ++column)
            line.append(quotedField(bar.value(headerColumns().at(column)).toString()));
        // The bar holds is_closed as a boolean, while the import wants the text true in the last
        // column.
        line.append(quotedField(QStringLiteral("true")));
        csv += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return importCsv(csv.toUtf8(), specification);
}

// Rebuilds the snapshot from the embedded source and specification, then requires the result to
// equal what was stored. A bar altered in the stored text is noticed this way even when the source
// is intact.
QuantDatasetSnapshot QuantCsvHistoricalDataProvider::restore(QStringView stored) const
{
    try {
        const JsonValue decoded = decodeQuantJson(stored);
        if (!decoded.isObject())
            invalidSnapshot();
        const JsonObject &document = decoded.asObject();
        const JsonValue *encoded = document.find(u"source_base64");
        const JsonValue *specification = document.find(u"specification");
        if (encoded == nullptr || !encoded->isString() || specification == nullptr)
            invalidSnapshot();
        // Without this option the decoder would skip invalid characters; with it a bad character
        // makes the result false.
        const auto source = QByteArray::fromBase64Encoding(encoded->asString().toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!source)
            invalidSnapshot();
        QuantDatasetSnapshot snapshot = importCsv(*source, *specification);
        // Both sides are in canonical form, so the comparison is about content and not about
        // layout.
        if (snapshot.storedUtf8() != quantCanonicalUtf8(decoded))
            fail("DATA_SNAPSHOT", QStringLiteral("Stored snapshot differs from its verified source"));
        return snapshot;
    } catch (const QuantDataError &) {
        // Data errors keep their own code and row, including those from importCsv; other
        // exceptions become DATA_SNAPSHOT. This handler must stay ahead of the general one.
        throw;
    } catch (const std::exception &) {
        invalidSnapshot();
    }
}

} // namespace tavrin
