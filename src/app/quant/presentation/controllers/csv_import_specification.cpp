/*
 * Writes the settings JSON for a simple CSV import and supplies the sample file. Facts about the
 * data come from the file's preview, prices and limits from the form, and the rest are fixed
 * values.
 */
#include "app/quant/presentation/controllers/csv_import_specification.h"

namespace tavrin {

// The conversion to UTC has to come before the literal Z: 08:00:00.005 in UTC+8 becomes
// 00:00:00.005Z on the same day.
QString CsvImportSpecification::isoTime(const QDateTime &time)
{
    // Milliseconds are the finest the clock gives, so no microseconds show.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QString CsvImportSpecification::simple(const JsonObject &preview, const CsvImportFields &fields,
                                       const QDateTime &acquiredAt)
{
    // Steps and minimums are trimmed but stay text, so "0.00000001" keeps its exact digits instead
    // of passing through a floating-point number. They are not validated here.
    JsonObject instrument;
    instrument.append(QStringLiteral("instrument_id"), preview.value(u"instrument_id"));
    instrument.append(QStringLiteral("quote_currency"), fields.quoteCurrency.trimmed().toUpper());
    instrument.append(QStringLiteral("price_step"), fields.priceStep.trimmed());
    instrument.append(QStringLiteral("quantity_step"), fields.quantityStep.trimmed());
    instrument.append(QStringLiteral("money_step"), fields.moneyStep.trimmed());
    instrument.append(QStringLiteral("minimum_quantity"), fields.minimumQuantity.trimmed());
    instrument.append(QStringLiteral("minimum_notional"), fields.minimumNotional.trimmed());
    instrument.append(QStringLiteral("timezone"), QStringLiteral("UTC"));
    instrument.append(QStringLiteral("calendar_id"), QStringLiteral("csv-utc-sessions-v1"));
    // One session spans the whole file. With a first open of 00:00 and a last close of 00:02, it
    // covers those two minutes, and gaps between the rows are not described.
    JsonObject session;
    session.append(QStringLiteral("open"), preview.value(u"first_open"));
    session.append(QStringLiteral("close"), preview.value(u"last_close"));
    JsonObject specification;
    specification.append(QStringLiteral("instrument"), std::move(instrument));
    specification.append(QStringLiteral("timeframe"), preview.value(u"timeframe"));
    specification.append(QStringLiteral("source"), fields.source.trimmed());
    specification.append(QStringLiteral("adjustment"), QStringLiteral("raw-no-actions"));
    specification.append(QStringLiteral("volume_unit"), QStringLiteral("base_quantity"));
    specification.append(QStringLiteral("acquired_at"), isoTime(acquiredAt));
    // The same value as the session's open, so performance is counted from the first bar.
    specification.append(QStringLiteral("performance_start"), preview.value(u"first_open"));
    specification.append(QStringLiteral("calendar_version"), 1);
    specification.append(QStringLiteral("sessions"), JsonArray{JsonValue(std::move(session))});
    return QString::fromUtf8(Json::compact(JsonValue(std::move(specification))));
}

QByteArray CsvImportSpecification::templateBytes()
{
    // The sample rows are consecutive: the first closes at 00:01, exactly where the second opens,
    // and each spans the one minute its timeframe states. Keep that when editing them, along with
    // the column order of the header.
    return QByteArrayLiteral(
        "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n"
        "SYMBOL,1m,2026-01-01T00:00:00Z,2026-01-01T00:01:00Z,90000.00,90010.00,89990.00,90005.00,1.00000,true\n"
        "SYMBOL,1m,2026-01-01T00:01:00Z,2026-01-01T00:02:00Z,90005.00,90015.00,90000.00,90010.00,2.00000,true\n");
}

} // namespace tavrin
