/*
 * Runs SettingsDialogLogic without a widget, on real shortcut settings kept in a temporary folder.
 * Two hooks stand in for the user interface: one answers the discard question, the other takes
 * note that the dialog may go. A test sets a draft, runs save() or close() to its end and then
 * reads the counters, the settings and the file's presence. Settings and counters live in the
 * fixture, so dialogs opened in one test share them.
 */
#include "app/modules/home/widgets/settings_dialog/controllers/settings_dialog_logic.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using K = DesktopLogicalKey;

DesktopKeyChord ctrl(char c)
{
    return DesktopKeyChord(K::character(c), DesktopKeyChord::Control);
}

class SettingsDialogLogicTest : public ::testing::Test {
protected:
    // Passes section on as given, so a test can hand in an index out of range. The hooks point at
    // the fixture, which must outlive the returned object.
    std::unique_ptr<SettingsDialogLogic> open(int section = 0)
    {
        SettingsDialogLogic::Hooks hooks;
        // discardAnswer is read when the question comes up, so a test may still change it after
        // open().
        hooks.confirmDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
        hooks.finishClose = [this] { ++closes; };
        return std::make_unique<SettingsDialogLogic>(settings, section, std::move(hooks));
    }
    bool fileWritten() const { return QFile::exists(store.file()); }

    QTemporaryDir dir;
    // Each of these members uses the one above it, so their order matters: the path comes from
    // dir, and settings keeps the store's address.
    DesktopShortcutFileStore store{dir.filePath(QStringLiteral("support"))};
    DesktopShortcutSettings settings{&store};
    bool discardAnswer = false;
    int questions = 0;
    int closes = 0;
};

TEST_F(SettingsDialogLogicTest, ShortcutsStaySuspendedForTheDialogsLife)
{
    EXPECT_EQ(settings.suspensions(), 0);
    {
        // Valid sections run from 0 to 4: 9 becomes 4 and -3 becomes 0. Suspensions are counted,
        // not flagged, so closing one of two dialogs would not wake the shortcuts.
        const auto first = open(9);
        EXPECT_EQ(first->sectionIndex()(), 4) << "clamped";
        EXPECT_EQ(settings.suspensions(), 1);
        const auto second = open(-3);
        EXPECT_EQ(second->sectionIndex()(), 0);
        EXPECT_EQ(settings.suspensions(), 2);
    }
    EXPECT_EQ(settings.suspensions(), 0);
}

TEST_F(SettingsDialogLogicTest, DirtyComparesTheEncodedTextSoOrderCounts)
{
    test::runTask(settings.save({{QStringLiteral("app.search"), {ctrl('j')}}, {QStringLiteral("chart.next"), {}}}));
    const auto dialog = open();
    EXPECT_FALSE(dialog->dirty());
    // The same two bindings as saved, swapped. They mean the same but encode to another text, and
    // the save below must keep the new order.
    dialog->setShortcutDraft({{QStringLiteral("chart.next"), {}}, {QStringLiteral("app.search"), {ctrl('j')}}});
    EXPECT_TRUE(dialog->dirty());

    test::runTask(dialog->save());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(dialog->allowPop());
    EXPECT_EQ(settings.value()().entries().first().id, QStringLiteral("chart.next"));
}

TEST_F(SettingsDialogLogicTest, DoneWithACleanDraftClosesWithoutWriting)
{
    const auto dialog = open(4);
    test::runTask(dialog->save());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(fileWritten());
}

TEST_F(SettingsDialogLogicTest, AFailedSaveKeepsTheDialogAndTheDraftAndRetries)
{
    // A folder in the file's place: the write fails.
    QDir().mkpath(store.file() + QStringLiteral("/inside"));
    const auto dialog = open(4);
    const DesktopShortcutBindings draft{{QStringLiteral("chart.next"), {}}};
    dialog->setShortcutDraft(draft);
    test::runTask(dialog->save());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(dialog->allowPop());
    // saving has to fall back to false after a failure, or the later attempts in this test could
    // not run.
    EXPECT_FALSE(dialog->saving()());
    EXPECT_EQ(dialog->saveError()(), QStringLiteral("快捷键保存失败，请重试"));
    EXPECT_EQ(dialog->shortcutDraft()(), draft);
    EXPECT_TRUE(settings.value()().isEmpty());

    // An invalid draft fails the same way; a new draft clears the error.
    dialog->setShortcutDraft({{QStringLiteral("editor.undo"), {}}});
    EXPECT_FALSE(dialog->saveError()().has_value());
    test::runTask(dialog->save());
    EXPECT_TRUE(dialog->saveError()().has_value());

    // With the folder gone the path is free again, and the same draft that failed above is saved.
    QDir(store.file()).removeRecursively();
    dialog->setShortcutDraft(draft);
    test::runTask(dialog->save());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(settings.value()(), draft);
}

TEST_F(SettingsDialogLogicTest, CloseAsksOnlyForADirtyDraftAndKeepsEditingOnNo)
{
    struct Case {
        const char *what;
        bool dirty;
        bool discard;
        int questions;
        int closes;
    };
    const Case cases[] = {
        {"clean", false, false, 0, 1},
        {"dirty, keep editing", true, false, 1, 0},
        {"dirty, discard", true, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through all rows, so the counters start again for each one.
        questions = closes = 0;
        discardAnswer = c.discard;
        const auto dialog = open(4);
        if (c.dirty)
            dialog->setShortcutDraft({{QStringLiteral("chart.next"), {}}});
        test::runTask(dialog->close());
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(closes, c.closes);
        // The asking state ends whatever the answer was; the clean row never enters it.
        EXPECT_FALSE(dialog->confirmingDiscard()());
    }
    EXPECT_FALSE(fileWritten()) << "a discarded draft is never saved";
    EXPECT_TRUE(settings.value()().isEmpty());
}

TEST_F(SettingsDialogLogicTest, ASecondCloseOrDoneWhileAskingDoesNothing)
{
    SettingsDialogLogic::Hooks hooks;
    // Declared before the hook that captures it by reference and filled in only afterwards; the
    // hook first runs inside close(), when the pointer is set.
    std::unique_ptr<SettingsDialogLogic> dialog;
    hooks.confirmDiscard = [&]() -> QCoro::Task<bool> {
        ++questions;
        // Tasks start at once: these run to their end before the answer.
        QCoro::Task<void> again = dialog->close();
        EXPECT_TRUE(dialog->confirmingDiscard()());
        // This would never finish if the second close waited for the answer that is still being
        // worked out here.
        co_await std::move(again);
        co_return true;
    };
    hooks.finishClose = [this] { ++closes; };
    dialog = std::make_unique<SettingsDialogLogic>(settings, 4, std::move(hooks));
    dialog->setShortcutDraft({{QStringLiteral("chart.next"), {}}});
    test::runTask(dialog->close());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(fileWritten());
}

TEST_F(SettingsDialogLogicTest, SizeFollowsTheWindowAndTheSection)
{
    struct Case {
        QSize window;
        int section;
        QSize expected;
    };
    // The figures fit 48 pixels off each side, then a limit per section: 900 - 48 = 852 is below
    // both limits, while 1400 - 48 = 1352 is cut to 980, or to 1280 for section 4. A 30 x 20
    // window would go negative and gives 0 x 0.
    const Case cases[] = {
        {{900, 700}, 0, {852, 652}},   {{900, 700}, 4, {852, 652}},   {{1400, 900}, 2, {980, 720}},
        {{1400, 900}, 4, {1280, 826}}, {{30, 20}, 4, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SettingsDialogLogic::dialogSize(c.window, c.section), c.expected)
            << c.window.width() << "x" << c.window.height() << " section " << c.section;
}

} // namespace
} // namespace tavrin
