#include "app/quant/market/quant_csv_historical_data_provider.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_reader.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_dataset_identity.h"
#include "app/quant/market/quant_decimal_multiple.h"
#include "app/quant/market/quant_import_specification.h"
#include "app/quant/market/quant_market_time.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QStringDecoder>

#include <map>

namespace tavrin {

namespace {

const QStringList &headerColumns()
{
    static const QStringList columns{
        QStringLiteral("instrument_id"), QStringLiteral("timeframe"), QStringLiteral("open_time"),
        QStringLiteral("close_time"),    QStringLiteral("open"),      QStringLiteral("high"),
        QStringLiteral("low"),           QStringLiteral("close"),     QStringLiteral("volume"),
        QStringLiteral("is_closed"),
    };
    return columns;
}

// Nothing for bytes that are not valid UTF-8.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

[[noreturn]] void fail(const char *code, const QString &message, std::optional<int> row = std::nullopt)
{
    throw QuantDataError(QString::fromLatin1(code), message, row);
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

JsonObject barOf(const QStringList &record)
{
    JsonObject bar;
    for (int column = 0; column < 9; ++column)
        bar.append(headerColumns().at(column), record.at(column));
    bar.append(QStringLiteral("is_closed"), true);
    bar.append(QStringLiteral("is_warmup"), false);
    return bar;
}

struct GatheredBar {
    JsonObject bar;
    QByteArray canonical; // printable ASCII
};

QString quotedField(const QString &field)
{
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

[[noreturn]] void invalidSnapshot()
{
    fail("DATA_SNAPSHOT", QStringLiteral("Invalid snapshot encoding or structure"));
}

} // namespace

QuantCsvHistoricalDataProvider::QuantCsvHistoricalDataProvider(QuantSchemaValidator validator)
    : validator_(std::move(validator))
{
}

JsonObject QuantCsvHistoricalDataProvider::historicalSchema(const JsonObject &document)
{
    JsonObject schema = decodeQuantJson(quantCanonical(document)).asObject();
    JsonObject defs = schema.value(u"$defs").toObject();
    const JsonObject idRule{
        {QStringLiteral("type"), QStringLiteral("string")},
        {QStringLiteral("pattern"), QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$")},
    };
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
    if (QStringView(csv).toUtf8().size() > kMaxCsvBytes)
        fail("DATA_LIMIT", QStringLiteral("CSV exceeds byte bounds"));
    return QuantCsvReader::read(csv);
}

QuantDatasetSnapshot QuantCsvHistoricalDataProvider::importCsv(QByteArrayView bytes,
                                                               const JsonValue &specification) const
{
    if (bytes.size() > kMaxCsvBytes)
        fail("DATA_LIMIT", QStringLiteral("CSV exceeds byte bounds"));
    const std::optional<QString> csv = strictUtf8(bytes);
    if (!csv)
        fail("DATA_CSV", QStringLiteral("CSV must be valid UTF-8"));
    const QuantImportSpecification spec = QuantImportSpecification::check(specification, validator_);

    const QList<QStringList> records = QuantCsvReader::read(*csv);
    if (records.isEmpty() || records.first() != headerColumns())
        fail("DATA_CSV", QStringLiteral("CSV header must match the versioned columns"));

    std::map<qint64, GatheredBar> gathered;
    qint64 duplicates = 0;
    for (qsizetype index = 1; index < records.size(); ++index) {
        const QStringList &record = records.at(index);
        const int row = static_cast<int>(index + 1);
        if (record.size() != 10)
            fail("DATA_CSV", QStringLiteral("Incorrect column count"), row);
        if (record.at(9) != u"true")
            fail("DATA_NOT_CLOSED", QStringLiteral("Only explicit closed bars are accepted"), row);
        JsonObject bar = barOf(record);
        try {
            validator_.validate(u"Bar", bar);
        } catch (const QuantContractViolation &violation) {
            fail("DATA_BAR", violation.message(), row);
        }
        if (record.at(0) != spec.instrumentId || record.at(1) != spec.timeframe)
            fail("DATA_BINDING", QStringLiteral("Product or timeframe differs from import binding"), row);
        const std::optional<qint64> open = QuantMarketTime::instant(record.at(2));
        const std::optional<qint64> close = QuantMarketTime::instant(record.at(3));
        const auto expected = open ? spec.expectedBars.find(*open) : spec.expectedBars.end();
        if (expected == spec.expectedBars.end() || !close || expected->second != *close)
            fail("DATA_INTERVAL", QStringLiteral("Bar lies outside declared sessions or has incorrect duration"), row);
        for (int column = 4; column < 8; ++column)
            if (!isQuantDecimalMultiple(record.at(column), spec.priceStep))
                fail("DATA_PRICE_STEP", QStringLiteral("Price is not aligned to the declared product step"), row);
        bar.insert(QStringLiteral("open_time"), QuantMarketTime::normalised(*open));
        bar.insert(QStringLiteral("close_time"), QuantMarketTime::normalised(*close));
        bar.insert(QStringLiteral("is_warmup"), *close <= spec.performanceStart);
        QByteArray canonical = quantCanonicalUtf8(bar);
        const auto [place, inserted] = gathered.try_emplace(*open, GatheredBar{bar, canonical});
        if (!inserted) {
            if (place->second.canonical != canonical)
                fail("DATA_CONFLICT", QStringLiteral("Conflicting duplicate bar"), row);
            ++duplicates;
        }
    }
    if (gathered.size() < spec.expectedBars.size()) {
        for (const auto &[open, close] : spec.expectedBars) {
            Q_UNUSED(close);
            if (!gathered.contains(open))
                fail("DATA_GAP", QStringLiteral("Missing expected bar at ") + QuantMarketTime::normalised(open));
        }
    }
    JsonArray bars;
    bars.reserve(static_cast<qsizetype>(gathered.size()));
    qsizetype canonicalSize = 2;
    for (const auto &[open, entry] : gathered)
        canonicalSize += entry.canonical.size() + 1;
    QByteArray barsCanonical;
    barsCanonical.reserve(canonicalSize);
    barsCanonical += '[';
    for (const auto &[open, entry] : gathered) {
        Q_UNUSED(open);
        bars.append(entry.bar);
        if (barsCanonical.size() > 1)
            barsCanonical += ',';
        barsCanonical += entry.canonical;
    }
    barsCanonical += ']';
    return QuantDatasetIdentity::snapshot(bytes, spec.specification, bars, barsCanonical, duplicates, validator_);
}

JsonObject QuantCsvHistoricalDataProvider::inspectCsv(QByteArrayView bytes) const
{
    if (bytes.size() > kMaxCsvBytes)
        fail("DATA_LIMIT", text("CSV 超过 64 MiB"));
    const std::optional<QString> csv = strictUtf8(bytes);
    if (!csv)
        throw FormatException(QStringLiteral("Invalid UTF-8"));
    const QList<QStringList> records = QuantCsvReader::read(*csv);
    if (records.size() < 2 || records.first() != headerColumns())
        fail("DATA_CSV", text("CSV 表头不符合格式，或没有行情数据"));

    QString instrumentId;
    QString timeframe;
    qint64 firstOpen = 0;
    qint64 lastClose = 0;
    for (qsizetype index = 1; index < records.size(); ++index) {
        const QStringList &record = records.at(index);
        const int row = static_cast<int>(index + 1);
        if (record.size() != 10)
            fail("DATA_CSV", text("CSV 列数错误"), row);
        if (index == 1) {
            instrumentId = record.at(0);
            timeframe = record.at(1);
        }
        if (record.at(0) != instrumentId || record.at(1) != timeframe
            || QuantImportSpecification::timeframeSeconds(timeframe) == 0)
            fail("DATA_BINDING", text("一个文件只能包含同一产品和周期"), row);
        validator_.validate(u"Timestamp", record.at(2));
        validator_.validate(u"Timestamp", record.at(3));
        const qint64 open = QuantMarketTime::instant(record.at(2)).value_or(0);
        const qint64 close = QuantMarketTime::instant(record.at(3)).value_or(0);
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
        {QStringLiteral("row_count"), static_cast<qint64>(records.size() - 1)},
    };
}

QuantDatasetSnapshot QuantCsvHistoricalDataProvider::selectRange(const QuantDatasetSnapshot &snapshot,
                                                                 const JsonValue &range) const
{
    const JsonObject fields = range.toObject();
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

    const QList<JsonObject> &bars = snapshot.bars();
    auto firstWhere = [&bars](QStringView key, qint64 instant) -> qsizetype {
        for (qsizetype i = 0; i < bars.size(); ++i)
            if (QuantMarketTime::instant(bars.at(i).value(key).toString()) == instant)
                return i;
        return -1;
    };
    const qsizetype startIndex = firstWhere(u"open_time", *start);
    const qsizetype endIndex = firstWhere(u"close_time", *end);
    if (startIndex < 0 || endIndex < startIndex || startIndex < warmup)
        fail("DATA_RANGE", text("范围必须落在已有 K 线边界，且开始时间前须有足够预热行情"));
    const qsizetype firstKept = startIndex - static_cast<qsizetype>(warmup);
    const qint64 keptOpen = *QuantMarketTime::instant(bars.at(firstKept).value(u"open_time").toString());

    JsonObject specification = snapshot.specification();
    JsonArray sessions;
    for (const JsonValue &session : specification.value(u"sessions").asArray()) {
        const qint64 open = std::max(*QuantMarketTime::instant(session.asObject().value(u"open").toString()), keptOpen);
        const qint64 close = std::min(*QuantMarketTime::instant(session.asObject().value(u"close").toString()), *end);
        if (open < close)
            sessions.append(JsonObject{{QStringLiteral("open"), QuantMarketTime::normalised(open)},
                                       {QStringLiteral("close"), QuantMarketTime::normalised(close)}});
    }
    specification.insert(QStringLiteral("sessions"), sessions);
    specification.insert(QStringLiteral("performance_start"), QuantMarketTime::normalised(*start));

    QString csv = headerColumns().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (qsizetype i = firstKept; i <= endIndex; ++i) {
        const JsonObject &bar = bars.at(i);
        QStringList line;
        for (int column = 0; column < 9; ++column)
            line.append(quotedField(bar.value(headerColumns().at(column)).toString()));
        line.append(quotedField(QStringLiteral("true")));
        csv += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return importCsv(csv.toUtf8(), specification);
}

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
        const auto source = QByteArray::fromBase64Encoding(encoded->asString().toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!source)
            invalidSnapshot();
        QuantDatasetSnapshot snapshot = importCsv(*source, *specification);
        if (snapshot.stored() != quantCanonical(decoded))
            fail("DATA_SNAPSHOT", QStringLiteral("Stored snapshot differs from its verified source"));
        return snapshot;
    } catch (const QuantDataError &) {
        throw;
    } catch (const std::exception &) {
        invalidSnapshot();
    }
}

} // namespace tavrin
