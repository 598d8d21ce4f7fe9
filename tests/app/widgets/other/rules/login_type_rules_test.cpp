#include "app/widgets/other/rules/account_phone_countries.h"
#include "app/widgets/other/rules/login_type_choice.h"
#include "app/widgets/phone_field/rules/phone_country_table.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(LoginTypeTest, EachTypeCarriesItsIndexAndAccountKind)
{
    ASSERT_EQ(loginTypes(), (QList<LoginType>{LoginType::email, LoginType::mobile}));
    EXPECT_EQ(loginTypeValue(LoginType::email), 0);
    EXPECT_EQ(loginTypeValue(LoginType::mobile), 1);
    EXPECT_EQ(accountType(LoginType::email), AccountTypeEnum::email);
    EXPECT_EQ(accountType(LoginType::mobile), AccountTypeEnum::mobile);
    EXPECT_NE(loginTypeLabelKey(LoginType::email), loginTypeLabelKey(LoginType::mobile));
}

TEST(LoginTypeChoiceTest, PressesSelectTheSegmentsTypeAndRaiseItsFlagAlone)
{
    struct Case {
        QList<int> presses;
        LoginType selected;
        QList<bool> flags;
    };
    const QList<Case> cases{
        {{}, LoginType::email, {true, false}},
        {{1}, LoginType::mobile, {false, true}},
        {{1, 1}, LoginType::mobile, {false, true}},
        {{1, 0}, LoginType::email, {true, false}},
        {{0}, LoginType::email, {true, false}},
        // Indices without a segment change nothing.
        {{1, 2, -1}, LoginType::mobile, {false, true}},
    };
    for (const Case &c : cases) {
        LoginTypeChoice choice;
        for (int index : c.presses)
            choice.press(index);
        EXPECT_EQ(choice.selected(), c.selected) << c.presses.size();
        EXPECT_EQ(choice.flags(), c.flags) << c.presses.size();
    }
}

TEST(AccountPhoneCountriesTest, OnlyTaiwanTakesExactlyTenDigits)
{
    const QList<PhoneCountry> &table = phoneCountryTable();
    const QList<PhoneCountry> &countries = accountPhoneCountries();
    ASSERT_EQ(countries.size(), table.size());
    int changed = 0;
    for (int i = 0; i < table.size(); ++i) {
        if (countries.at(i).isoCode != u"TW") {
            EXPECT_EQ(countries.at(i), table.at(i)) << table.at(i).isoCode.toStdString();
            continue;
        }
        ++changed;
        PhoneCountry expected = table.at(i);
        expected.minDigits = 10;
        expected.maxDigits = 10;
        EXPECT_EQ(countries.at(i), expected);
    }
    EXPECT_EQ(changed, 1);
}

} // namespace
} // namespace tavrin
