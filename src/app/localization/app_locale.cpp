/*
 * Normalises language and country codes as a locale is built, so the name used as a key carries
 * current codes only where the tables know a replacement. Both factory functions split their input
 * into two codes and hand them to the constructor, the one place where replacement happens.
 */
#include "app/localization/app_locale.h"

#include <QHash>

namespace tavrin {

namespace {

// Deprecated codes and their preferred replacements (IANA language subtag
// registry).
const QHash<QString, QString> &languageReplacements()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    return table;
}

const QHash<QString, QString> &countryReplacements()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return table;
}

} // namespace

// The lookup passes the code itself as the default, so an unlisted code is kept. Matching is exact
// in letter case: "iw" becomes "he", but "IW" stays.
AppLocale::AppLocale(QString languageCode, std::optional<QString> countryCode)
    : languageCode_(languageReplacements().value(languageCode, languageCode))
{
    // An empty country counts as none, so "en_" and "en" give equal locales.
    if (countryCode && !countryCode->isEmpty())
        countryCode_ = countryReplacements().value(*countryCode, *countryCode);
}

AppLocale AppLocale::fromName(QStringView name)
{
    qsizetype separator = name.indexOf(u'_');
    // The hyphen is tried only when there is no underscore: "zh-Hant_TW" splits into "zh-Hant" and
    // "TW".
    if (separator < 0)
        separator = name.indexOf(u'-');
    if (separator < 0)
        return AppLocale(name.toString());
    return AppLocale(name.left(separator).toString(), name.mid(separator + 1).toString());
}

AppLocale AppLocale::fromQLocale(const QLocale &locale)
{
    return AppLocale(QLocale::languageToCode(locale.language()), QLocale::territoryToCode(locale.territory()));
}

QString AppLocale::name() const
{
    return languageCode_ + u'_' + countryCode_.value_or(QStringLiteral("null"));
}

} // namespace tavrin
