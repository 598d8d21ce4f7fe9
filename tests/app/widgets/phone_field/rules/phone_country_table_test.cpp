/*
 * Checks the shipped country list and the search that runs over it. The tests read the rows from
 * phoneCountryTable() and pass them to CountrySearch, so a changed row can fail the structural
 * checks, the pinned samples or the search expectations. Row count, leading rows and sample
 * translations are written out by hand, while the expected sets for calling codes are worked out
 * from the same table. The tests change nothing, so they can run in any order.
 */
#include "app/widgets/phone_field/rules/country_search.h"
#include "app/widgets/phone_field/rules/phone_country_table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace tavrin {
namespace {

// Looks a row up by its exact, case-sensitive code. A missing row throws, so the calling test
// fails with the code in the message instead of going on with a wrong row.
const PhoneCountry &country(const QString &isoCode)
{
    const QList<PhoneCountry> &table = phoneCountryTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const PhoneCountry &c) { return c.isoCode == isoCode; });
    if (found == table.end())
        throw std::runtime_error("no country " + isoCode.toStdString());
    return *found;
}

// Collecting flags and codes in sets proves them unique: 243 rows must leave 243 distinct values
// in each.
TEST(PhoneCountryTableTest, HoldsOneRowPerFlagWithConsistentCodes)
{
    const QList<PhoneCountry> &table = phoneCountryTable();
    ASSERT_EQ(table.size(), 243);
    QSet<QString> flags;
    QSet<QString> isoCodes;
    for (const PhoneCountry &entry : table) {
        SCOPED_TRACE(entry.isoCode.toStdString());
        flags.insert(entry.flag);
        isoCodes.insert(entry.isoCode);
        // The flag spells the ISO code in regional indicators.
        const QList<uint> points = entry.flag.toUcs4();
        // These two stop the test because the loop below indexes both. The flag is counted in code
        // points, since each regional indicator takes two UTF-16 units. For "AF" the points are
        // 0x1F1E6 + 0 and 0x1F1E6 + 5 = 0x1F1EB.
        ASSERT_EQ(points.size(), 2);
        ASSERT_EQ(entry.isoCode.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(points.at(i), 0x1F1E6u + uint(entry.isoCode.at(i).unicode() - u'A'));
        // Needed beside the digit check, as all_of is true for an empty string.
        EXPECT_FALSE(entry.dialCode.isEmpty());
        EXPECT_TRUE(std::all_of(entry.dialCode.begin(), entry.dialCode.end(), [](QChar c) { return c.isDigit(); }));
        EXPECT_GT(entry.minDigits, 0);
        EXPECT_LE(entry.minDigits, entry.maxDigits);
        EXPECT_FALSE(entry.name.isEmpty());
    }
    EXPECT_EQ(flags.size(), 243);
    EXPECT_EQ(isoCodes.size(), 243);
}

TEST(PhoneCountryTableTest, StartsWithTheFixedRowsAndKnowsTheirNames)
{
    struct Row {
        const char16_t *name;
        const char16_t *flag;
        const char *iso;
        const char *dial;
        int minDigits;
        int maxDigits;
    };
    const Row first[] = {{u"Afghanistan", u"🇦🇫", "AF", "93", 9, 9},
                         {u"Åland Islands", u"🇦🇽", "AX", "358", 15, 15},
                         {u"Albania", u"🇦🇱", "AL", "355", 9, 9}};
    for (int i = 0; i < 3; ++i) {
        const PhoneCountry &entry = phoneCountryTable().at(i);
        EXPECT_EQ(entry.name, QString::fromUtf16(first[i].name));
        EXPECT_EQ(entry.flag, QString::fromUtf16(first[i].flag));
        EXPECT_EQ(entry.isoCode, QLatin1String(first[i].iso));
        EXPECT_EQ(entry.dialCode, QLatin1String(first[i].dial));
        EXPECT_EQ(entry.minDigits, first[i].minDigits);
        EXPECT_EQ(entry.maxDigits, first[i].maxDigits);
    }
    const PhoneCountry &afghanistan = phoneCountryTable().front();
    // value() gives an empty string for a language the row lacks, so a lost translation shows up
    // as a mismatch.
    EXPECT_EQ(afghanistan.translatedNames.value(QStringLiteral("ja")), QStringLiteral("アフガニスタン"));
    EXPECT_EQ(afghanistan.translatedNames.value(QStringLiteral("zh")), QStringLiteral("阿富汗"));
    EXPECT_EQ(afghanistan.translatedNames.value(QStringLiteral("sk")), QStringLiteral("Afganistan"));
    EXPECT_EQ(afghanistan.translatedNames.value(QStringLiteral("ar")), QStringLiteral("أفغانستان"));
    EXPECT_EQ(afghanistan.translatedNames.size(), 21);

    // Taiwan's mobile numbers are written with the trunk 0 at home.
    EXPECT_EQ(country(QStringLiteral("TW")).dialCode, QStringLiteral("886"));
    EXPECT_EQ(country(QStringLiteral("TW")).minDigits, 10);
    EXPECT_EQ(country(QStringLiteral("TW")).maxDigits, 10);
}

TEST(PhoneCountryTableTest, SearchFindsByFoldedNameTranslationOrCallingCode)
{
    const QList<PhoneCountry> &table = phoneCountryTable();
    // Works out the expected rows from the table, so adding a country needs no edit here. The
    // digits may stand anywhere in the code: "93" is found in "93" and would be in "993". An empty
    // string is contained in every code, which gives the whole table for the lone "+" query.
    auto codesContaining = [&](const QString &digits) {
        QSet<QString> found;
        for (const PhoneCountry &entry : table) {
            if (entry.dialCode.contains(digits))
                found.insert(entry.isoCode);
        }
        return found;
    };
    struct Case {
        const char16_t *query;
        QSet<QString> expected;
    };
    // "afgan" is not part of "Afghanistan"; it hits through the Slovak name. The Chinese query
    // hits too although the search language is "en", so translations are searched whatever
    // language the picker shows.
    const Case cases[] = {
        // "New Zealand" holds "aland" too.
        {u"aland", {QStringLiteral("AX"), QStringLiteral("NZ")}},
        {u"ÅLAND", {QStringLiteral("AX"), QStringLiteral("NZ")}},
        {u"afgan", {QStringLiteral("AF")}},
        {u"阿富汗", {QStringLiteral("AF")}},
        {u"93", codesContaining(QStringLiteral("93"))},
        {u"+93", codesContaining(QStringLiteral("93"))},
        {u"81", codesContaining(QStringLiteral("81"))},
        {u"+", codesContaining(QString())},
    };
    for (const Case &c : cases) {
        const QString query = QString::fromUtf16(c.query);
        SCOPED_TRACE(query.toStdString());
        QSet<QString> found;
        for (const PhoneCountry &entry : CountrySearch::search(table, query, QStringLiteral("en")))
            found.insert(entry.isoCode);
        EXPECT_EQ(found, c.expected);
    }
    // Keeps the "93" cases meaningful: two empty sets would also compare equal.
    EXPECT_TRUE(codesContaining(QStringLiteral("93")).contains(QStringLiteral("AF")));
    EXPECT_GT(codesContaining(QStringLiteral("93")).size(), 1);
    EXPECT_EQ(CountrySearch::search(table, QString(), QStringLiteral("en")).size(), 243);
}

// Comparing neighbours is enough to prove the whole order, and equal names may stand side by side.
// The comparison is QString's own, by code unit, so sorting by locale collation could fail here.
TEST(PhoneCountryTableTest, PickerSortsByTheNameInItsLanguage)
{
    const QList<PhoneCountry> &table = phoneCountryTable();
    for (const char *language : {"ja", "zh", "ko", "ar"}) {
        SCOPED_TRACE(language);
        const QString code = QLatin1String(language);
        const QList<PhoneCountry> sorted = CountrySearch::search(table, QString(), code);
        // Without the full size an empty result would pass, as the loop below would have no pairs
        // to compare.
        ASSERT_EQ(sorted.size(), table.size());
        for (int i = 1; i < sorted.size(); ++i)
            EXPECT_LE(CountrySearch::localizedName(sorted.at(i - 1), code),
                      CountrySearch::localizedName(sorted.at(i), code));
    }
    const PhoneCountry &albania = country(QStringLiteral("AL"));
    // Korean has no names of its own: the English name, case kept.
    EXPECT_EQ(CountrySearch::localizedName(albania, QStringLiteral("ko")), QStringLiteral("Albania"));
    // A translated name keeps its capitals too; the language tag is matched
    // in lower case.
    EXPECT_EQ(CountrySearch::localizedName(albania, QStringLiteral("de")), QStringLiteral("Albanien"));
    EXPECT_EQ(CountrySearch::localizedName(albania, QStringLiteral("DE")), QStringLiteral("Albanien"));
    EXPECT_EQ(CountrySearch::localizedName(albania, QStringLiteral("zh")), QStringLiteral("阿尔巴尼亚"));
}

} // namespace
} // namespace tavrin
