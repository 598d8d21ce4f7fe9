/*
 * Reads a plain day text and returns the local time of that day's UTC-5 midnight, throwing when
 * the text is no date.
 */
#include "app/data/model/market/calendar_date.h"

#include "app/utils/model/json_text_form.h"
#include "app/utils/model/model_reader.h"

#include <QDate>

namespace tavrin {

QDateTime readCalendarDate(const ModelReader &reader, QStringView key)
{
    const JsonValue value = reader.any(key).orDefault(JsonValue());
    FieldLookup field{.key = key, .expected = u"date", .value = &value};
    const QDate date = QDate::fromString(jsonTextForm(value), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throwFieldTypeError(field);
    constexpr int kOffsetSeconds = -5 * 3600;
    // "2024-03-05" is 05:00 UTC that day: 06:00 in a UTC+1 zone, but 21:00 on March 4 at UTC-8.
    return QDateTime(date, QTime(0, 0), Qt::OffsetFromUTC, kOffsetSeconds).toLocalTime();
}

} // namespace tavrin
