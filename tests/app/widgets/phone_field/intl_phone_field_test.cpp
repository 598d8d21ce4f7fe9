/*
 * Drives a phone field through real key presses, pastes and clicks, and checks its text, its
 * messages and what it reports. The fixture's callbacks append to lists that the tests then
 * compare, so a missing or surplus report shows up as a wrong count. Edits, country picks and
 * saving report separately, and a pick does not repeat the number. A test has to call open()
 * first, since the field does not exist before that.
 */
#include "app/widgets/phone_field/intl_phone_field.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/phone_field/country_button.h"
#include "app/widgets/phone_field/country_picker.h"
#include "app/widgets/phone_field/country_picker_dialog.h"
#include "app/widgets/phone_field/rules/phone_country_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace tavrin {
namespace {

// A phone field over the whole table, on a shown window, recording what it
// reports.
class IntlPhoneFieldTest : public ::testing::Test {
protected:
    // AF is the default because its numbers run to nine digits, the limit that the typing and
    // paste tests count on.
    void open(const QString &initialIsoCode = QStringLiteral("AF"))
    {
        IntlPhoneField::Settings settings;
        settings.countries = phoneCountryTable();
        settings.label = QStringLiteral("Mobile");
        settings.initialIsoCode = initialIsoCode;
        settings.lengthErrorText = QStringLiteral("wrong length");
        settings.languageCode = QStringLiteral("en");
        // The callbacks write into the fixture, which therefore has to outlive the field.
        settings.onChanged = [this](const PhoneEntry &entry) { changed.append(entry); };
        settings.onCountryChanged = [this](const PhoneCountry &country) { picked.append(country.isoCode); };
        settings.onSaved = [this](const PhoneEntry &entry) { saved.append(entry); };
        field = std::make_unique<IntlPhoneField>(std::move(settings));
        field->resize(420, field->sizeHint().height());
        field->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
    }

    CountryPickerDialog *openPicker()
    {
        QTest::mouseClick(field->countryButton(), Qt::LeftButton);
        CountryPickerDialog *dialog = field->picker();
        // A dialog that exists but is not visible counts as not opened, so the null check in a
        // test covers both cases.
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    QList<PhoneEntry> changed;
    QStringList picked;
    QList<PhoneEntry> saved;
    // Declared last, so it is destroyed before the lists its callbacks write to.
    std::unique_ptr<IntlPhoneField> field;
};

TEST_F(IntlPhoneFieldTest, TypingReportsEachEditAndValidatesTheLength)
{
    open();
    EXPECT_TRUE(field->errorText().isEmpty()) << "no message before the user touched the field";
    // An untouched field shows no message, but an explicit validate() brings out the one for a
    // missing number.
    EXPECT_FALSE(field->validate());
    EXPECT_EQ(field->errorText(), keyText(QStringLiteral("errorTip_required")));

    QTest::keyClicks(field->editor(), QStringLiteral("70012345"));
    // One report for each key, carrying the whole number so far and not just the new digit.
    ASSERT_EQ(changed.size(), 8);
    EXPECT_EQ(changed.back(), (PhoneEntry{QStringLiteral("AF"), QStringLiteral("+93"), QStringLiteral("70012345")}));
    // The message follows the typing without another validate(): eight digits are one short of
    // nine.
    EXPECT_EQ(field->errorText(), QStringLiteral("wrong length"));
    EXPECT_EQ(field->counterText(), QStringLiteral("8/9"));

    // This makes nine characters, the right length, but a letter counts as no number at all and
    // gets the message for a missing one.
    QTest::keyClicks(field->editor(), QStringLiteral("a"));
    EXPECT_EQ(field->errorText(), keyText(QStringLiteral("errorTip_required")));
    QTest::keyClick(field->editor(), Qt::Key_Backspace);
    QTest::keyClicks(field->editor(), QStringLiteral("6"));
    EXPECT_TRUE(field->validate());
    EXPECT_TRUE(field->errorText().isEmpty());

    // The tenth character does not get in.
    const qsizetype reports = changed.size();
    // The field is full at nine, so the key changes nothing, and an edit that changes nothing is
    // not reported.
    QTest::keyClicks(field->editor(), QStringLiteral("7"));
    EXPECT_EQ(field->editor()->text(), QStringLiteral("700123456"));
    EXPECT_EQ(changed.size(), reports);

    field->save();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.front().number, QStringLiteral("700123456"));
}

TEST_F(IntlPhoneFieldTest, PastedLettersAreRefusedByTheValidation)
{
    open();
    struct Case {
        const char *pasted;
        const char *text;
        bool valid;
    };
    // Letters are judged before length: "phone" is also too short, yet it gets the message for a
    // missing number. A plus sign is accepted, and the 13 digits of the last row are cut to nine.
    const Case cases[] = {
        {"70O12E456", "70O12E456", false},
        {"phone", "phone", false},
        {"+93700123", "+93700123", true},
        // A long paste is cut at the country's longest number.
        {"7001234567890", "700123456", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        // All rows share one field, so the text of the row before has to go first or the paste
        // would be added to it.
        field->editor()->clear();
        QApplication::clipboard()->setText(QLatin1String(c.pasted));
        field->editor()->setFocus();
        // Pasting by shortcut needs the focus set just above, and takes the same way in as a
        // user's paste.
        QTest::keyClick(field->editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->editor()->text(), QLatin1String(c.text));
        ASSERT_FALSE(changed.isEmpty());
        // Refused text is still reported unchanged, so whoever listens has to validate and cannot
        // take a report as a valid number.
        EXPECT_EQ(changed.back().number, QLatin1String(c.text)) << "the owner hears the text as it is";
        EXPECT_EQ(field->validate(), c.valid);
        EXPECT_EQ(field->errorText(), c.valid ? QString() : keyText(QStringLiteral("errorTip_required")));
    }
}

TEST_F(IntlPhoneFieldTest, PickingACountryReportsOnlyTheCountry)
{
    open();
    QTest::keyClicks(field->editor(), QStringLiteral("912345678"));
    const qsizetype reports = changed.size();

    CountryPickerDialog *dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->picker()->shown().size(), 243);
    QTest::keyClicks(dialog->picker()->searchField(), QStringLiteral("taiw"));
    ASSERT_EQ(dialog->picker()->shown().size(), 1);
    QListWidget *list = dialog->picker()->list();
    // The item's rectangle is given in viewport coordinates, so the click goes to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());

    EXPECT_EQ(picked, QStringList{QStringLiteral("TW")});
    EXPECT_EQ(field->picker(), nullptr) << "a pick closes the picker";
    EXPECT_EQ(field->selectedCountry().isoCode, QStringLiteral("TW"));
    EXPECT_EQ(field->countryButton()->codeText(), QStringLiteral("+886"));
    EXPECT_EQ(field->countryButton()->flagText(), QStringLiteral("🇹🇼"));
    EXPECT_EQ(changed.size(), reports) << "no entry until the next edit";
    // The last entry still has the old country's code. An owner that needs the new one at once has
    // to listen to onCountryChanged as well.
    EXPECT_EQ(changed.back().countryCode, QStringLiteral("+93"));

    QTest::keyClicks(field->editor(), QStringLiteral("0"));
    // The digits typed under the old country are kept. Nine plus this one make ten, more than
    // Afghanistan allows, so the length limit moved with the pick.
    EXPECT_EQ(changed.back(), (PhoneEntry{QStringLiteral("TW"), QStringLiteral("+886"), QStringLiteral("9123456780")}));
    EXPECT_TRUE(field->validate()) << "ten digits for Taiwan";
}

TEST_F(IntlPhoneFieldTest, DismissingThePickerChangesNothing)
{
    open(QStringLiteral("XX"));
    EXPECT_EQ(field->selectedCountry().name, QStringLiteral("Afghanistan")) << "unknown code: the first country";
    CountryPickerDialog *dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    // The search also matches dial codes, not just names.
    QTest::keyClicks(dialog->picker()->searchField(), QStringLiteral("+355"));
    EXPECT_EQ(dialog->picker()->shown().front().isoCode, QStringLiteral("AL"));
    // Escape goes to the search field, which holds the typing, and still has to close the whole
    // dialog.
    QTest::keyClick(dialog->picker()->searchField(), Qt::Key_Escape);
    EXPECT_EQ(field->picker(), nullptr);
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(field->selectedCountry().isoCode, QStringLiteral("AF"));
    EXPECT_EQ(field->countryButton()->codeText(), QStringLiteral("+93"));
}

TEST_F(IntlPhoneFieldTest, APickerLeftOpenGoesWithItsField)
{
    auto window = std::make_unique<QWidget>();
    open();
    // Reparenting hides a widget, and showing the window afterwards shows the field with it. The
    // window would now delete the field as its child too, so the fixture's pointer has to be reset
    // before the window goes.
    field->setParent(window.get());
    window->show();
    // A QPointer turns null when its object is deleted, so the dialog's end can be checked without
    // touching freed memory.
    QPointer<CountryPickerDialog> dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), window.get()) << "the picker opens over the field's window";
    field.reset();
    // A deleteLater() is carried out only when its event is delivered. No event loop runs here, so
    // those events are sent by hand. The window, the dialog's parent, is still alive, so the
    // dialog can only have gone with the field.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(picked.isEmpty());
}

} // namespace
} // namespace tavrin
