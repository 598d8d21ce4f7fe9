/*
 * Answers all language questions from one constant table, so codes, locales and labels cannot
 * drift apart. Lookups by member index the table directly, while lookups by text scan it and fall
 * back to English, so each lookup by text yields an offered language.
 */
#include "app/services/global/locale_type.h"

#include <array>

namespace tavrin {

namespace {

struct LocaleTypeRow {
    LocaleType type;
    const char *code;
    const char *language;
    const char *country;
    const char *label;
};

// Declaration order.
constexpr std::array<LocaleTypeRow, 8> rows{{
    {LocaleType::system, "system", "en", "US", "lang_followSystem"},
    {LocaleType::zh, "zh", "zh", "CN", "繁體中文"},
    {LocaleType::en, "en", "en", "US", "English"},
    {LocaleType::ja, "ja", "ja", "JP", "日本語"},
    {LocaleType::ar, "ar", "ar", "SA", "العربية"},
    {LocaleType::ko, "ko", "ko", "KR", "한국어"},
    {LocaleType::vi, "vi", "vi", "VN", "Tiếng Việt"},
    {LocaleType::th, "th", "th", "TH", "ไทย"},
}};

const LocaleTypeRow &rowOf(LocaleType type)
{
    // The enum value is the index, so rows must follow the order of LocaleType: ja is 3 and
    // rows[3] is Japanese. A new member needs its row at the same position.
    return rows[static_cast<std::size_t>(type)];
}

} // namespace

const QList<LocaleType> &LocaleTypeHelper::all()
{
    static const QList<LocaleType> members = [] {
        QList<LocaleType> list;
        for (const LocaleTypeRow &row : rows)
            list.append(row.type);
        return list;
    }();
    return members;
}

QString LocaleTypeHelper::code(LocaleType type)
{
    return QString::fromLatin1(rowOf(type).code);
}

AppLocale LocaleTypeHelper::locale(LocaleType type)
{
    const LocaleTypeRow &row = rowOf(type);
    return AppLocale(QString::fromLatin1(row.language), QString::fromLatin1(row.country));
}

QString LocaleTypeHelper::label(LocaleType type)
{
    // Labels hold non-Latin text and need UTF-8, unlike the ASCII codes.
    return QString::fromUtf8(rowOf(type).label);
}

LocaleType LocaleTypeHelper::getType(const QString &code)
{
    for (const LocaleTypeRow &row : rows) {
        // The comparison is case-sensitive, so "JA" is unknown and gives en.
        if (code == QLatin1String(row.code))
            return row.type;
    }
    return LocaleType::en;
}

AppLocale LocaleTypeHelper::normalizeLocale(const AppLocale &locale)
{
    for (const LocaleTypeRow &row : rows) {
        if (row.type != LocaleType::system && locale.languageCode() == QLatin1String(row.code))
            return LocaleTypeHelper::locale(row.type);
    }
    return LocaleTypeHelper::locale(LocaleType::en);
}

QMap<QString, LocaleType> LocaleTypeHelper::toMap()
{
    // QMap sorts by key, so iteration starts at "ar"; all() keeps the offered order.
    QMap<QString, LocaleType> map;
    for (const LocaleTypeRow &row : rows)
        map.insert(QString::fromLatin1(row.code), row.type);
    return map;
}

} // namespace tavrin
