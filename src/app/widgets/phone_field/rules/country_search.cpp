/*
 * Decides which countries fit a query and in what order they are listed. search filters with
 * matches, which compares the query either with the calling code or with the names, and then sorts
 * by localizedName. Query and names go through the same lower-casing and folding before they are
 * compared, so a change to one side must be made to the other.
 */
#include "app/widgets/phone_field/rules/country_search.h"

#include "app/widgets/phone_field/rules/phone_number_check.h"

#include <QHash>

#include <algorithm>

namespace tavrin {

namespace {

// Built on first use and shared afterwards. Its keys are single accented characters, so a plain
// letter followed by a combining accent passes through fold unchanged.
const QHash<QChar, QChar> &foldTable()
{
    static const QHash<QChar, QChar> table = [] {
        const QList<std::pair<QString, QChar>> groups{
            {QStringLiteral("ÀÁÂÃÄÅ"), u'A'}, {QStringLiteral("àáâãäå"), u'a'}, {QStringLiteral("ÒÓÔÕÖØ"), u'O'},
            {QStringLiteral("òóôõöø"), u'o'}, {QStringLiteral("ÈÉÊË"), u'E'},   {QStringLiteral("èéêëð"), u'e'},
            {QStringLiteral("Ç"), u'C'},      {QStringLiteral("ç"), u'c'},      {QStringLiteral("Ð"), u'D'},
            {QStringLiteral("ÌÍÎÏ"), u'I'},   {QStringLiteral("ìíîï"), u'i'},   {QStringLiteral("ÙÚÛÜ"), u'U'},
            {QStringLiteral("ùúûü"), u'u'},   {QStringLiteral("Ñ"), u'N'},      {QStringLiteral("ñ"), u'n'},
            {QStringLiteral("Š"), u'S'},      {QStringLiteral("š"), u's'},      {QStringLiteral("Ÿ"), u'Y'},
            {QStringLiteral("ÿý"), u'y'},     {QStringLiteral("Ž"), u'Z'},      {QStringLiteral("ž"), u'z'},
        };
        QHash<QChar, QChar> letters;
        for (const auto &[from, to] : groups) {
            for (const QChar letter : from)
                letters.insert(letter, to);
        }
        return letters;
    }();
    return table;
}

// Expects a query already in lower case and folded, as matches passes it. Translations in all
// languages are tried, so a country can be found by a name the picker does not show.
bool namesContain(const PhoneCountry &country, const QString &query)
{
    if (CountrySearch::fold(QString(country.name).remove(QLatin1Char('+')).toLower()).contains(query))
        return true;
    return std::any_of(country.translatedNames.cbegin(), country.translatedNames.cend(),
                       [&](const QString &name) { return CountrySearch::fold(name.toLower()).contains(query); });
}

} // namespace

QString CountrySearch::fold(const QString &text)
{
    QString folded = text;
    for (QChar &letter : folded)
        letter = foldTable().value(letter, letter);
    return folded;
}

QString CountrySearch::localizedName(const PhoneCountry &country, const QString &languageCode)
{
    // The language tag is matched in lower case; the name is shown as the
    // table writes it, like the English one.
    const auto found = country.translatedNames.constFind(languageCode.toLower());
    return found != country.translatedNames.cend() ? *found : country.name;
}

bool CountrySearch::matches(const PhoneCountry &country, const QString &query)
{
    const QString q = fold(query.toLower());
    // "+49" and "49" both look for 49 anywhere in the code, and "1" finds 212 as well as 1. A lone
    // "+" leaves an empty string, which every code contains, so all countries stay listed.
    if (PhoneNumberCheck::isNumeric(q) || q.startsWith(QLatin1Char('+'))) {
        const QString digits = q.startsWith(QLatin1Char('+')) ? q.mid(1) : q;
        return country.dialCode.contains(digits);
    }
    return namesContain(country, q);
}

QList<PhoneCountry> CountrySearch::search(const QList<PhoneCountry> &countries, const QString &query,
                                          const QString &languageCode)
{
    // The name is looked up once per country instead of at each comparison. The pointers lead into
    // countries, which outlives this call, and only the sorted result is copied.
    QList<std::pair<QString, const PhoneCountry *>> found;
    for (const PhoneCountry &country : countries) {
        if (matches(country, query))
            found.append({localizedName(country, languageCode), &country});
    }
    // Code-unit order puts "Zypern" before "Österreich". Countries with equal names keep the order
    // they came in.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<PhoneCountry> sorted;
    sorted.reserve(found.size());
    for (const auto &[name, country] : found)
        sorted.append(*country);
    return sorted;
}

} // namespace tavrin
