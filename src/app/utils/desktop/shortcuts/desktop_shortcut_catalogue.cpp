/*
 * Spells out the default chords as short key-and-modifier specs and turns them into the commands
 * of one platform. The editor's rows sit in a static table shared by both platforms, with the
 * placeholder bit P left open; resolve() settles it to Ctrl or Cmd while commands() walks the
 * table. The application and chart commands bypass the table and are built directly, with the
 * platform's modifier already chosen. Each call builds a new list, always in the same order.
 */
#include "app/utils/desktop/shortcuts/desktop_shortcut_catalogue.h"

#include "app/utils/desktop/shortcuts/desktop_logical_key.h"

#include <vector>

namespace tavrin {

namespace {

using K = DesktopLogicalKey;

// Modifier bits of the tables below. P is the platform's command key:
// Ctrl on Windows, Cmd on macOS.
constexpr unsigned C = DesktopKeyChord::Control;
constexpr unsigned M = DesktopKeyChord::Meta;
constexpr unsigned A = DesktopKeyChord::Alt;
constexpr unsigned S = DesktopKeyChord::Shift;
// Exists only in the tables: resolve() strips it before a DesktopKeyChord is built. It must not
// share a bit with C, M, A or S, or resolve() would strip that modifier too.
constexpr unsigned P = 0x10;

struct ChordSpec {
    quint64 key;
    unsigned modifiers = 0;
};

using Chords = std::vector<ChordSpec>;

struct EditorOperation {
    const char *name;
    // Decoded as UTF-8 by commands(), whereas the name is decoded as Latin-1 and so should stay
    // ASCII.
    const char *label;
    // Also picks the group title in commands(), so changing it moves the command under the other
    // heading. When false, the registry rejects any user entry for the command.
    bool customizable;
    Chords windows;
    // Where macOS differs by more than P; empty when it does not.
    Chords macOS = {};
};

// Expects the character typed without Shift: key('a') is 97, while key('A') would give 65, which
// is not the id of a letter key. Shift belongs in the modifiers.
constexpr quint64 key(char c)
{
    return K::character(c);
}

QList<DesktopKeyChord> resolve(const Chords &specs, bool isMacOS)
{
    QList<DesktopKeyChord> chords;
    for (const ChordSpec &spec : specs) {
        // Only P depends on the platform; a literal C stays Ctrl on both. The cursorMovePageStart
        // row {arrowUp, P}, {home, C} becomes Ctrl+Up and Ctrl+Home on Windows, but Cmd+Up and
        // Ctrl+Home on macOS.
        unsigned modifiers = spec.modifiers & ~P;
        if (spec.modifiers & P)
            modifiers |= isMacOS ? M : C;
        chords.append(DesktopKeyChord(spec.key, modifiers));
    }
    return chords;
}

// Enter and NumpadEnter, each alone, with Shift, with P and with P+Shift.
Chords newLineChords()
{
    Chords chords;
    // Gives eight chords, the main Enter key's before the numpad's. On Windows the first four are
    // Enter, Shift+Enter, Ctrl+Enter and Ctrl+Shift+Enter.
    for (const quint64 enter : {K::enter, K::numpadEnter}) {
        for (const unsigned modifiers : {0u, S, P, P | S})
            chords.push_back({enter, modifiers});
    }
    return chords;
}

const std::vector<EditorOperation> &editorOperations()
{
    // Built at the first call and shared by later ones; the language makes this initialization
    // thread-safe. The order of the rows is the order of the commands. A row with no chords, such
    // as cursorMovePageUp, yields a command without a default key.
    static const std::vector<EditorOperation> operations{
        {"selectAll", "全选", false, {{key('a'), P}}},
        {"cut", "剪切", false, {{key('x'), P}}},
        {"copy", "复制", false, {{key('c'), P}}},
        {"paste", "粘贴", false, {{key('v'), P}}},
        {"delete", "向后删除字符", false, {{K::del}, {K::del, S}}},
        {"backspace", "退格", false, {{K::backspace}, {K::backspace, S}}},
        {"undo", "撤销", false, {{key('z'), P}}},
        {"redo", "重做", false, {{key('z'), P | S}}},
        {"lineSelect", "选中当前行", true, {{key('l'), P}}},
        {"lineDelete", "删除当前行", true, {{key('d'), P}}},
        {"lineDeleteForward", "删除至行尾", false, {{K::del, P}}},
        {"lineDeleteBackward", "删除至行首", false, {{K::backspace, P}}},
        {"lineMoveUp", "向上移动当前行", true, {{K::arrowUp, A}}},
        {"lineMoveDown", "向下移动当前行", true, {{K::arrowDown, A}}},
        {"cursorMoveUp", "光标上移", false, {{K::arrowUp}}},
        {"cursorMoveDown", "光标下移", false, {{K::arrowDown}}},
        {"cursorMoveForward", "光标右移", false, {{K::arrowRight}}},
        {"cursorMoveBackward", "光标左移", false, {{K::arrowLeft}}},
        {"cursorMoveLineStart", "光标移至行首", false, {{K::arrowLeft, P}, {K::home}}},
        {"cursorMoveLineEnd", "光标移至行尾", false, {{K::arrowRight, P}, {K::end}}},
        {"cursorMovePageStart", "光标移至文首", false, {{K::arrowUp, P}, {K::home, C}}},
        {"cursorMovePageEnd", "光标移至文尾", false, {{K::arrowDown, P}, {K::end, C}}},
        {"cursorMovePageUp", "光标向上翻页", false, {}},
        {"cursorMovePageDown", "光标向下翻页", false, {}},
        {"cursorMoveWordBoundaryForward", "光标移至下一词", false, {{K::arrowRight, A}}},
        {"cursorMoveWordBoundaryBackward", "光标移至上一词", false, {{K::arrowLeft, A}}},
        {"selectionExtendUp", "向上扩展选择", false, {{K::arrowUp, S}}},
        {"selectionExtendDown", "向下扩展选择", false, {{K::arrowDown, S}}},
        {"selectionExtendForward", "向右扩展选择", false, {{K::arrowRight, S}}},
        {"selectionExtendBackward", "向左扩展选择", false, {{K::arrowLeft, S}}},
        {"selectionExtendLineStart", "选择至行首", false, {{K::home, S}}, {{K::arrowLeft, M | S}, {K::home, S}}},
        {"selectionExtendLineEnd", "选择至行尾", false, {{K::end, S}}, {{K::arrowRight, M | S}, {K::end, S}}},
        {"selectionExtendPageStart", "选择至文首", false, {{K::home, C | S}}, {{K::arrowUp, M | S}, {K::home, M | S}}},
        {"selectionExtendPageEnd", "选择至文尾", false, {{K::end, C | S}}, {{K::arrowDown, M | S}, {K::end, M | S}}},
        {"selectionExtendWordBoundaryForward", "选择至下一词", false, {{K::arrowRight, A | S}}},
        {"selectionExtendWordBoundaryBackward", "选择至上一词", false, {{K::arrowLeft, A | S}}},
        {"wordDeleteForward", "删除下一词", false, {{K::del, A}, {K::del, A | S}, {K::del, C}},
         {{K::del, A}, {K::del, A | S}, {K::del, M | S}}},
        {"wordDeleteBackward", "删除上一词", false, {{K::backspace, A}, {K::backspace, A | S}, {K::backspace, C}},
         {{K::backspace, A}, {K::backspace, A | S}, {K::backspace, M | S}}},
        {"indent", "增加缩进", false, {{K::tab}}},
        {"outdent", "减少缩进", false, {{K::tab, S}}},
        {"newLine", "插入新行", false, newLineChords()},
        {"transposeCharacters", "交换相邻字符", false, {{key('t'), C}}},
        {"singleLineComment", "切换单行注释", true, {{K::slash, P}}},
        {"multiLineComment", "切换多行注释", true, {{K::slash, P | S}}},
        {"find", "编辑器查找", false, {{key('f'), P}}},
        {"findToggleMatchCase", "查找区分大小写", true, {{key('c'), P | A}}},
        {"findToggleRegex", "查找使用正则表达式", true, {{key('r'), P | A}}},
        {"replace", "编辑器替换", false, {{key('f'), P | A}}},
        {"save", "保存当前代码文件", true, {{key('s'), P}}},
        {"esc", "关闭编辑器查找", false, {{K::escape}}},
    };
    return operations;
}

// The chord must already carry the platform's own modifier, because P is not resolved on this
// path.
DesktopShortcutCommand applicationCommand(const char *id, const char *label, DesktopKeyChord chord)
{
    return {QString::fromLatin1(id), QString::fromUtf8(label), QStringLiteral("常用"), DesktopShortcutScope::application,
            {chord}, true};
}

// A bare arrow is also a cursor key of the editor table. The two do not conflict, because the
// chart and editor scopes do not overlap.
DesktopShortcutCommand chartCommand(const char *id, const char *label, quint64 arrow)
{
    return {QString::fromLatin1(id), QString::fromUtf8(label), QStringLiteral("图表"), DesktopShortcutScope::chart,
            {DesktopKeyChord(arrow)}, true};
}

} // namespace

QList<DesktopShortcutCommand> DesktopShortcutCatalogue::commands(bool isMacOS)
{
    // macOS puts Cmd where Windows puts Ctrl.
    const unsigned primary = isMacOS ? M : C;
    QList<DesktopShortcutCommand> commands{
        applicationCommand("app.search", "打开应用搜索", DesktopKeyChord(key('k'), primary)),
        applicationCommand("app.settings", "打开系统设置", DesktopKeyChord(K::comma, primary)),
    };
    const char *destinations[][2] = {{"trade", "切换交易页面"},
                                     {"market", "切换行情页面"},
                                     {"algo_trade", "切换量化页面"},
                                     {"assets", "切换资产页面"},
                                     {"news", "切换新闻页面"}};
    // Advances with each row, so a row's position decides its key: trade gets 1 and news gets 5.
    // Inserting a row shifts the defaults after it, and a tenth row would run past '9' to ':'.
    char digit = '1';
    for (const auto &[name, label] : destinations) {
        // Owns the bytes that constData() points to; applicationCommand() copies them into a
        // QString before this goes out of scope.
        const QByteArray id = QByteArrayLiteral("app.") + name;
        commands.append(applicationCommand(id.constData(), label, DesktopKeyChord(key(digit++), primary)));
    }
    commands.append(applicationCommand("app.notifications", "打开或关闭通知中心", DesktopKeyChord(key('n'), primary | S)));
    // Has no modifier, which the registry's rule for application commands permits only for
    // function keys.
    commands.append(applicationCommand("app.fullscreen", "切换全屏", DesktopKeyChord(K::function(11))));
    commands.append(chartCommand("chart.previous", "选择前一根 K 线", K::arrowLeft));
    commands.append(chartCommand("chart.next", "选择后一根 K 线", K::arrowRight));

    for (const EditorOperation &operation : editorOperations()) {
        // The macOS list replaces the Windows one as a whole and is not merged with it. Since an
        // empty list means "same as Windows", a row cannot use it to drop its keys on macOS alone.
        const Chords &chords = isMacOS && !operation.macOS.empty() ? operation.macOS : operation.windows;
        // The prefixed name, such as editor.save, is the key under which an override is stored.
        // Renaming a customizable row makes documents that hold its old id fail validation as a
        // whole.
        commands.append({QStringLiteral("editor.") + QString::fromLatin1(operation.name),
                         QString::fromUtf8(operation.label),
                         operation.customizable ? QStringLiteral("代码编辑器") : QStringLiteral("系统与基础编辑"),
                         DesktopShortcutScope::editor, resolve(chords, isMacOS), operation.customizable});
    }
    return commands;
}

} // namespace tavrin
