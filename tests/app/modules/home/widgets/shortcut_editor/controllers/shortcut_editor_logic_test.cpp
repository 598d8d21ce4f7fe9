/*
 * Covers the shortcut editor's logic without widgets: ShortcutCaptureState judges a single key
 * press, ShortcutSearch filters the registry's commands, and ShortcutEditorLogic ties editing,
 * reset, import and export together. The editor does not change its own draft. It hands a new one
 * to onChanged, and whoever owns the draft returns it through setDraft. The fixture records these
 * drafts and the messages, and replaces the user's answers and file choices with preset values. A
 * draft holds only deviations from the defaults: a missing entry means the default, an entry with
 * no chords means the command is unbound.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_capture_state.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_editor_logic.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_error_text.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_file_picker.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_search.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_messages.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using K = DesktopLogicalKey;
using Chord = DesktopKeyChord;
using Chords = QList<DesktopKeyChord>;
constexpr unsigned C = Chord::Control;

Chord letter(char c, unsigned modifiers = 0)
{
    return Chord(K::character(c), modifiers);
}

// Decodes as UTF-8, because the expected lines contain Chinese headings and a Latin-1 conversion
// would garble them.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

// Keeps the order of the commands, though the search tests only ask whether an id is contained.
QStringList idsOf(const QList<const DesktopShortcutCommand *> &commands)
{
    QStringList ids;
    for (const DesktopShortcutCommand *command : commands)
        ids.append(command->id);
    return ids;
}

// A picker that answers at once with the paths it was given.
class FixedPicker : public ShortcutFilePicker {
public:
    // Nothing in either path means that the user cancelled the file dialog.
    std::optional<QString> savePath;
    std::optional<QString> openPath;
    // Records what the editor proposed, so a test can check the name without a real dialog.
    QString suggestedName;

    QCoro::Task<std::optional<QString>> pickSavePath(QString, QString suggested, QString) override
    {
        suggestedName = suggested;
        co_return savePath;
    }
    QCoro::Task<std::optional<QString>> pickOpenPath(QString, QString) override { co_return openPath; }
};

class ShortcutEditorLogicTest : public ::testing::Test {
protected:
    // Builds a new editor and destroys the previous one, so references from an earlier call
    // dangle. The recorded changes and messages stay, which is why the tests that loop clear them.
    ShortcutEditorLogic &editor(DesktopShortcutBindings draft = {})
    {
        ShortcutEditorLogic::Hooks hooks;
        hooks.onChanged = [this](DesktopShortcutBindings next) { changes.append(std::move(next)); };
        hooks.message = [this](QString text) { messages.append(std::move(text)); };
        hooks.confirmRestore = [this]() -> QCoro::Task<bool> { co_return confirmAnswer; };
        hooks.capture = [this](const DesktopShortcutCommand &) -> QCoro::Task<std::optional<Chords>> {
            // Lets a test alter the draft while the capture is still open, just before its answer
            // arrives.
            if (beforeCaptureAnswer)
                beforeCaptureAnswer();
            co_return captureAnswer;
        };
        logic = std::make_unique<ShortcutEditorLogic>(registry, std::move(draft), picker, std::move(hooks));
        return *logic;
    }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    void put(const QString &path, const QByteArray &bytes) const
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    DesktopShortcutRegistry registry{false};
    FixedPicker picker;
    QTemporaryDir dir;
    QList<DesktopShortcutBindings> changes;
    QStringList messages;
    bool confirmAnswer = false;
    std::optional<Chords> captureAnswer;
    std::function<void()> beforeCaptureAnswer;
    // Declared last and so destroyed first, while the registry, the picker and the lists its hooks
    // write to still exist.
    std::unique_ptr<ShortcutEditorLogic> logic;
};

TEST_F(ShortcutEditorLogicTest, CaptureTakesOneKeyDownAndChecksItAgainstTheOpeningDraft)
{
    const QString reserved = DesktopShortcutMessages::reserved();
    const QString searchConflict = DesktopShortcutMessages::conflictPrefix() + QStringLiteral("打开应用搜索");
    struct Case {
        const char *what;
        const char *command;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool captured;
        QString error; // empty: the capture passes
        bool repeat = false;
    };
    // Modifier keys alone, Caps Lock and auto-repeats are swallowed without being captured. A
    // refused chord is captured all the same, so that it can be shown with its error. Qt reports
    // Shift + Tab as Key_Backtab, hence that row. The last three rows show the scopes: an
    // application chord conflicts with chart and editor commands alike, while a chart command may
    // share Ctrl + S with an editor command.
    const Case cases[] = {
        {"Shift alone", "app.search", Qt::Key_Shift, Qt::ShiftModifier, false, {}},
        {"Caps Lock", "chart.next", Qt::Key_CapsLock, Qt::NoModifier, false, {}},
        {"a repeat", "app.search", Qt::Key_F5, Qt::NoModifier, false, {}, true},
        {"Shift + A", "app.search", Qt::Key_A, Qt::ShiftModifier, true, DesktopShortcutMessages::needsModifier()},
        {"F5", "app.search", Qt::Key_F5, Qt::NoModifier, true, {}},
        {"Ctrl + Space", "chart.next", Qt::Key_Space, Qt::ControlModifier, true, reserved},
        {"Shift + Tab", "editor.save", Qt::Key_Backtab, Qt::ShiftModifier, true, reserved},
        {"Alt + F4", "chart.previous", Qt::Key_F4, Qt::AltModifier, true, reserved},
        {"Windows key", "editor.save", Qt::Key_J, Qt::MetaModifier | Qt::ControlModifier, true, reserved},
        {"Ctrl + K on a chart command", "chart.previous", Qt::Key_K, Qt::ControlModifier, true, searchConflict},
        {"Ctrl + K on an editor command", "editor.save", Qt::Key_K, Qt::ControlModifier, true, searchConflict},
        {"a chart key equal to an editor key", "chart.previous", Qt::Key_S, Qt::ControlModifier, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each row, with an empty opening draft, so conflicts are judged against
        // the defaults alone.
        ShortcutCaptureState state(registry, registry.command(QString::fromLatin1(c.command)), {});
        const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.repeat);
        EXPECT_EQ(state.handleKey(press), ShortcutCaptureState::KeyOutcome::handled);
        EXPECT_EQ(state.pendingChords()().has_value(), c.captured);
        // A missing error and an empty expected text compare equal here, so one line covers both
        // outcomes.
        EXPECT_EQ(state.errorCode()().value_or(QString()), c.error);
        EXPECT_EQ(state.confirmEnabled(), c.captured && c.error.isEmpty());
        // A key-up never changes the capture.
        const auto before = state.pendingChords()();
        state.handleKey(QKeyEvent(QEvent::KeyRelease, Qt::Key_J, Qt::ControlModifier));
        EXPECT_EQ(state.pendingChords()(), before);
    }
}

TEST_F(ShortcutEditorLogicTest, CaptureStatesMoveBetweenValidInvalidAndCleared)
{
    // The opening draft moves app.search to Ctrl + J.
    ShortcutCaptureState state(registry, registry.command(u"app.search"),
                               {{QStringLiteral("app.search"), {letter('j', C)}}});
    // Nothing is pending yet, so the chords of the opening draft are shown; there is also nothing
    // to confirm.
    EXPECT_EQ(state.shownChords(), Chords{letter('j', C)});
    EXPECT_FALSE(state.confirmEnabled());

    // Ctrl + comma is app.settings' default.
    state.capture(Chord(K::comma, C));
    // The code carries the untranslated label of the command that owns the chord.
    // shortcutErrorText then translates the prefix and the label separately.
    EXPECT_EQ(state.errorCode()(), DesktopShortcutMessages::conflictPrefix() + QStringLiteral("打开系统设置"));
    EXPECT_FALSE(state.confirmEnabled());
    EXPECT_EQ(shortcutErrorText(*state.errorCode()()),
              fullDesktopText(QStringLiteral("快捷键冲突")) + QStringLiteral("：") +
                  fullDesktopText(QStringLiteral("打开系统设置")));

    state.clear();
    // An empty list is not the same as no value: it is a pending choice to leave the command
    // without a chord, so it can be confirmed.
    EXPECT_EQ(state.pendingChords()(), Chords{});
    EXPECT_EQ(state.shownChords(), Chords{});
    EXPECT_FALSE(state.errorCode()().has_value());
    EXPECT_TRUE(state.confirmEnabled());

    // Escape without modifiers leaves the capture instead of being taken as a chord.
    EXPECT_EQ(state.handleKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier)),
              ShortcutCaptureState::KeyOutcome::cancel);
}

TEST_F(ShortcutEditorLogicTest, SearchMatchesLabelsGroupsAndChordsButNotIds)
{
    const qsizetype everything = registry.commands().size();
    struct Case {
        const char *what;
        QString text;
        QStringList mustFind;
        QStringList mustMiss;
        qsizetype count; // -1: not checked
    };
    // Case and blanks do not matter, so "ctrl+k" and " Ctrl + K " both find app.search by its
    // chord label. Text made only of blanks counts as no search and returns every command. The id
    // row must miss although the text is exactly a command's id.
    const Case cases[] = {
        {"empty", {}, {}, {}, everything},
        {"blanks only", QStringLiteral("  \t "), {}, {}, everything},
        {"chord label as typed", QStringLiteral("ctrl+k"), {QStringLiteral("app.search")}, {}, -1},
        {"chord label with blanks", QStringLiteral(" Ctrl + K "), {QStringLiteral("app.search")}, {}, -1},
        {"stored Chinese label", QStringLiteral("打开应用搜索"), {QStringLiteral("app.search")}, {}, 1},
        {"translated group", fullDesktopText(QStringLiteral("图表")),
         {QStringLiteral("chart.previous"), QStringLiteral("chart.next")}, {}, -1},
        {"id is not searched", QStringLiteral("app.search"), {}, {QStringLiteral("app.search")}, -1},
        {"nothing", QStringLiteral("zzzz-nothing"), {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList found = idsOf(ShortcutSearch(registry, {}, c.text).matches());
        for (const QString &id : c.mustFind) {
            EXPECT_TRUE(found.contains(id)) << id.toStdString();
        }
        for (const QString &id : c.mustMiss) {
            EXPECT_FALSE(found.contains(id)) << id.toStdString();
        }
        if (c.count >= 0) {
            EXPECT_EQ(found.size(), c.count);
        }
    }

    // The draft's chords are searched, not the defaults they replace.
    const DesktopShortcutBindings rebound{{QStringLiteral("app.search"), {Chord(K::function(5))}}};
    EXPECT_TRUE(idsOf(ShortcutSearch(registry, rebound, QStringLiteral("f5")).matches()).contains(u"app.search"));
    EXPECT_FALSE(idsOf(ShortcutSearch(registry, rebound, QStringLiteral("ctrl+k")).matches()).contains(u"app.search"));
}

TEST_F(ShortcutEditorLogicTest, CategoryCountsAndFoldedGroupsFollowTheSearch)
{
    ShortcutEditorLogic &logic = editor();
    const ShortcutSearch all = logic.search();
    EXPECT_EQ(all.countIn(ShortcutCategories::all()), registry.commands().size());
    // These counts are tied to the registry's contents: a command added to a group changes its
    // number here.
    EXPECT_EQ(all.countIn(QStringLiteral("常用")), 9);
    EXPECT_EQ(all.countIn(QStringLiteral("图表")), 2);
    EXPECT_EQ(all.countIn(QStringLiteral("代码编辑器")), 9);
    EXPECT_EQ(all.countIn(QStringLiteral("系统与基础编辑")), 41);

    // Flattens the table to text, with "#" before a heading. It calls lines() anew each time, so
    // every check sees the current category, folding and search.
    const auto shape = [&logic] {
        QStringList out;
        for (const ShortcutTableLine &line : logic.lines())
            out.append(line.isHeading() ? QStringLiteral("#") + line.category->name : line.command->id);
        return out;
    };
    logic.selectCategory(QStringLiteral("图表"));
    EXPECT_EQ(shape(), texts({"#图表", "chart.previous", "chart.next"}));

    // Folding hides the commands but keeps the heading, which is needed to unfold the group again.
    logic.toggleGroup(QStringLiteral("图表"));
    EXPECT_EQ(shape(), texts({"#图表"}));
    EXPECT_TRUE(logic.lines().first().collapsed);
    // Blanks are no search, so the group stays folded.
    logic.setSearchText(QStringLiteral("   "));
    EXPECT_EQ(shape(), texts({"#图表"}));
    // A real search looks into folded groups and shows only the matches, here the one command with
    // an arrow to the right.
    logic.setSearchText(QStringLiteral("→"));
    EXPECT_EQ(shape(), texts({"#图表", "chart.next"}));
    // The match for this chord is in another category, and a group without matches loses its
    // heading too.
    logic.setSearchText(QStringLiteral("ctrl+k"));
    EXPECT_TRUE(shape().isEmpty());

    // Clearing the search brings the fold back, since searching only overrides it. The second
    // toggle is what opens the group.
    logic.setSearchText({});
    logic.toggleGroup(QStringLiteral("图表"));
    logic.selectCategory(ShortcutCategories::all());
    const QStringList headings = shape().filter(QRegularExpression(QStringLiteral("^#")));
    EXPECT_EQ(headings, texts({"#常用", "#图表", "#代码编辑器", "#系统与基础编辑"}));
}

TEST_F(ShortcutEditorLogicTest, SearchHintNamesTheWindowsCommandKey)
{
    EXPECT_FALSE(editor().searchHint().contains(QStringLiteral("Cmd")));
    EXPECT_TRUE(editor().searchHint().contains(QStringLiteral("Ctrl + K")));
    EXPECT_EQ(editor().exportFileName(), QStringLiteral("tavrin-desk-shortcuts-windows.json"));
}

TEST_F(ShortcutEditorLogicTest, ResetDropsTheEntryUnlessTheDefaultWouldConflict)
{
    const DesktopShortcutBindings draft{{QStringLiteral("app.search"), {letter('j', C)}},
                                        {QStringLiteral("app.settings"), {letter('k', C)}},
                                        {QStringLiteral("chart.next"), {}}};
    ShortcutEditorLogic &logic = editor(draft);
    // An entry without chords also differs from the default, so it can be reset. chart.previous
    // has no entry and therefore nothing to drop.
    EXPECT_TRUE(logic.canReset(QStringLiteral("chart.next")));
    EXPECT_FALSE(logic.canReset(QStringLiteral("chart.previous")));

    // app.search's default Ctrl + K is now app.settings' binding: the rule
    // fails on app.settings' entry, against app.search.
    logic.reset(QStringLiteral("app.search"));
    EXPECT_TRUE(changes.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), shortcutErrorText(DesktopShortcutMessages::conflictPrefix() + QStringLiteral("打开应用搜索")));
    EXPECT_EQ(logic.draft()(), draft);

    // The default of chart.next clashes with nothing in this draft, so its entry goes and two of
    // the three remain.
    logic.reset(QStringLiteral("chart.next"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().find(u"chart.next"), nullptr);
    EXPECT_EQ(changes.first().size(), 2);
    EXPECT_EQ(logic.draft()(), draft) << "the editor never changes its draft itself";
}

TEST_F(ShortcutEditorLogicTest, EditAndRestoreHandTheNewDraftOnlyWhenConfirmed)
{
    ShortcutEditorLogic &logic = editor({{QStringLiteral("chart.next"), {}}});
    // No value stands for a cancelled capture, which must leave the draft alone just like a
    // declined restore.
    captureAnswer = std::nullopt;
    test::runTask(logic.edit(QStringLiteral("app.search")));
    confirmAnswer = false;
    test::runTask(logic.restoreDefaults());
    EXPECT_TRUE(changes.isEmpty());

    // The edit lands on the draft of the moment the capture ends.
    captureAnswer = Chords{};
    // Swaps the draft during the capture. The result must contain chart.previous from the new
    // draft and not chart.next from the old one.
    beforeCaptureAnswer = [&logic] { logic.setDraft({{QStringLiteral("chart.previous"), {}}}); };
    test::runTask(logic.edit(QStringLiteral("app.search")));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.last(), (DesktopShortcutBindings{{QStringLiteral("chart.previous"), {}},
                                                       {QStringLiteral("app.search"), {}}}));

    confirmAnswer = true;
    test::runTask(logic.restoreDefaults());
    ASSERT_EQ(changes.size(), 2);
    // Restoring everything means handing over an empty draft, as missing entries fall back to
    // their defaults.
    EXPECT_TRUE(changes.last().isEmpty());
}

TEST_F(ShortcutEditorLogicTest, ExportWritesTheEncodedDraftOrSaysWhyNot)
{
    struct Case {
        const char *what;
        DesktopShortcutBindings draft;
        std::optional<QString> path;
        QString message; // empty: none
    };
    const QString exported = fullDesktopText(QStringLiteral("快捷键已导出"));
    // The table covers the three ways an export can end: written, cancelled without a word, and
    // failed with a message. The last row also requires that missing folders are not created on
    // the way.
    const Case cases[] = {
        {"a draft", {{QStringLiteral("app.search"), {Chord(K::function(5))}}}, file("a.json"), exported},
        {"no entries", {}, file("empty.json"), exported},
        {"cancelled", {}, std::nullopt, {}},
        {"no folder", {}, file("missing/folder/x.json"), fullDesktopText(QStringLiteral("无法导出快捷键文件"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ShortcutEditorLogic &logic = editor(c.draft);
        picker.savePath = c.path;
        test::runTask(logic.exportBindings());
        EXPECT_EQ(picker.suggestedName, QStringLiteral("tavrin-desk-shortcuts-windows.json"));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // The busy state must end on each path, including cancel and failure.
        EXPECT_FALSE(logic.busy()());
        // Only rows that expect success have a file to read, and each of them has a path, so
        // dereferencing it is valid.
        if (c.message == exported) {
            QFile written(*c.path);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(written.readAll()), registry.encode(c.draft));
        }
    }
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ShortcutEditorLogicTest, ImportReplacesTheDraftOnlyWithAFileThatPassesEveryCheck)
{
    const QByteArray valid = registry.encode({{QStringLiteral("app.search"), {Chord(K::function(5))}}}).toUtf8();
    // Pads with trailing blanks, which JSON permits, so the size changes but the content stays
    // valid. The wanted size must not be below that of the valid text.
    const auto sized = [&valid](qsizetype size) { return valid + QByteArray(size - valid.size(), ' '); };
    const auto doc = [](const char *platform, const QString &bindings) {
        return QStringLiteral(R"({"version": 1, "platform": "%1", "bindings": %2})")
            .arg(QString::fromLatin1(platform), bindings)
            .toUtf8();
    };
    const QString f5 = QStringLiteral(R"({"key": 4294969349, "control": false, "meta": false, "alt": false, "shift": false})");
    // arg() replaces every %1 in the pattern, so "[%1, %1]" yields two chords.
    const auto with = [&f5](const char *pattern) { return QString::fromUtf8(pattern).arg(f5); };
    const QString invalid = shortcutErrorText(DesktopShortcutMessages::invalidFile());
    const QString imported = fullDesktopText(QStringLiteral("已导入草稿，点击完成后生效"));
    struct Case {
        const char *what;
        std::optional<QByteArray> content; // nothing: no file at the path
        QString message;                  // empty: only "not JSON" (the reader's own text)
        bool replaces = false;
    };
    // The limit is inclusive: 1024 * 1024 = 1048576 bytes pass and 1048577 do not. The macOS row
    // has empty bindings, so only its platform can be the reason for the refusal. The two-chord
    // row shows that a command takes at most one chord from a file.
    const Case cases[] = {
        {"exactly 1 MB", sized(1048576), imported, true},
        {"one byte more", sized(1048577), shortcutErrorText(QStringLiteral("快捷键文件不能超过 1 MB"))},
        {"not JSON", QByteArray("{\"version\": 1,"), {}},
        {"not an object", QByteArray("[1]"), invalid},
        {"bindings not an object", doc("windows", QStringLiteral("[]")), invalid},
        {"written on macOS", doc("macos", QStringLiteral("{}")), shortcutErrorText(DesktopShortcutMessages::incompatiblePlatform())},
        {"locked command", doc("windows", with(R"({"editor.undo": [%1]})")),
         invalid},
        {"unknown command", doc("windows", with(R"({"app.nope": [%1]})")),
         invalid},
        {"two chords", doc("windows", with(R"({"app.search": [%1, %1]})")),
         invalid},
        {"a flag not boolean", doc("windows", QStringLiteral(R"({"app.search": [{"key": 4294969349, "control": 0, "meta": false, "alt": false, "shift": false}]})")),
         invalid},
        {"missing file", std::nullopt, fullDesktopText(QStringLiteral("无法读取快捷键文件"))},
    };
    const DesktopShortcutBindings before{{QStringLiteral("chart.next"), {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        changes.clear();
        messages.clear();
        ShortcutEditorLogic &logic = editor(before);
        const QString path = file("import.json");
        // Clears what the previous row left behind; otherwise the row for a missing file would
        // read that content.
        QFile::remove(path);
        if (c.content)
            put(path, *c.content);
        picker.openPath = path;
        test::runTask(logic.importBindings());
        EXPECT_FALSE(logic.busy()());
        // Exactly one message per import, whether it succeeded or not.
        ASSERT_EQ(messages.size(), 1);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(messages.first().isEmpty());
        } else {
            EXPECT_EQ(messages.first(), c.message);
        }
        if (c.replaces) {
            ASSERT_EQ(changes.size(), 1);
            // Whole: chart.next, absent from the file, is back on its default.
            EXPECT_EQ(changes.first(),
                      (DesktopShortcutBindings{{QStringLiteral("app.search"), {Chord(K::function(5))}}}));
        } else {
            // A refused file changes nothing, not even partly.
            EXPECT_TRUE(changes.isEmpty());
        }
        // Even a successful import only hands the new draft over; the editor still holds the one
        // it was given.
        EXPECT_EQ(logic.draft()(), before);
    }

    messages.clear();
    picker.openPath = std::nullopt;
    // Cancelling is silent: no message, and the editor does not stay busy.
    test::runTask(editor().importBindings());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(logic->busy()());
}

TEST_F(ShortcutEditorLogicTest, CompactBelow800PixelsOrAboveTextScale1Point3)
{
    EXPECT_TRUE(ShortcutEditorLogic::isCompact(799, 1.0));
    // Both limits are exclusive: at exactly 800 pixels and scale 1.3 the layout is still the
    // normal one, while 1.31 makes even a 1200 pixel width compact.
    EXPECT_FALSE(ShortcutEditorLogic::isCompact(800, 1.3));
    EXPECT_TRUE(ShortcutEditorLogic::isCompact(1200, 1.31));
}

} // namespace
} // namespace tavrin
