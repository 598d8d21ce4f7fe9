/*
 * Pins down the shortcut registry: its command catalogue, the rules a set of bindings must pass,
 * the JSON document it reads and writes, and the chords that sit beneath all of these. A bindings
 * map holds only the commands that differ from their defaults, and the registry fills in the rest
 * for its platform. decode() parses the text, checks the document's shape, then the platform, then
 * reads the chords and last applies the same rules as validate(). Most tests are tables whose rows
 * carry a name that is printed on failure. The chord tests at the end cover labels and the
 * matching of Qt key events.
 */
#include "app/utils/desktop/shortcuts/desktop_key_activator.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_messages.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace tavrin {
namespace {

using K = DesktopLogicalKey;
using Chord = DesktopKeyChord;
// Modifiers are bits, so C | S is one chord that needs both Control and Shift.
constexpr unsigned C = Chord::Control;
constexpr unsigned M = Chord::Meta;
constexpr unsigned A = Chord::Alt;
constexpr unsigned S = Chord::Shift;

// Takes a key id from the key table, for keys that are not written as a plain character.
Chord chord(quint64 key, unsigned modifiers = 0)
{
    return Chord(key, modifiers);
}

// Letters are given in lower case: the key id of 'k' is 107, its character code, which is also the
// number the JSON documents below contain.
Chord letter(char c, unsigned modifiers = 0)
{
    return Chord(K::character(c), modifiers);
}

// A conflict message ends with the label of the command that already holds the chord, not the one
// being bound.
QString conflictWith(const char *label)
{
    return DesktopShortcutMessages::conflictPrefix() + QString::fromUtf8(label);
}

// A document of the Windows build around the given bindings text.
QString document(const char *bindings, const char *platform = "windows")
{
    // The two-argument arg() fills both markers in one pass, so a "%1" inside the bindings text
    // would stay as it is. The bindings are pasted in unescaped, which lets a test close the
    // object early and append further members.
    return QStringLiteral(R"({"version": 1, "platform": "%1", "bindings": %2})")
        .arg(QString::fromLatin1(platform), QString::fromUtf8(bindings));
}

TEST(DesktopShortcutRegistryTest, CatalogueHoldsTheCommandsInOrderWithThePlatformsDefaults)
{
    const DesktopShortcutRegistry windows(false);
    const DesktopShortcutRegistry macOS(true);
    // Fatal on a mismatch, because the indexed reads below would run past the end of a shorter
    // list.
    ASSERT_EQ(windows.commands().size(), 61);
    EXPECT_EQ(windows.commands().first().id, QStringLiteral("app.search"));
    EXPECT_EQ(windows.commands().at(9).id, QStringLiteral("chart.previous"));
    EXPECT_EQ(windows.commands().at(11).id, QStringLiteral("editor.selectAll"));
    EXPECT_EQ(windows.commands().last().id, QStringLiteral("editor.esc"));
    qsizetype customizable = 0;
    for (const DesktopShortcutCommand &command : windows.commands())
        customizable += command.customizable ? 1 : 0;
    EXPECT_EQ(customizable, 20); // the application and chart commands, and nine of the editor's
    EXPECT_EQ(windows.platform(), QStringLiteral("windows"));
    EXPECT_EQ(macOS.platform(), QStringLiteral("macos"));

    struct Case {
        const char *id;
        QList<Chord> windows;
        QList<Chord> macOS;
    };
    // Control does not simply turn into Meta on macOS: Home keeps Control there, and transposing
    // characters uses Ctrl+T on both. The lists are compared with their order, so the sequence of
    // a command's chords is part of what is checked. An empty pair of lists is a command that
    // exists but has no default chord.
    const Case cases[] = {
        {"app.search", {letter('k', C)}, {letter('k', M)}},
        {"app.algo_trade", {letter('3', C)}, {letter('3', M)}},
        {"app.notifications", {letter('n', C | S)}, {letter('n', M | S)}},
        {"app.fullscreen", {chord(K::function(11))}, {chord(K::function(11))}},
        {"chart.next", {chord(K::arrowRight)}, {chord(K::arrowRight)}},
        {"editor.cursorMovePageStart",
         {chord(K::arrowUp, C), chord(K::home, C)},
         {chord(K::arrowUp, M), chord(K::home, C)}},
        {"editor.selectionExtendLineStart", {chord(K::home, S)}, {chord(K::arrowLeft, M | S), chord(K::home, S)}},
        {"editor.wordDeleteBackward",
         {chord(K::backspace, A), chord(K::backspace, A | S), chord(K::backspace, C)},
         {chord(K::backspace, A), chord(K::backspace, A | S), chord(K::backspace, M | S)}},
        {"editor.cursorMovePageDown", {}, {}},
        {"editor.transposeCharacters", {letter('t', C)}, {letter('t', C)}},
        {"editor.multiLineComment", {chord(K::slash, C | S)}, {chord(K::slash, M | S)}},
    };
    for (const Case &c : cases) {
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(windows.command(id).defaults, c.windows) << c.id;
        EXPECT_EQ(macOS.command(id).defaults, c.macOS) << c.id;
    }
    // Only the number of chords and one member are checked here, so the order of these eight is
    // left open.
    const QList<Chord> newLine = windows.command(u"editor.newLine").defaults;
    EXPECT_EQ(newLine.size(), 8);
    EXPECT_TRUE(newLine.contains(chord(K::numpadEnter, C | S)));
    EXPECT_EQ(windows.command(u"editor.save").group, QStringLiteral("代码编辑器"));
    EXPECT_EQ(windows.command(u"editor.undo").group, QStringLiteral("系统与基础编辑"));
    // Looking up an unknown id throws instead of giving back an empty command.
    EXPECT_THROW(windows.command(u"editor.unknown"), ArgumentError);
}

TEST(DesktopShortcutRegistryTest, BindingsAreTheMapsEntryElseTheDefaults)
{
    const DesktopShortcutRegistry registry(false);
    // An entry with an empty list differs from a missing entry. app.search is present without
    // chords and so has no shortcut, while app.settings is absent and falls back to its default
    // Ctrl+Comma.
    DesktopShortcutBindings map{{QStringLiteral("app.search"), {}}, {QStringLiteral("chart.next"), {letter('l')}}};
    EXPECT_EQ(registry.bindings(u"app.search", map), QList<Chord>());
    EXPECT_EQ(registry.bindings(u"chart.next", map), QList<Chord>{letter('l')});
    EXPECT_EQ(registry.bindings(u"app.settings", map), QList<Chord>{chord(K::comma, C)});

    // A new binding of an id keeps the id's place in the document order.
    map.set(QStringLiteral("app.search"), {letter('j', C)});
    // Still two entries, so set() replaced the existing one rather than appending.
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.entries().first().id, QStringLiteral("app.search"));
    // The result tells whether an entry was there, so the second removal of the same id gives
    // false.
    EXPECT_TRUE(map.remove(u"app.search"));
    EXPECT_FALSE(map.remove(u"app.search"));
    EXPECT_EQ(map.entries().first().id, QStringLiteral("chart.next"));
}

TEST(DesktopShortcutRegistryTest, ValidationGivesTheFirstFailure)
{
    // validate() gives no value for a valid map; value_or() below turns that into this empty
    // string, so one column can hold both outcomes.
    const QString ok;
    const QString reserved = DesktopShortcutMessages::reserved();
    const QString invalid = DesktopShortcutMessages::invalidFile();
    const QString needsModifier = DesktopShortcutMessages::needsModifier();
    struct Case {
        const char *what;
        bool isMacOS;
        // The whole map, since a conflict is judged against every command's resulting chords: the
        // map's entry where there is one, else the default. That is why chart.previous may take
        // Ctrl+K ahead of the entry that empties app.search, and editor.save may take Ctrl+D
        // although editor.lineDelete only gives it up in the next entry.
        DesktopShortcutBindings map;
        QString expected;
    };
    // Builds a map with a single entry, which leaves all other commands on their defaults as
    // possible conflicts.
    const auto one = [](const char *id, QList<Chord> chords) {
        return DesktopShortcutBindings{{QString::fromLatin1(id), std::move(chords)}};
    };
    // Rows that break two rules show which one is reported. With Shift+K on app.search and an
    // entry for editor.undo, the first entry's missing modifier wins over the second's being
    // fixed. When chart.previous and chart.next both take H, the first entry checked is
    // chart.previous, so the message names chart.next. Application chords conflict with those of
    // the chart and the editor in both directions, whereas chart and editor may share one. The row
    // named "editor and chart do not overlap" still expects a conflict, but with the editor's own
    // cursor command on the left arrow, not with chart.previous.
    const Case cases[] = {
        {"empty map", false, {}, ok},
        {"no chord", false, one("app.search", {}), ok},
        {"unknown command", false, one("app.nothing", {letter('j', C)}), invalid},
        {"not customizable", false, one("editor.undo", {letter('u', C)}), invalid},
        {"two chords", false, one("app.search", {letter('j', C), letter('h', C)}), invalid},
        {"modifier key", false, one("app.search", {chord(K::shiftLeft, C)}), reserved},
        {"Escape", false, one("chart.next", {chord(K::escape)}), reserved},
        {"Ctrl+Tab", false, one("app.search", {chord(K::tab, C)}), reserved},
        {"Ctrl+Enter", false, one("app.search", {chord(K::enter, C)}), reserved},
        {"Ctrl+NumpadEnter", false, one("app.search", {chord(K::numpadEnter, C)}), reserved},
        {"Ctrl+Space", false, one("app.search", {chord(K::space, C)}), reserved},
        {"Alt+F4", false, one("app.search", {chord(K::function(4), A)}), reserved},
        {"Ctrl+Alt+Delete", false, one("app.search", {chord(K::del, C | A)}), reserved},
        {"meta on Windows", false, one("app.search", {letter('j', M)}), reserved},
        {"Cmd+J on macOS", true, one("app.search", {letter('j', M)}), ok},
        {"Cmd+Space on macOS", true, one("app.search", {chord(K::space, M)}), reserved},
        {"Cmd+Backquote on macOS", true, one("app.search", {chord(K::backquote, M)}), reserved},
        {"Shift alone is no modifier", false, one("app.search", {letter('k', S)}), needsModifier},
        {"a function key needs none", false, one("app.search", {chord(K::function(5), S)}), ok},
        {"plain key in a chart", false, one("chart.next", {letter('l')}), ok},
        {"its own default", false, one("app.search", {letter('k', C)}), ok},
        {"application overlaps the chart", false, one("chart.previous", {letter('k', C)}), conflictWith("打开应用搜索")},
        {"application overlaps the editor", false, one("app.search", {letter('d', C)}), conflictWith("删除当前行")},
        {"chart and editor do not overlap", false, one("chart.previous", {letter('l', C)}), ok},
        {"editor and chart do not overlap", false, one("editor.save", {chord(K::arrowLeft)}),
         conflictWith("光标左移")},
        {"first conflict in catalogue order", false, one("editor.lineSelect", {chord(K::del, C)}),
         conflictWith("删除至行尾")},
        {"a rebound command frees its chord", false,
         {{QStringLiteral("editor.save"), {letter('d', C)}}, {QStringLiteral("editor.lineDelete"), {letter('d', C | S)}}},
         ok},
        {"an emptied command frees its chord", false,
         {{QStringLiteral("chart.previous"), {letter('k', C)}}, {QStringLiteral("app.search"), {}}}, ok},
        {"two entries on one chord", false,
         {{QStringLiteral("chart.previous"), {letter('h')}}, {QStringLiteral("chart.next"), {letter('h')}}},
         conflictWith("选择后一根 K 线")},
        {"entries are checked in map order", false,
         {{QStringLiteral("app.search"), {letter('k', S)}}, {QStringLiteral("editor.undo"), {}}}, needsModifier},
    };
    for (const Case &c : cases) {
        // Built for each row because the platform changes the rules: Cmd+J is reserved on Windows
        // and allowed on macOS.
        const DesktopShortcutRegistry registry(c.isMacOS);
        EXPECT_EQ(registry.validate(c.map).value_or(QString()), c.expected) << c.what;
    }
}

TEST(DesktopShortcutRegistryTest, DecodeChecksTheDocumentBeforeThePlatformAndTheBindings)
{
    // Shift+K, a well-formed chord that the rules refuse for want of a real modifier. It separates
    // failures of reading from failures of validation.
    const char *shiftK = R"({"key": 107, "control": false, "meta": false, "alt": false, "shift": true})";
    struct Case {
        const char *what;
        // Owns its characters, since the last two rows build their text from a temporary byte
        // array that is gone once the table is complete.
        QString text;
        QString expected;
    };
    const QString invalid = DesktopShortcutMessages::invalidFile();
    const QString platform = DesktopShortcutMessages::incompatiblePlatform();
    // Several rows hold two faults to fix the order of the checks. Version 2 or a bindings array
    // together with "macos" reports an invalid file, so the shape is checked before the platform.
    // The chord key must be a JSON integer, so 108.0 fails although it equals 108, and 65 fails
    // because the table knows letters by their lower-case code. Next to the malformed entry 1,
    // Shift+K gives the invalid-file message; alone it gives the missing-modifier one, so all
    // chords are read before any is judged.
    const Case cases[] = {
        {"not an object", QStringLiteral("[]"), invalid},
        {"version 2 on the wrong platform", QStringLiteral(R"({"version": 2, "platform": "macos", "bindings": {}})"),
         invalid},
        {"version as text", QStringLiteral(R"({"version": "1", "platform": "windows", "bindings": {}})"), invalid},
        {"bindings not an object on the wrong platform",
         QStringLiteral(R"({"version": 1, "platform": "macos", "bindings": []})"), invalid},
        {"another platform", document("{}", "macos"), platform},
        {"no platform", QStringLiteral(R"({"version": 1, "bindings": {}})"), platform},
        {"entry not an array", document(R"({"app.search": {}})"), invalid},
        {"chord key ShiftLeft",
         document(R"({"chart.next": [{"key": 8589934850, "control": false, "meta": false, "alt": false, "shift": false}]})"),
         invalid},
        {"chord without alt", document(R"({"chart.next": [{"key": 108, "control": false, "meta": false, "shift": false}]})"),
         invalid},
        {"chord key not an integer",
         document(R"({"chart.next": [{"key": 108.0, "control": false, "meta": false, "alt": false, "shift": false}]})"),
         invalid},
        {"chord key unknown",
         document(R"({"chart.next": [{"key": 65, "control": false, "meta": false, "alt": false, "shift": false}]})"),
         invalid},
        {"chord flag not a boolean",
         document(R"({"chart.next": [{"key": 108, "control": 0, "meta": false, "alt": false, "shift": false}]})"),
         invalid},
        {"not customizable", document(R"({"editor.undo": []})"), invalid},
        {"every chord is read before any rule",
         document(QStringLiteral(R"({"app.search": [%1], "chart.next": [1]})").arg(QString::fromLatin1(shiftK))
                      .toUtf8()
                      .constData()),
         invalid},
        {"a rejected binding", document(QStringLiteral(R"({"app.search": [%1]})").arg(QString::fromLatin1(shiftK))
                                            .toUtf8()
                                            .constData()),
         DesktopShortcutMessages::needsModifier()},
    };
    const DesktopShortcutRegistry registry(false);
    for (const Case &c : cases) {
        try {
            registry.decode(c.text);
            // Reached only when nothing was thrown; without it a document decoded by mistake would
            // pass unnoticed.
            ADD_FAILURE() << c.what << ": decoded";
        } catch (const FormatException &error) {
            EXPECT_EQ(error.message(), c.expected) << c.what;
        }
    }

    // Text that is not JSON fails with the JSON reader's own error.
    const QString broken = QStringLiteral(R"({"version": 1,)");
    QString readerMessage;
    try {
        // Run directly first to learn the reader's message, so the test need not repeat its
        // wording.
        Json::parse(broken);
    } catch (const FormatException &error) {
        readerMessage = error.message();
    }
    // If the reader had not thrown, the message would still be empty and the comparison below
    // would prove nothing.
    ASSERT_FALSE(readerMessage.isEmpty());
    try {
        registry.decode(broken);
        ADD_FAILURE() << "decoded broken JSON";
    } catch (const FormatException &error) {
        EXPECT_EQ(error.message(), readerMessage);
    }
}

TEST(DesktopShortcutRegistryTest, EncodesTheExactDocumentAndDecodesItBack)
{
    const DesktopShortcutRegistry windows(false);
    // With no bindings the object stays on one line as {}, and no line break follows the last
    // brace.
    EXPECT_EQ(windows.encode({}), QStringLiteral("{\n"
                                                 "  \"version\": 1,\n"
                                                 "  \"platform\": \"windows\",\n"
                                                 "  \"bindings\": {}\n"
                                                 "}"));

    // The entries run against catalogue order, where app.search comes first, so the text shows
    // that encoding follows the map. The empty list must be written as [] and not dropped, or the
    // command would get its default back on decoding.
    const DesktopShortcutBindings map{{QStringLiteral("editor.lineDelete"), {}},
                                      {QStringLiteral("app.search"), {chord(K::function(5), S)}}};
    const QString text = windows.encode(map);
    // Compared character by character, which fixes the member order and the two-space indentation.
    // The key 4294969349 is greater than 4294967295, the largest unsigned 32-bit value, so key ids
    // need 64 bits when written and when read.
    EXPECT_EQ(text, QStringLiteral("{\n"
                                   "  \"version\": 1,\n"
                                   "  \"platform\": \"windows\",\n"
                                   "  \"bindings\": {\n"
                                   "    \"editor.lineDelete\": [],\n"
                                   "    \"app.search\": [\n"
                                   "      {\n"
                                   "        \"key\": 4294969349,\n"
                                   "        \"control\": false,\n"
                                   "        \"meta\": false,\n"
                                   "        \"alt\": false,\n"
                                   "        \"shift\": true\n"
                                   "      }\n"
                                   "    ]\n"
                                   "  }\n"
                                   "}"));
    EXPECT_EQ(windows.decode(text), map);
    // Members besides the three are ignored.
    EXPECT_EQ(windows.decode(document(R"({}, "commands": ["app.search"])")), DesktopShortcutBindings());

    const DesktopShortcutRegistry macOS(true);
    // Needs the macOS registry for the way back as well: decoding applies the rules, and a chord
    // with Meta is reserved on Windows.
    const DesktopShortcutBindings cmd{{QStringLiteral("app.search"), {letter('j', M | A)}}};
    EXPECT_TRUE(macOS.encode(cmd).contains(QStringLiteral("\"platform\": \"macos\"")));
    EXPECT_EQ(macOS.decode(macOS.encode(cmd)), cmd);
}

TEST(DesktopShortcutRegistryTest, LabelsJoinTheModifiersAndTheKey)
{
    struct Case {
        Chord chord;
        const char *label;
    };
    // The order in a label is fixed as Ctrl, Cmd, Alt, Shift, however the bits were combined.
    // Letters are shown in upper case although their id is the lower-case code. A label knows no
    // platform: Meta reads "Cmd" everywhere.
    const Case cases[] = {
        {letter('n', C | S), "Ctrl + Shift + N"},
        {letter('k', C | M | A | S), "Ctrl + Cmd + Alt + Shift + K"},
        {chord(K::comma, C), "Ctrl + ,"},
        {letter('1', C), "Ctrl + 1"},
        {chord(K::function(11)), "F11"},
        {chord(K::del, A), "Alt + Delete"},
        {chord(K::arrowLeft), "←"},
        {chord(K::arrowRight), "→"},
        {chord(K::arrowUp, A), "Alt + ↑"},
        {chord(K::arrowDown), "↓"},
        {chord(K::escape), "Esc"},
        {chord(K::space, M), "Cmd + Space"},
        {chord(K::backquote, C), "Ctrl + `"},
        {chord(K::pageDown), "Page Down"},
        {chord(K::numpadEnter, C), "Ctrl + Numpad Enter"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.chord.label(), QString::fromUtf8(c.label)) << c.label;
}

TEST(DesktopShortcutRegistryTest, KeyEventsGiveTheKeysUnderTheFinger)
{
    struct Case {
        const char *what;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool repeat;
        // No value means that the event gives no chord at all, as for repeats, releases, modifier
        // keys and keys outside the table.
        std::optional<Chord> expected;
    };
    const Qt::KeyboardModifiers none;
    // Qt reports the symbol that Shift produces, so the conversion has to lead it back to the key:
    // Key_Exclam becomes 1, Key_Question becomes slash and Key_Backtab becomes Tab, each keeping
    // Shift in the chord. The keypad flag never ends up in the modifiers. It selects a separate id
    // for digits, numpadBase + '1' for the 1, so that Ctrl+Numpad1 cannot trigger a Ctrl+1
    // shortcut, but a keypad arrow gives the ordinary arrow.
    const Case cases[] = {
        {"Ctrl+K", QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, false, letter('k', C)},
        {"Shift+K is still k", QEvent::KeyPress, Qt::Key_K, Qt::ShiftModifier, false, letter('k', S)},
        {"Ctrl+1", QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier, false, letter('1', C)},
        {"Shift+1 arrives as !", QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, false, letter('1', S)},
        {"Ctrl+Shift+Slash arrives as ?", QEvent::KeyPress, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier,
         false, chord(K::slash, C | S)},
        {"Shift+Tab arrives as Backtab", QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, false,
         chord(K::tab, S)},
        {"Enter", QEvent::KeyPress, Qt::Key_Return, none, false, chord(K::enter)},
        {"NumpadEnter", QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, false, chord(K::numpadEnter)},
        {"Ctrl+Numpad1 is not Ctrl+1", QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier | Qt::ControlModifier, false,
         chord(K::numpadBase + '1', C)},
        {"keypad arrow", QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier, false, chord(K::arrowLeft)},
        {"Alt+F4", QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, false, chord(K::function(4), A)},
        {"Meta+Delete", QEvent::KeyPress, Qt::Key_Delete, Qt::MetaModifier, false, chord(K::del, M)},
        {"a repeat", QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, true, std::nullopt},
        {"a key-up", QEvent::KeyRelease, Qt::Key_K, Qt::ControlModifier, false, std::nullopt},
        {"a modifier key", QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, false, std::nullopt},
        {"Caps Lock", QEvent::KeyPress, Qt::Key_CapsLock, none, false, std::nullopt},
        {"a key the table lacks", QEvent::KeyPress, Qt::Key_Adiaeresis, none, false, std::nullopt},
    };
    for (const Case &c : cases) {
        // The event's text is left empty, so the chord can only come from the key code and the
        // modifiers.
        const QKeyEvent event(c.type, c.key, c.modifiers, QString(), c.repeat);
        EXPECT_EQ(Chord::fromEvent(event), c.expected) << c.what;
    }
}

TEST(DesktopShortcutRegistryTest, ChordActivatorsTakeExactModifiersAndRepeatOnlyWhenAsked)
{
    const Chord ctrlS = letter('s', C);
    // Without further arguments an activator refuses auto-repeat, so holding the keys down fires
    // once.
    const DesktopKeyActivator once = ctrlS.activator();
    const DesktopKeyActivator held(ctrlS, DesktopKeyActivator::Repeats::accepted);
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(), true);
    // Holds everything the chord asks for plus Shift; the match is exact, so one modifier too many
    // is refused.
    const QKeyEvent withShift(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(once.accepts(press));
    EXPECT_FALSE(once.accepts(repeat));
    EXPECT_FALSE(once.accepts(withShift));
    EXPECT_FALSE(once.accepts(release));
    EXPECT_TRUE(held.accepts(repeat));
    // Accepting repeats widens the match to held keys only; a key-up is refused in either mode.
    EXPECT_FALSE(held.accepts(release));
}

} // namespace
} // namespace tavrin
