/*
 * Sends simulated key events to a QScintilla editor and checks which operation each chord runs. A
 * press passes through the dispatcher, which consults the builder's bindings, taken from the
 * settings, and either changes the editor or hands a command id to the recording owner. Tests
 * therefore look at two results: the editor's text, caret and selection, and the list of ids the
 * owner received. Rebinding goes through the same settings object, so a saved change must affect
 * the next press without a new dispatcher.
 */
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/widgets/editor_shortcuts/desktop_editor_shortcut_builder.h"
#include "app/widgets/editor_shortcuts/editor_shortcut_owner.h"
#include "app/widgets/editor_shortcuts/scintilla_shortcut_dispatcher.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>

namespace tavrin {
namespace {

using K = DesktopLogicalKey;

// Keeps the ids in order of arrival and reports each command as handled, so a test can compare the
// whole sequence at once.
class RecordingOwner final : public EditorShortcutOwner {
public:
    bool runEditorCommand(const QString &commandId) override
    {
        commands.append(commandId);
        return true;
    }
    QStringList commands;
};

class EditorShortcutTest : public ::testing::Test {
protected:
    EditorShortcutTest()
    {
        // Fixes the line break to "\n" on every platform, since the expected texts are compared
        // literally, as in "a\nb" after NumpadEnter.
        editor.setEolMode(QsciScintilla::EolUnix);
        new ScintillaShortcutDispatcher(editor, builder, owner);
    }

    // A key-down as the platform delivers it: a chord with Ctrl or Alt
    // types no text.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeats = 0)
    {
        // Auto-repeats come on top of the first key-down: repeats = 4 sends five key-downs, the
        // last four flagged as repeats, then one release.
        for (int i = 0; i <= repeats; ++i)
            QTest::simulateEvent(&editor, true, key, modifiers, QString(), i > 0);
        QTest::simulateEvent(&editor, false, key, modifiers, QString(), false);
    }
    // Replaces one command's chords in a draft and saves the whole map, so the other bindings stay
    // as they were. An empty list leaves the command without a key.
    void bind(const char *id, QList<DesktopKeyChord> chords)
    {
        DesktopShortcutBindings map = settings.draft();
        map.set(QString::fromLatin1(id), std::move(chords));
        test::runTask(settings.save(map));
    }
    // Scintilla positions count bytes, which equal characters here because the texts are ASCII.
    int caret() const { return int(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)); }

    // Members are built in this order and destroyed in reverse: the store needs the directory's
    // path, the settings the store, and the builder the settings. The dispatcher is created in the
    // constructor body, when all of them exist.
    QTemporaryDir dir;
    DesktopShortcutFileStore store{dir.path()};
    DesktopShortcutSettings settings{&store};
    DesktopEditorShortcutBuilder builder{settings};
    RecordingOwner owner;
    QsciScintilla editor;
};

TEST_F(EditorShortcutTest, AReboundSaveTakesOnlyItsChordAndActsOncePerPress)
{
    editor.setText(QStringLiteral("print(1)"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(owner.commands, QStringList{QStringLiteral("editor.save")});

    bind("editor.save", {DesktopKeyChord(K::character('s'), DesktopKeyChord::Control | DesktopKeyChord::Shift)});
    owner.commands.clear();
    // The old chord must be silent after the rebind, neither saving nor typing an "s".
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(owner.commands.isEmpty());
    // Held: one press and its auto-repeats.
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 4);
    EXPECT_EQ(owner.commands, QStringList{QStringLiteral("editor.save")});
    EXPECT_EQ(editor.text(), QStringLiteral("print(1)"));

    // While the shortcut editor is open nothing fires.
    settings.suspend();
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    settings.resume();
    // Still the one save from the held press: the chord sent while suspended added nothing and was
    // not kept for after the resume.
    EXPECT_EQ(owner.commands.size(), 1);
}

TEST_F(EditorShortcutTest, AnOperationBoundToNoChordHasNoKey)
{
    editor.setText(QStringLiteral("one\ntwo\nthree"));
    // The caret stands at the start after setText, so the first line is the one deleted.
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), QStringLiteral("two\nthree"));

    bind("editor.lineDelete", {});
    press(Qt::Key_D, Qt::ControlModifier);
    // Neither deleted nor duplicated, as QScintilla's own Ctrl+D would.
    EXPECT_EQ(editor.text(), QStringLiteral("two\nthree"));
    EXPECT_TRUE(owner.commands.isEmpty());
}

TEST_F(EditorShortcutTest, CursorMovesRepeatWhileTheKeyIsHeld)
{
    editor.setText(QStringLiteral("abcdef\nghi"));
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
    // Three key-downs move the caret from 0 to 3; the two with Shift below then select positions 3
    // to 5, "de".
    press(Qt::Key_Right, Qt::NoModifier, 2);
    EXPECT_EQ(caret(), 3);
    press(Qt::Key_Right, Qt::ShiftModifier, 1);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("de"));
    press(Qt::Key_Down);
    // Lines count from 0, so 1 is "ghi".
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, long(caret())), 1);
}

TEST_F(EditorShortcutTest, CatalogueChordsRunTheEditorsOperations)
{
    // A negative caret stands for selecting the whole text. The selection is checked in every
    // case, and the default "" demands that none is left.
    struct Case {
        const char *what;
        const char *text;
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *expected;
        const char *selected = "";
    };
    const Qt::KeyboardModifiers none;
    // Carets are offsets into the whole text. In "ab\ncd", 3 is the start of the second line, so
    // Ctrl+T has nothing before it to swap; in "abc\nd", 3 is the end of the first line, so "b"
    // and "c" change places. Ctrl+L takes the line break too, which the last line lacks.
    const Case cases[] = {
        {"Ctrl+Backspace deletes the word, not the line start", "foo bar", 7, Qt::Key_Backspace, Qt::ControlModifier,
         "foo "},
        {"Ctrl+Delete deletes the word, not the line end", "foo bar", 0, Qt::Key_Delete, Qt::ControlModifier, "bar"},
        {"Shift+Delete deletes a character", "abc", 0, Qt::Key_Delete, Qt::ShiftModifier, "bc"},
        {"Alt+Down moves the line", "one\ntwo", 1, Qt::Key_Down, Qt::AltModifier, "two\none", "one"},
        {"Ctrl+T swaps around the caret", "abc", 2, Qt::Key_T, Qt::ControlModifier, "acb"},
        {"Ctrl+T at a line end swaps the two before", "abc\nd", 3, Qt::Key_T, Qt::ControlModifier, "acb\nd"},
        {"Ctrl+T at a line start does nothing", "ab\ncd", 3, Qt::Key_T, Qt::ControlModifier, "ab\ncd"},
        {"Ctrl+L selects the line", "one\ntwo", 1, Qt::Key_L, Qt::ControlModifier, "one\ntwo", "one\n"},
        {"Ctrl+L on the last line", "one\ntwo", 5, Qt::Key_L, Qt::ControlModifier, "one\ntwo", "two"},
        {"NumpadEnter breaks the line", "ab", 1, Qt::Key_Enter, Qt::KeypadModifier, "a\nb"},
        {"Tab indents", "a", 0, Qt::Key_Tab, none, "\ta"},
        {"Shift+Tab outdents the caret's line", "\ta", 2, Qt::Key_Backtab, Qt::ShiftModifier, "a"},
        {"Shift+Tab outdents the selected lines", "\ta\n\tb", -1, Qt::Key_Backtab, Qt::ShiftModifier, "a\nb",
         "a\nb"},
    };
    for (const Case &c : cases) {
        editor.setText(QString::fromUtf8(c.text));
        if (c.caret < 0)
            editor.selectAll();
        else
            editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, long(c.caret));
        press(c.key, c.modifiers);
        EXPECT_EQ(editor.text(), QString::fromUtf8(c.expected)) << c.what;
        EXPECT_EQ(editor.selectedText(), QString::fromUtf8(c.selected)) << c.what;
    }

    editor.setText(QStringLiteral("x"));
    // Drops the history of the cases above and of setText, so that undo cannot go back past "x".
    editor.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    QTest::keyClicks(&editor, QStringLiteral("yz"));
    EXPECT_EQ(editor.text(), QStringLiteral("yzx"));
    // Scintilla joins consecutive typing into one undo step, so a single Ctrl+Z removes both "y"
    // and "z".
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), QStringLiteral("x"));
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.text(), QStringLiteral("yzx"));
    // The list is not cleared in this test, so this covers every press above: the editor ran them
    // all itself.
    EXPECT_TRUE(owner.commands.isEmpty());
}

TEST_F(EditorShortcutTest, TheOwnerRunsWhatQScintillaLacksAheadOfTheWindowsShortcuts)
{
    QWidget window;
    editor.setParent(&window);
    int windowFinds = 0;
    int windowOthers = 0;
    QShortcut find(QKeySequence(Qt::CTRL | Qt::Key_F), &window, [&windowFinds] { ++windowFinds; });
    QShortcut other(QKeySequence(Qt::CTRL | Qt::Key_J), &window, [&windowOthers] { ++windowOthers; });
    QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &window, [&windowOthers] { ++windowOthers; });
    // With application context these shortcuts would fire wherever the focus is, so they compete
    // with the editor for the same keys.
    for (QShortcut *shortcut : {&find, &other, &save})
        shortcut->setContext(Qt::ApplicationShortcut);
    window.show();
    // Shortcuts answer only in the active window.
    QApplication::setActiveWindow(&window);

    press(Qt::Key_F, Qt::ControlModifier);
    press(Qt::Key_Slash, Qt::ControlModifier);
    // Shift with the slash key arrives as a question mark, so the chord has to be recognised under
    // that key.
    press(Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    press(Qt::Key_Escape);
    // A held chord of the user's stays the editor's, though only its first
    // press saves.
    bind("editor.save", {DesktopKeyChord(K::character('s'), DesktopKeyChord::Control)});
    press(Qt::Key_S, Qt::ControlModifier, 3);
    // A key no operation takes goes on to the window.
    press(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(owner.commands, (QStringList{QStringLiteral("editor.find"), QStringLiteral("editor.singleLineComment"),
                                           QStringLiteral("editor.multiLineComment"),
                                           QStringLiteral("editor.findToggleRegex"), QStringLiteral("editor.esc"),
                                           QStringLiteral("editor.save")}));
    EXPECT_EQ(windowFinds, 0);
    // Ctrl+J and Ctrl+S share this counter: the 1 is Ctrl+J, so none of the four Ctrl+S key-downs,
    // repeats included, reached the window.
    EXPECT_EQ(windowOthers, 1);
    // The window is destroyed before the fixture and would delete its children; the editor is a
    // fixture member, so it must be detached first.
    editor.setParent(nullptr);
}

} // namespace
} // namespace tavrin
