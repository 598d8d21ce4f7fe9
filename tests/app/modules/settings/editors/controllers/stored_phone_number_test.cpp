/*
 * Splits stored phone strings into country, dial code and number, and joins such splits back into
 * one string with a leading plus. The first two tests walk tables of cases, the splitting one over
 * a small country list built by a helper. The last runs a number through both directions with the
 * app's own country table.
 */
#include "app/modules/settings/editors/controllers/stored_phone_number.h"

#include "app/widgets/other/rules/account_phone_countries.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

PhoneCountry country(const char *iso, const char *dial)
{
    PhoneCountry entry;
    entry.isoCode = QString::fromLatin1(iso);
    entry.dialCode = QString::fromLatin1(dial);
    return entry;
}

TEST(StoredPhoneNumberTest, TheLongestDialCodeWinsAndAnEarlierEntryWinsATie)
{
    // The order matters. US and CA share code 1, so +12025550100 must go to US, which is listed
    // first. AG's 1268 also starts with 1 but stands after both, so +12684641234 reaches AG only
    // if length outranks position. The empty code is a prefix of everything, yet 4412345 must
    // still give an empty entry.
    const QList<PhoneCountry> table{country("US", "1"), country("CA", "1"), country("AG", "1268"),
                                    country("JP", "81"), country("EMPTY", "")};
    const struct {
        const char *stored;
        PhoneEntry split;
    } rows[] = {
        {"+819012345678", {QStringLiteral("JP"), QStringLiteral("81"), QStringLiteral("9012345678")}},
        {"819012345678", {QStringLiteral("JP"), QStringLiteral("81"), QStringLiteral("9012345678")}},
        {"+12684641234", {QStringLiteral("AG"), QStringLiteral("1268"), QStringLiteral("4641234")}},
        {"+12025550100", {QStringLiteral("US"), QStringLiteral("1"), QStringLiteral("2025550100")}},
        {"+81", {QStringLiteral("JP"), QStringLiteral("81"), QString()}},
        // Nothing to split: empty, no digits, other characters, no dial code.
        {"", {}},
        {"+", {}},
        {"++81901", {}},
        {"+81 90", {}},
        {"81-90", {}},
        {"+٨١٩٠", {}},
        {"4412345", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        // One row holds non-ASCII digits in UTF-8; read as Latin-1 they would become other
        // characters and the case would be lost.
        EXPECT_EQ(StoredPhoneNumber::parse(QString::fromUtf8(row.stored), table), row.split);
    }
}

TEST(StoredPhoneNumberTest, TheInternationalFormPutsOnePlusInFront)
{
    const struct {
        PhoneEntry phone;
        const char *international;
    } rows[] = {
        {{QStringLiteral("JP"), QStringLiteral("81"), QStringLiteral("9012345678")}, "+819012345678"},
        {{QStringLiteral("JP"), QStringLiteral("+81"), QStringLiteral("9012345678")}, "+819012345678"},
        {{}, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.international);
        EXPECT_EQ(StoredPhoneNumber::international(row.phone), QString::fromLatin1(row.international));
    }
    // The overload for a whole string adds the plus only where it is absent.
    EXPECT_EQ(StoredPhoneNumber::international(QStringLiteral("819012345678")), QStringLiteral("+819012345678"));
    EXPECT_EQ(StoredPhoneNumber::international(QStringLiteral("+819012345678")), QStringLiteral("+819012345678"));
}

TEST(StoredPhoneNumberTest, TheAccountTableSplitsAStoredJapaneseNumber)
{
    const PhoneEntry split = StoredPhoneNumber::parse(QStringLiteral("+819012345678"), accountPhoneCountries());
    EXPECT_EQ(split.isoCode, QStringLiteral("JP"));
    EXPECT_EQ(StoredPhoneNumber::international(split), QStringLiteral("+819012345678"));
}

} // namespace
} // namespace tavrin
