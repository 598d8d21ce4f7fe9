#include "app/widgets/other/account_input.h"
#include "app/widgets/other/password_input.h"

#include "app/widgets/phone_field/country_button.h"
#include "app/widgets/phone_field/intl_phone_field.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

// An account input on a shown window, recording what it reports.
class AccountInputTest : public ::testing::Test {
protected:
    void open(LoginType type, const QString &isoCode = QStringLiteral("TW"))
    {
        AccountInput::Settings settings;
        settings.loginType = type;
        settings.mobileIsoCode = isoCode;
        settings.emailLabel = QStringLiteral("E-mail");
        settings.mobileLabel = QStringLiteral("Mobile");
        settings.emailValidator = [](const std::optional<QString> &value) -> std::optional<QString> {
            if (value.value_or(QString()).contains(u'@'))
                return std::nullopt;
            return QStringLiteral("bad e-mail");
        };
        settings.mobileLengthError = QStringLiteral("bad length");
        settings.onCountryChanged = [this](const PhoneCountry &country) { countries.append(country.isoCode); };
        settings.onSavedEmail = [this](const QString &text) { savedEmails.append(text); };
        settings.onSavedMobile = [this](const PhoneEntry &entry) { savedMobiles.append(entry); };
        settings.onChangedEmail = [this](const QString &text) { changedEmails.append(text); };
        settings.onChangedMobile = [this](const PhoneEntry &entry) { changedMobiles.append(entry); };
        input = std::make_unique<AccountInput>(std::move(settings));
        input->resize(420, 160);
        input->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(input.get()));
    }

    QStringList countries;
    QStringList savedEmails;
    QList<PhoneEntry> savedMobiles;
    QStringList changedEmails;
    QList<PhoneEntry> changedMobiles;
    std::unique_ptr<AccountInput> input;
};

TEST_F(AccountInputTest, TaiwanNumbersHaveExactlyTenDigits)
{
    struct Case {
        const char *typed;
        bool valid;
        const char *kept;
    };
    const Case cases[] = {
        {"091234567", false, "091234567"},
        {"0912345678", true, "0912345678"},
        // The eleventh digit does not get in.
        {"09123456789", true, "0912345678"},
    };
    for (const Case &c : cases) {
        open(LoginType::mobile);
        IntlPhoneField *phone = input->phoneField();
        ASSERT_NE(phone, nullptr);
        ASSERT_EQ(input->emailField(), nullptr);
        EXPECT_EQ(phone->selectedCountry().isoCode, QStringLiteral("TW"));
        QTest::keyClicks(phone->editor(), QString::fromLatin1(c.typed));
        EXPECT_EQ(input->validate(), c.valid) << c.typed;
        EXPECT_EQ(phone->errorText(), c.valid ? QString() : QStringLiteral("bad length")) << c.typed;
        EXPECT_EQ(phone->editor()->text(), QString::fromLatin1(c.kept));
        input->save();
        ASSERT_FALSE(savedMobiles.isEmpty());
        EXPECT_EQ(savedMobiles.back(),
                  (PhoneEntry{QStringLiteral("TW"), QStringLiteral("+886"), QString::fromLatin1(c.kept)}));
    }
}

TEST_F(AccountInputTest, TheEmailFieldValidatesAndReportsThroughTheOwnersCallbacks)
{
    open(LoginType::email);
    OutlinedTextField *email = input->emailField();
    ASSERT_NE(email, nullptr);
    ASSERT_EQ(input->phoneField(), nullptr);
    EXPECT_EQ(email->editor()->echoMode(), QLineEdit::Normal);
    QTest::keyClicks(email->editor(), QStringLiteral("ab"));
    EXPECT_EQ(changedEmails, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_TRUE(email->errorText().isEmpty()) << "no message before the form validates";
    EXPECT_FALSE(input->validate());
    EXPECT_EQ(email->errorText(), QStringLiteral("bad e-mail"));
    // After a validation the message follows the edits.
    QTest::keyClicks(email->editor(), QStringLiteral("@x.io"));
    EXPECT_TRUE(email->errorText().isEmpty());
    input->save();
    EXPECT_EQ(savedEmails, QStringList{QStringLiteral("ab@x.io")});
    EXPECT_TRUE(changedMobiles.isEmpty());
}

TEST_F(AccountInputTest, AnotherLoginTypeReplacesTheFieldAndStartsThePhoneFieldAfresh)
{
    open(LoginType::mobile, QStringLiteral("JP"));
    QTest::keyClicks(input->phoneField()->editor(), QStringLiteral("9012"));
    ASSERT_EQ(changedMobiles.size(), 4);
    EXPECT_EQ(changedMobiles.back(), (PhoneEntry{QStringLiteral("JP"), QStringLiteral("+81"), QStringLiteral("9012")}));

    input->setLoginType(LoginType::email);
    EXPECT_EQ(input->loginType(), LoginType::email);
    EXPECT_EQ(input->phoneField(), nullptr);
    ASSERT_NE(input->emailField(), nullptr);
    EXPECT_TRUE(input->emailField()->isVisible());
    EXPECT_TRUE(input->emailField()->editor()->text().isEmpty());

    input->setLoginType(LoginType::mobile);
    IntlPhoneField *phone = input->phoneField();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(input->emailField(), nullptr);
    EXPECT_TRUE(phone->isVisible());
    EXPECT_EQ(phone->selectedCountry().isoCode, QStringLiteral("JP"));
    EXPECT_TRUE(phone->editor()->text().isEmpty());
    EXPECT_EQ(input->findChildren<IntlPhoneField *>().size(), 1);
}

class PasswordInputTest : public ::testing::Test {
protected:
    void open(bool obscure)
    {
        PasswordInput::Settings settings;
        settings.obscure = obscure;
        settings.label = QStringLiteral("Password");
        settings.onToggleVisibility = [this] { ++toggles; };
        settings.validator = [](const std::optional<QString> &value) -> std::optional<QString> {
            if (value.value_or(QString()).size() >= 8)
                return std::nullopt;
            return QStringLiteral("too short");
        };
        settings.onChanged = [this](const QString &text) { changed.append(text); };
        settings.onSaved = [this](const QString &text) { saved.append(text); };
        input = std::make_unique<PasswordInput>(std::move(settings));
        input->resize(420, input->sizeHint().height());
        input->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(input.get()));
    }

    QLineEdit *editor() const { return input->field()->editor(); }

    int toggles = 0;
    QStringList changed;
    QStringList saved;
    std::unique_ptr<PasswordInput> input;
};

TEST_F(PasswordInputTest, TakesSixteenCharactersAndCountsThem)
{
    open(true);
    EXPECT_EQ(input->field()->counterText(), QStringLiteral("0/16"));
    QTest::keyClicks(editor(), QStringLiteral("Abcdefgh1234567"));
    EXPECT_EQ(input->field()->counterText(), QStringLiteral("15/16"));
    QTest::keyClicks(editor(), QStringLiteral("8"));
    EXPECT_EQ(editor()->text(), QStringLiteral("Abcdefgh12345678"));
    const qsizetype reports = changed.size();
    // The seventeenth character, typed or pasted, does not get in.
    QTest::keyClicks(editor(), QStringLiteral("9"));
    editor()->insert(QStringLiteral("xyz"));
    EXPECT_EQ(editor()->text(), QStringLiteral("Abcdefgh12345678"));
    EXPECT_EQ(changed.size(), reports);
    EXPECT_EQ(input->field()->counterText(), QStringLiteral("16/16"));
    EXPECT_TRUE(input->field()->validate());
    input->field()->save();
    EXPECT_EQ(saved, QStringList{QStringLiteral("Abcdefgh12345678")});
}

TEST_F(PasswordInputTest, TheEyeAsksTheOwnerWhoseFlagHidesOrShowsTheText)
{
    open(true);
    QTest::keyClicks(editor(), QStringLiteral("secret"));
    EXPECT_EQ(editor()->echoMode(), QLineEdit::Password);
    const QImage struck = input->toggleButton()->icon().pixmap(PasswordInput::iconSize).toImage();

    QTest::mouseClick(input->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(toggles, 1);
    // The field changes only when the owner hands the flag back.
    EXPECT_EQ(editor()->echoMode(), QLineEdit::Password);
    input->setObscure(false);
    EXPECT_EQ(editor()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(editor()->text(), QStringLiteral("secret"));
    EXPECT_NE(input->toggleButton()->icon().pixmap(PasswordInput::iconSize).toImage(), struck);

    QTest::mouseClick(input->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(toggles, 2);
    input->setObscure(true);
    EXPECT_EQ(editor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(input->toggleButton()->icon().pixmap(PasswordInput::iconSize).toImage(), struck);
}

} // namespace
} // namespace tavrin
