/*
 * Drives the real settings dialog over a shown window with synthetic keys and clicks. Shortcut
 * edits go from the capture dialog into a draft held by the dialog's logic and reach the file only
 * through the done button, whereas the sound and flash settings are applied at once. Questions and
 * captures appear as a further route over the same window, which shownFrame() looks up. Their
 * answers come back through coroutines, so the tests wait for a state with test::waitUntil before
 * they check what follows from it.
 */
#include "app/modules/home/widgets/settings_dialog/full_desktop_settings_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/controllers/desktop_shortcut_gate.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"
#include "app/modules/home/widgets/shortcut_editor/full_desktop_shortcut_settings.h"
#include "app/widgets/setting_item/settings_switch.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_capture_dialog.h"
#include "app/services/global/account_backend_fixture.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

class FullDesktopSettingsDialogTest : public test::AccountBackendFixture {
protected:
    // The window must be shown: a child widget counts as visible only inside a visible window, and
    // closed() relies on that.
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        signInForReal(QStringLiteral("10001"));
        start({.accountServices = {}, .preferredLocales = [] { return QStringList{QStringLiteral("en-US")}; }});
        window.resize(1400, 900);
        window.show();
    }

    // Only the shortcuts are set, and by address, so the fixture's settings must outlive each
    // dialog opened with them.
    FullDesktopSettingsDialogServices services()
    {
        FullDesktopSettingsDialogServices own;
        own.shortcuts = &shortcuts;
        return own;
    }
    // Tests that close the dialog hold the result in a QPointer, because the widget is deleted
    // some time after closing and a plain pointer would then dangle.
    FullDesktopSettingsDialog *open(int section = 0)
    {
        auto *dialog = new FullDesktopSettingsDialog(&window, section, services());
        dialog->present();
        return dialog;
    }
    // The question or capture dialog shown over the window, or null.
    FullDesktopDialogFrame *shownFrame() const
    {
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&window);
        return route ? route->frame() : nullptr;
    }
    // Hidden and already deleted both count as closed. The null test comes first, since the
    // pointer may have been cleared between two polls.
    static bool closed(const QPointer<FullDesktopSettingsDialog> &dialog)
    {
        return !dialog || !dialog->isVisible();
    }
    // Looks the label up by object name and expects it to exist; a renamed label would crash the
    // test here.
    static QString statusOf(FullDesktopSettingsDialog *dialog)
    {
        return dialog->findChild<FinancialText *>(QStringLiteral("settings-dialog-status"))->text();
    }

    QWidget window;
    // files comes before the store that takes its path, and the store before the settings that
    // point at it.
    QTemporaryDir files;
    DesktopShortcutFileStore fileStore{files.filePath(QStringLiteral("support"))};
    DesktopShortcutSettings shortcuts{&fileStore};
};

TEST_F(FullDesktopSettingsDialogTest, EscapeClosesACleanDialogAndAsksFirstForADirtyOne)
{
    QPointer<FullDesktopSettingsDialog> clean = open();
    EXPECT_EQ(shortcuts.suspensions(), 1);
    QTest::keyClick(clean.data(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return closed(clean); }));
    EXPECT_EQ(FullDesktopDialogRoute::topOf(&window), nullptr);

    QPointer<FullDesktopSettingsDialog> dirty = open(4);
    // Sets the draft directly in the logic, which skips the capture dialog; the status line must
    // follow without a wait.
    dirty->logic().setShortcutDraft({{QStringLiteral("chart.next"), {}}});
    EXPECT_EQ(statusOf(dirty), fullDesktopText(QStringLiteral("快捷键有未保存的修改")));
    QTest::keyClick(dirty.data(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return shownFrame() != nullptr; }));
    // The spec holds the untranslated source text, so it is compared without fullDesktopText,
    // unlike the status line.
    EXPECT_EQ(shownFrame()->spec().title, QStringLiteral("尚未保存快捷键修改"));
    shownFrame()->cancelButton()->click(); // "继续编辑"
    // The click only delivers the answer. Waiting for the asking state to end makes sure close()
    // has dealt with it, so that the checks below do not pass merely because they ran too early.
    ASSERT_TRUE(test::waitUntil([&] { return !dirty->logic().confirmingDiscard()(); }));
    EXPECT_FALSE(closed(dirty));
    EXPECT_TRUE(dirty->logic().dirty());

    // A click on the barrier takes the same path; this time the changes go.
    QTest::mouseClick(dirty.data(), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_TRUE(test::waitUntil([&] { return shownFrame() != nullptr; }));
    shownFrame()->confirmButton()->click(); // "放弃修改"
    ASSERT_TRUE(test::waitUntil([&] { return closed(dirty); }));
    EXPECT_FALSE(QFile::exists(fileStore.file()));
    EXPECT_TRUE(shortcuts.value()().isEmpty());
    // The first one ended outside any event loop: its deletion waits for one.
    ASSERT_TRUE(test::waitUntil([&] {
        // Delivers pending deleteLater() requests for every object, which plain event processing
        // may leave waiting when they were posted outside a loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dirty && !clean;
    }));
    // The logic keeps shortcuts suspended as long as it lives, not just while the dialog is
    // visible, so the count is read only after both dialogs are deleted.
    EXPECT_EQ(shortcuts.suspensions(), 0);
}

TEST_F(FullDesktopSettingsDialogTest, WidthFollowsTheWindowAndTheShortcutsSection)
{
    struct Case {
        int windowWidth;
        int section;
        int width;
    };
    // At 900 pixels both sections get 900 - 48 = 852. At 1400 the available 1352 exceeds the
    // limits, so section 4 gets 1280 and the others 980.
    const Case cases[] = {{900, 0, 852}, {900, 4, 852}, {1400, 0, 980}, {1400, 3, 980}, {1400, 4, 1280}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " section " << c.section);
        window.resize(c.windowWidth, 900);
        // Opens on section 0 and switches afterwards, so the width has to follow a change in a
        // dialog that is already shown.
        QPointer<FullDesktopSettingsDialog> dialog = open(0);
        dialog->logic().selectSection(c.section);
        EXPECT_EQ(dialog->panel()->width(), c.width);
        dialog->reject();
        // Wait for the close before the next row resizes the window and opens another dialog.
        ASSERT_TRUE(test::waitUntil([&] { return closed(dialog); }));
    }
}

TEST_F(FullDesktopSettingsDialogTest, OneDialogAtATimeAndShortcutsSuspendedMeanwhile)
{
    // The task runs at once up to its first real wait, so the dialog already exists on the next
    // line. The task itself ends only when the dialog closes.
    QCoro::Task<void> first = showFullDesktopSettingsDialog(&window, services());
    EXPECT_TRUE(settingsDialogOpen());
    EXPECT_EQ(shortcuts.suspensions(), 1);
    auto *shown = window.findChild<FullDesktopSettingsDialog *>();
    ASSERT_NE(shown, nullptr);
    // The home's command gate refuses Ctrl + 1 while the dialog is open.
    const DesktopKeyChord ctrl1(DesktopLogicalKey::character('1'), DesktopKeyChord::Control);
    // Rebuilds the context on each call, so the same lambda shows the gate shut at one suspension
    // and open again at zero.
    const auto gateOpen = [this, &ctrl1] {
        ShortcutContext context;
        context.suspended = shortcuts.suspensions() > 0;
        return desktopCommandEnabled(context, ctrl1);
    };
    EXPECT_FALSE(gateOpen());
    // A second request returns at once and opens nothing.
    test::runTask(showFullDesktopSettingsDialog(&window, services()));
    EXPECT_EQ(window.findChildren<FullDesktopSettingsDialog *>().size(), 1);
    EXPECT_EQ(shortcuts.suspensions(), 1);

    shown->findChild<QAbstractButton *>(QStringLiteral("settings-dialog-done"))->click();
    // A QCoro task can only be moved. Running it to the end proves that the caller is resumed by
    // the close.
    test::runTask(std::move(first));
    EXPECT_FALSE(settingsDialogOpen());
    // The open flag drops with the task, but the widget may stay a little longer and hold its
    // suspension, so its removal is awaited before the count is read.
    ASSERT_TRUE(test::waitUntil([&] { return window.findChild<FullDesktopSettingsDialog *>() == nullptr; }));
    EXPECT_EQ(shortcuts.suspensions(), 0);
    EXPECT_TRUE(gateOpen());
    EXPECT_FALSE(QFile::exists(fileStore.file())) << "a clean draft writes no file";
}

TEST_F(FullDesktopSettingsDialogTest, ACapturedChordReachesTheDraftAndDoneSavesIt)
{
    QPointer<FullDesktopSettingsDialog> dialog = open(4);
    FullDesktopShortcutSettings *editor = dialog->shortcutEditor();
    ASSERT_NE(editor, nullptr);
    editor->findChild<QToolButton *>(QStringLiteral("shortcut-edit-chart.previous"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return shownFrame() != nullptr; }));
    auto *body = shownFrame()->findChild<ShortcutCaptureBody *>();
    ASSERT_NE(body, nullptr);
    QAbstractButton *save = shownFrame()->findChild<QAbstractButton *>(QStringLiteral("shortcut-capture-save"));
    // Nothing has been captured yet, and confirming needs a captured chord without an error.
    EXPECT_FALSE(save->isEnabled());
    // A click beside the capture dialog does not end it.
    QTest::mouseClick(FullDesktopDialogRoute::topOf(&window), Qt::LeftButton, {}, QPoint(2, 2));
    // Gives a wrongly accepted click the chance to close the frame; without this the next check
    // could pass too soon.
    QCoreApplication::processEvents();
    ASSERT_NE(shownFrame(), nullptr);

    // Ctrl + K is the default of app.search, so it conflicts. The message joins two separately
    // translated parts with a full-width colon.
    QTest::keyClick(body, Qt::Key_K, Qt::ControlModifier);
    auto *error = body->findChild<FinancialText *>(QStringLiteral("shortcut-capture-error"));
    EXPECT_EQ(error->text(), fullDesktopText(QStringLiteral("快捷键冲突")) + QStringLiteral("：") +
                                 fullDesktopText(QStringLiteral("打开应用搜索")));
    EXPECT_FALSE(save->isEnabled());
    // The next key replaces the refused one without clearing first: F5 is free, so the error
    // disappears and saving opens up.
    QTest::keyClick(body, Qt::Key_F5);
    EXPECT_TRUE(error->isHidden());
    ASSERT_TRUE(save->isEnabled());
    save->click();
    // The draft lists only commands that differ from their defaults, hence a single entry.
    const DesktopShortcutBindings expected{
        {QStringLiteral("chart.previous"), {DesktopKeyChord(DesktopLogicalKey::function(5))}}};
    ASSERT_TRUE(test::waitUntil([&] { return dialog->logic().shortcutDraft()() == expected; }));
    // Reset becomes available because the command now has an entry in the draft.
    EXPECT_TRUE(editor->findChild<QToolButton *>(QStringLiteral("shortcut-reset-chart.previous"))->isEnabled());

    // A failed write keeps the dialog and tells why; the next "完成" saves.
    QDir().mkpath(fileStore.file() + QStringLiteral("/inside"));
    QAbstractButton *done = dialog->findChild<QAbstractButton *>(QStringLiteral("settings-dialog-done"));
    done->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->logic().saveError()().has_value(); }));
    EXPECT_EQ(statusOf(dialog), fullDesktopText(QStringLiteral("快捷键保存失败，请重试")));
    EXPECT_FALSE(closed(dialog));
    QDir(fileStore.file()).removeRecursively();
    // The draft survived the failed write, so a second click is enough and nothing has to be
    // captured again.
    done->click();
    ASSERT_TRUE(test::waitUntil([&] { return closed(dialog); }));
    EXPECT_EQ(shortcuts.value()(), expected);
}

TEST_F(FullDesktopSettingsDialogTest, SectionsShowTheStoredSettingsAndApplyChangesAtOnce)
{
    QPointer<FullDesktopSettingsDialog> dialog = open(3);
    SystemLogic &logic = *registered<SystemLogic>();
    auto *sound = dialog->findChild<SettingsSwitchRow *>(QStringLiteral("settings-sound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->isChecked(), logic.soundEffects()());
    const bool before = logic.soundEffects()();
    sound->toggle()->click();
    // The switch changes the setting asynchronously, so the new value is awaited before the row is
    // compared with it.
    ASSERT_TRUE(test::waitUntil([&] { return logic.soundEffects()() != before; }));
    EXPECT_EQ(sound->isChecked(), !before);

    auto *slider = dialog->findChild<QSlider *>(QStringLiteral("settings-flash-slider"));
    auto *shown = dialog->findChild<FinancialText *>(QStringLiteral("settings-flash-value"));
    // The intensity is a fraction shown as a rounded percentage: 0.5 * 100 gives "50%".
    EXPECT_EQ(shown->text(), QString::number(qRound(logic.marketFlashIntensity()() * 100)) + QStringLiteral("%"));
    // Integer division hits the exact middle only if the maximum is even. Unlike the switch, the
    // slider is applied at once, so no wait follows.
    slider->setValue(slider->maximum() / 2);
    EXPECT_DOUBLE_EQ(logic.marketFlashIntensity()(), 0.5);
    EXPECT_EQ(shown->text(), QStringLiteral("50%"));

    // Settings stay whichever way the dialog closes.
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return closed(dialog); }));
    // reject() leaves without the done button, yet both values stay: they were never part of the
    // draft.
    EXPECT_EQ(logic.soundEffects()(), !before);
    EXPECT_DOUBLE_EQ(logic.marketFlashIntensity()(), 0.5);
}

} // namespace
} // namespace tavrin
