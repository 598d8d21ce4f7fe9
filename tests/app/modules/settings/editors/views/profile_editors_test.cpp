/*
 * Runs the text, select and phone editors through typing or choosing and then pressing OK. Each
 * editor gets callbacks that write into an Outcome, so a test compares what was handed over and
 * how often the page stepped back. The three differ on OK: the text editor refuses only empty text
 * and steps back if told to, the select editor hands over its selection and steps back, and the
 * phone editor leaves the page open. Widths of 900 and 1280 choose the compact and the desktop
 * form.
 */
#include "app/modules/settings/editors/views/page_phone_editor.h"
#include "app/modules/settings/editors/views/page_select_editor.h"
#include "app/modules/settings/editors/views/page_text_editor.h"

#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/modules/settings/editors/views/select_option_row.h"
#include "app/modules/settings/editors/views/selection_indicator.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/other/rules/account_phone_countries.h"
#include "app/widgets/phone_field/intl_phone_field.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace tavrin {
namespace {

// A text key, not the text itself: error tips are compared with keyText(kRequired).
const QString kRequired = QStringLiteral("errorTip_required");

// What the editors hand over and how often they step back.
struct Outcome {
    // Filled by the text editor with the typed text and by the select editor with the option's
    // key.
    QStringList texts;
    QList<PhoneEntry> phones;
    int backs = 0;
};

void press(ProfileEditorFrame *frame)
{
    QTest::mouseClick(frame->button(), Qt::LeftButton);
}

// The callbacks hold outcome by reference, so it must outlive the page. The tests declare it
// first, which makes the page go first at the end of the scope; the same holds for the two other
// builders below.
std::unique_ptr<PageTextEditor> textEditor(Outcome &outcome, const QString &value, bool popAfterSave, int width)
{
    auto page = std::make_unique<PageTextEditor>(
        PageTextEditor::Settings{[&outcome](QString text) { outcome.texts << text; }, QStringLiteral("Nickname"),
                                 QStringLiteral("Type a nickname"), value, popAfterSave},
        [&outcome] { ++outcome.backs; });
    page->resize(width, 700);
    page->show();
    return page;
}

TEST(PageTextEditorTest, OkChecksOnlyForEmptinessAndHandsTheWholeTextOver)
{
    // Three blanks are not empty, so they are handed over as typed and the page steps back. In the
    // last row the text is handed over with its blanks too, but popAfterSave is false and backs
    // stays 0.
    const struct {
        const char *what;
        QString typed;
        bool popAfterSave;
        QStringList handed;
        int backs;
    } rows[] = {
        {"empty text", QString(), true, {}, 0},
        {"blanks only", QStringLiteral("   "), true, {QStringLiteral("   ")}, 1},
        {"untrimmed text, staying", QStringLiteral(" Ann "), false, {QStringLiteral(" Ann ")}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Outcome outcome;
        auto page = textEditor(outcome, QStringLiteral("Old"), row.popAfterSave, 900);
        // setText replaces the opening "Old" as a whole, which is how the first row arrives at an
        // empty field.
        page->field()->editor()->setText(row.typed);
        EXPECT_EQ(page->nickName(), row.typed);
        press(page->frame());
        EXPECT_EQ(outcome.texts, row.handed);
        EXPECT_EQ(outcome.backs, row.backs);
        // Nothing handed over must go with the required tip, and a handover with no tip at all.
        EXPECT_EQ(page->field()->errorText(), row.handed.isEmpty() ? keyText(kRequired) : QString());
    }
}

TEST(PageTextEditorTest, OkWithoutTypingHandsTheOpeningValueOver)
{
    Outcome outcome;
    auto page = textEditor(outcome, QStringLiteral("Old name"), true, 900);
    EXPECT_EQ(page->field()->editor()->text(), QStringLiteral("Old name"));
    press(page->frame());
    EXPECT_EQ(outcome.texts, QStringList{QStringLiteral("Old name")});
}

TEST(PageTextEditorTest, TheDesktopSideKeepsTheOpeningValueOrDashesWhileTheUserTypes)
{
    // Pairs of the opening value and what the desktop side shows for it; an empty value shows as
    // two dashes.
    for (const auto &[value, shown] : {std::pair{QString(), QStringLiteral("--")},
                                       std::pair{QStringLiteral("Old"), QStringLiteral("Old")}}) {
        SCOPED_TRACE(shown.toStdString());
        Outcome outcome;
        auto page = textEditor(outcome, value, true, 1280);
        ASSERT_TRUE(page->frame()->isDesktopForm());
        EXPECT_TRUE(page->frame()->desktopForm()->isAncestorOf(page->field()));
        EXPECT_EQ(page->currentValue()->text(), shown);
        // Keys go in at the cursor. The result "Oldxyz" therefore also needs the cursor to start
        // behind the opening text with nothing selected, while the displayed value stays "Old".
        QTest::keyClicks(page->field()->editor(), QStringLiteral("xyz"));
        EXPECT_EQ(page->currentValue()->text(), shown);
        EXPECT_EQ(page->nickName(), value + QStringLiteral("xyz"));
    }
}

TEST(PageTextEditorTest, TheTypedTextSurvivesAChangeOfForm)
{
    Outcome outcome;
    auto page = textEditor(outcome, QStringLiteral("A"), true, 900);
    QTest::keyClicks(page->field()->editor(), QStringLiteral("B"));
    // 960 is the first desktop width and 959 the last compact one, so the two resizes cross the
    // limit in both directions by a single pixel. The field has to sit in the form in use each
    // time, with its text "AB" (opening "A", typed "B") intact.
    page->resize(960, 700);
    ASSERT_TRUE(page->frame()->isDesktopForm());
    EXPECT_EQ(page->field()->editor()->text(), QStringLiteral("AB"));
    EXPECT_EQ(page->frame()->button()->width(), ProfileEditorFrame::desktopButtonWidth);
    page->resize(959, 700);
    EXPECT_FALSE(page->frame()->isDesktopForm());
    EXPECT_TRUE(page->frame()->compactForm()->isAncestorOf(page->field()));
    // The desktop button has a set width; the compact one must be wider than that.
    EXPECT_GT(page->frame()->button()->width(), ProfileEditorFrame::desktopButtonWidth);
}

// The options are keys: the callback receives "Female" itself, while the page displays keyText of
// it.
std::unique_ptr<PageSelectEditor> selectEditor(Outcome &outcome, const QString &value, int width)
{
    auto page = std::make_unique<PageSelectEditor>(
        PageSelectEditor::Settings{QStringLiteral("Gender"), {QStringLiteral("Male"), QStringLiteral("Female")}, value,
                                   [&outcome](QString key) {
                                       // The check below allows one OK for each Outcome: after the
                                       // first, backs is 1 and a second press would fail here.
                                       outcome.texts << key;
                                       // The callback runs before the page steps back.
                                       EXPECT_EQ(outcome.backs, 0);
                                   }},
        [&outcome] { ++outcome.backs; });
    page->resize(width, 700);
    page->show();
    return page;
}

// Reads the compact rows whatever form is on screen, so a test at 1280 also shows that the hidden
// rows follow the selection.
QList<bool> marks(const PageSelectEditor &page)
{
    QList<bool> selected;
    for (const SelectOptionRow *row : page.compactRows())
        selected << row->isSelected();
    return selected;
}

TEST(PageSelectEditorTest, AnOpeningValueOutsideTheOptionsSelectsNothingAndOkHandsItBack)
{
    // Neither value is among the options, so both marks stay false. OK still hands the value back
    // unchanged and steps back; unlike the text editor, it lets an empty value through.
    for (const QString &value : {QString(), QStringLiteral("Other")}) {
        SCOPED_TRACE(value.toStdString());
        Outcome outcome;
        auto page = selectEditor(outcome, value, 900);
        EXPECT_EQ(marks(*page), (QList<bool>{false, false}));
        press(page->frame());
        EXPECT_EQ(outcome.texts, QStringList{value});
        EXPECT_EQ(outcome.backs, 1);
    }
}

TEST(PageSelectEditorTest, TapsMoveTheMarkAndTheDesktopSideFollowsThem)
{
    Outcome outcome;
    auto page = selectEditor(outcome, QStringLiteral("Male"), 1280);
    ASSERT_TRUE(page->frame()->isDesktopForm());
    EXPECT_EQ(page->selectedValue()->text(), keyText(QStringLiteral("Male")));
    // Row 1 is "Female", so this tap has to move the mark away from the opening "Male" in row 0.
    QTest::mouseClick(page->desktopRows().at(1), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(page->selected(), QStringLiteral("Female"));
    EXPECT_EQ(page->selectedValue()->text(), keyText(QStringLiteral("Female")));
    EXPECT_EQ(marks(*page), (QList<bool>{false, true}));
    // Collects the subtitle of each desktop tile in row order; it is the subtitle that tells the
    // selected tile from the others.
    const auto subtitles = [&] {
        QStringList texts;
        for (const SettingsDesktopActionTile *tile : page->desktopRows())
            texts << tile->subtitleText()->sourceText();
        return texts;
    };
    EXPECT_EQ(subtitles(), (QStringList{QStringLiteral("Tap to use this option"), QStringLiteral("Selected option")}));
    // Tapping the selected option again keeps it: nothing deselects.
    page->choose(QStringLiteral("Female"));
    EXPECT_EQ(page->selected(), QStringLiteral("Female"));
    press(page->frame());
    EXPECT_EQ(outcome.texts, QStringList{QStringLiteral("Female")});
    EXPECT_EQ(outcome.backs, 1);
}

TEST(PageSelectEditorTest, CompactRowsAreBoldOnlyWhenSelected)
{
    Outcome outcome;
    auto page = selectEditor(outcome, QStringLiteral("Male"), 900);
    ASSERT_FALSE(page->frame()->isDesktopForm());
    // "Male" was selected at the start, so the tap must both take the bold from row 0 and give it
    // to row 1.
    QTest::mouseClick(page->compactRows().at(1), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(page->compactRows().at(0)->label()->view()->font().weight(), QFont::Medium);
    EXPECT_EQ(page->compactRows().at(1)->label()->view()->font().weight(), QFont::Bold);
    EXPECT_TRUE(page->compactRows().at(1)->indicator()->isSelected());
}

std::unique_ptr<PagePhoneEditor> phoneEditor(Outcome &outcome, const QString &value, int width = 900)
{
    auto page = std::make_unique<PagePhoneEditor>(
        PagePhoneEditor::Settings{[&outcome](PhoneEntry phone) { outcome.phones << phone; }, QStringLiteral("Phone"),
                                  value},
        [&outcome] { ++outcome.backs; });
    page->resize(width, 700);
    page->show();
    return page;
}

TEST(PagePhoneEditorTest, AStoredNumberOpensOnItsCountryAndOkWithoutAnEditKeepsItsSplit)
{
    Outcome outcome;
    auto page = phoneEditor(outcome, QStringLiteral("+819012345678"));
    // The stored text is taken apart for display: 81 selects the country and only 9012345678
    // stands in the field.
    EXPECT_EQ(page->field()->selectedCountry().isoCode, QStringLiteral("JP"));
    EXPECT_EQ(page->field()->editor()->text(), QStringLiteral("9012345678"));
    EXPECT_TRUE(page->field()->errorText().isEmpty());
    press(page->frame());
    ASSERT_EQ(outcome.phones.size(), 1);
    EXPECT_EQ(outcome.phones.first(),
              (PhoneEntry{QStringLiteral("JP"), QStringLiteral("81"), QStringLiteral("9012345678")}));
    // The editor never closes itself.
    EXPECT_EQ(outcome.backs, 0);

    // One deleted digit turns the number into 901234567, and the dial code now comes with a plus:
    // "+81" where the untouched value gave "81". StoredPhoneNumber::international() accepts both
    // spellings, so code that takes a PhoneEntry must not count on either.
    QTest::keyClick(page->field()->editor(), Qt::Key_Backspace);
    press(page->frame());
    ASSERT_EQ(outcome.phones.size(), 2);
    EXPECT_EQ(outcome.phones.last(),
              (PhoneEntry{QStringLiteral("JP"), QStringLiteral("+81"), QStringLiteral("901234567")}));
}

TEST(PagePhoneEditorTest, AnEmptyOrUnsplittableValueStartsEmptyOnTheDefaultCountryWithoutACheck)
{
    // An empty text, one with a dash and one that matches no dial code all open the same way: the
    // table's first country and an empty field. The desktop side still shows the stored text as it
    // is, or dashes if there is none.
    for (const QString &value : {QString(), QStringLiteral("+81-90"), QStringLiteral("0000")}) {
        SCOPED_TRACE(value.toStdString());
        Outcome outcome;
        auto page = phoneEditor(outcome, value, 1280);
        EXPECT_EQ(page->field()->selectedCountry(), accountPhoneCountries().front());
        EXPECT_TRUE(page->field()->editor()->text().isEmpty());
        EXPECT_EQ(page->currentValue()->text(), value.isEmpty() ? QStringLiteral("--") : value);
        press(page->frame());
        // With no edit made, OK hands over an empty entry instead of showing the required tip. The
        // next test shows the other side: once the user has cleared the field, the tip holds the
        // handover back.
        EXPECT_EQ(outcome.phones, QList<PhoneEntry>{PhoneEntry{}});
    }
}

TEST(PagePhoneEditorTest, ClearingTheNumberShowsTheRequiredTipAndOkThenHandsNothingOver)
{
    Outcome outcome;
    auto page = phoneEditor(outcome, QStringLiteral("+12025550100"));
    EXPECT_EQ(page->field()->editor()->text(), QStringLiteral("2025550100"));
    page->field()->editor()->clear();
    // The tip is there as soon as the field is cleared, before OK is pressed.
    EXPECT_EQ(page->field()->errorText(), keyText(kRequired));
    press(page->frame());
    EXPECT_TRUE(outcome.phones.isEmpty());
    // Digits of any count pass: there is no length check.
    QTest::keyClicks(page->field()->editor(), QStringLiteral("12"));
    EXPECT_TRUE(page->field()->errorText().isEmpty());
    press(page->frame());
    ASSERT_EQ(outcome.phones.size(), 1);
    // Clearing the number left the country alone, so the new digits "12" still go out under +1.
    EXPECT_EQ(outcome.phones.first().countryCode, QStringLiteral("+1"));
    EXPECT_EQ(outcome.phones.first().number, QStringLiteral("12"));
}

} // namespace
} // namespace tavrin
