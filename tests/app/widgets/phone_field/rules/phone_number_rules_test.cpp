/*
 * Pins the rules around a typed phone number: its verdict against a country's length limits, the
 * entry built from it, the country chosen at first, and the folding and matching behind the
 * country search. Rows are made by hand through sample(), so no result depends on the shipped
 * country table. The cases run in tables, each pairing an input with the one outcome allowed.
 */
#include "app/widgets/phone_field/rules/country_search.h"
#include "app/widgets/phone_field/rules/phone_entry.h"
#include "app/widgets/phone_field/rules/phone_number_check.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The code doubles as the name, and the row has no flag or translations; tests that need those set
// them afterwards.
PhoneCountry sample(const char *iso, const char *dial, int minDigits, int maxDigits)
{
    return {QLatin1String(iso), {}, QString(), QLatin1String(iso), QLatin1String(dial), minDigits, maxDigits};
}

TEST(PhoneNumberCheckTest, RefusesNonNumbersFirstThenWrongLengths)
{
    const PhoneCountry nineDigits = sample("AF", "93", 9, 9);
    struct Case {
        const char *text;
        PhoneNumberVerdict verdict;
    };
    // The inputs with a letter or a space have nine characters or fewer, and "12345678a" would fit
    // the length, so its verdict shows that the numeric check comes first. A lone "+" leaves no
    // digits and counts as missing. "+12345678" is nine characters long and passes, while
    // "+123456789" has ten and fails.
    const Case cases[] = {
        {"", PhoneNumberVerdict::required},
        {"12345678a", PhoneNumberVerdict::required},
        {"abc", PhoneNumberVerdict::required},
        {" 12345678", PhoneNumberVerdict::required},
        {"1234 5678", PhoneNumberVerdict::required},
        {"+", PhoneNumberVerdict::required},
        {"12345678", PhoneNumberVerdict::length},
        {"1234567890", PhoneNumberVerdict::length},
        {"123456789", PhoneNumberVerdict::valid},
        {"000000000", PhoneNumberVerdict::valid},
        // Pluses are ignored for "numeric" but count in the length.
        {"+12345678", PhoneNumberVerdict::valid},
        {"+123456789", PhoneNumberVerdict::length},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PhoneNumberCheck::verdict(QLatin1String(c.text), nineDigits), c.verdict);
    }
    // Digits of other scripts are no whole decimal number here.
    EXPECT_FALSE(PhoneNumberCheck::isNumeric(QStringLiteral("١٢٣")));
}

TEST(PhoneNumberCheckTest, EntryCarriesThePlusCodeAndTheTextAsTyped)
{
    // The plus is put before the calling code only. The typed text keeps its own plus, leading
    // zeros and space.
    const PhoneEntry entry = PhoneEntry::of(sample("AF", "93", 9, 9), QStringLiteral("+0070 1"));
    EXPECT_EQ(entry, (PhoneEntry{QStringLiteral("AF"), QStringLiteral("+93"), QStringLiteral("+0070 1")}));
}

TEST(PhoneNumberCheckTest, InitialCountryIsTheExactIsoCodeElseTheFirst)
{
    // The wanted country is second, so a hit can't be mistaken for the fallback to the first row.
    // "al" falls back, as case counts.
    const QList<PhoneCountry> countries{sample("AF", "93", 9, 9), sample("AL", "355", 9, 9)};
    EXPECT_EQ(PhoneCountry::initial(countries, QStringLiteral("AL")).isoCode, QStringLiteral("AL"));
    for (const char *iso : {"", "XX", "al"})
        EXPECT_EQ(PhoneCountry::initial(countries, QLatin1String(iso)).isoCode, QStringLiteral("AF")) << iso;
}

TEST(CountrySearchTest, FoldsTheAccentedLettersOfItsTable)
{
    // Folding keeps the case, so ignoring case is a separate step of matching.
    EXPECT_EQ(CountrySearch::fold(QStringLiteral("ÀÁÂÃÄÅàáâãäåÒÓÔÕÖØòóôõöøÈÉÊËèéêëð")),
              QStringLiteral("AAAAAAaaaaaaOOOOOOooooooEEEEeeeee"));
    EXPECT_EQ(CountrySearch::fold(QStringLiteral("ÇçÐÌÍÎÏìíîïÙÚÛÜùúûüÑñŠšŸÿýŽž")),
              QStringLiteral("CcDIIIIiiiiUUUUuuuuNnSsYyyZz"));
    // Letters outside the table stay as they are.
    EXPECT_EQ(CountrySearch::fold(QStringLiteral("ŁłÆæß")), QStringLiteral("ŁłÆæß"));
}

TEST(CountrySearchTest, MatchesNamesWithoutPlusAndCaseAndCodesOnlyForNumbers)
{
    // The plus sign in the name and the accent in the translation are there to be ignored:
    // "someplace" finds "Some+Place" and "ele" finds "Éle". Codes match in the middle too, as
    // "+112" loses its plus and is found in "4112". An empty query matches.
    PhoneCountry plus = sample("XP", "4112", 5, 6);
    plus.name = QStringLiteral("Some+Place");
    plus.translatedNames.insert(QStringLiteral("fr"), QStringLiteral("Éle"));
    struct Case {
        const char16_t *query;
        bool match;
    };
    const Case cases[] = {
        {u"someplace", true}, {u"SOME", true}, {u"ele", true},  {u"éle", true},   {u"411", true},
        {u"+112", true},      {u"+9", false},  {u"12x", false}, {u"4112", true},  {u"", true},
    };
    for (const Case &c : cases) {
        const QString query = QString::fromUtf16(c.query);
        EXPECT_EQ(CountrySearch::matches(plus, query), c.match) << query.toStdString();
    }
}

} // namespace
} // namespace tavrin
