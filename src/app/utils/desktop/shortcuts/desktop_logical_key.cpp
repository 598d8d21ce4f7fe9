/*
 * Defines which key ids are known, what they are called and which id a Qt key code stands for. Ids
 * fall into printable characters, function keys, numpad keys and named keys; the first three are
 * recognised by range or by character, the last by table. fromQtKey() reduces the code Qt reports
 * to the key itself, so the same key gives one id with or without Shift on a US layout.
 */
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"

#include <array>
#include <utility>

namespace tavrin {

namespace {

using K = DesktopLogicalKey;

// One row ties an id to its Qt code and its name, so a new key of this kind needs only a row here
// once it has an id.
struct NamedKey {
    quint64 id;
    int qtKey; // 0: no Qt key names it alone
    const char *name;
};

// Keys that type no character. The modifier keys have no side in Qt's key
// codes: a Qt modifier key reads as the left one, which is enough to know
// that it is a modifier.
constexpr std::array namedKeys{
    NamedKey{K::backspace, Qt::Key_Backspace, "Backspace"},
    NamedKey{K::tab, Qt::Key_Tab, "Tab"},
    NamedKey{K::enter, Qt::Key_Return, "Enter"},
    NamedKey{K::escape, Qt::Key_Escape, "Escape"},
    NamedKey{K::del, Qt::Key_Delete, "Delete"},
    NamedKey{K::capsLock, Qt::Key_CapsLock, "Caps Lock"},
    NamedKey{K::arrowDown, Qt::Key_Down, "Arrow Down"},
    NamedKey{K::arrowLeft, Qt::Key_Left, "Arrow Left"},
    NamedKey{K::arrowRight, Qt::Key_Right, "Arrow Right"},
    NamedKey{K::arrowUp, Qt::Key_Up, "Arrow Up"},
    NamedKey{K::end, Qt::Key_End, "End"},
    NamedKey{K::home, Qt::Key_Home, "Home"},
    NamedKey{K::pageDown, Qt::Key_PageDown, "Page Down"},
    NamedKey{K::pageUp, Qt::Key_PageUp, "Page Up"},
    NamedKey{K::insert, Qt::Key_Insert, "Insert"},
    NamedKey{K::controlLeft, Qt::Key_Control, "Control Left"},
    NamedKey{K::controlRight, 0, "Control Right"},
    NamedKey{K::shiftLeft, Qt::Key_Shift, "Shift Left"},
    NamedKey{K::shiftRight, 0, "Shift Right"},
    NamedKey{K::altLeft, Qt::Key_Alt, "Alt Left"},
    NamedKey{K::altRight, Qt::Key_AltGr, "Alt Right"},
    NamedKey{K::metaLeft, Qt::Key_Meta, "Meta Left"},
    NamedKey{K::metaRight, 0, "Meta Right"},
    NamedKey{K::numpadEnter, Qt::Key_Enter, "Numpad Enter"},
};

struct NumpadKey {
    char typed;
    const char *name;
};

// The numpad digits are absent because isNumpadDigit() covers them by range.
constexpr std::array numpadKeys{
    NumpadKey{'*', "Numpad Multiply"}, NumpadKey{'+', "Numpad Add"},     NumpadKey{',', "Numpad Comma"},
    NumpadKey{'-', "Numpad Subtract"}, NumpadKey{'.', "Numpad Decimal"}, NumpadKey{'/', "Numpad Divide"},
    NumpadKey{'=', "Numpad Equal"},
};

// What Shift types on each key of a US layout, and the key's own character.
constexpr std::array<std::pair<char, char>, 21> shiftedCharacters{{
    {'!', '1'}, {'@', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},
    {'*', '8'}, {'(', '9'}, {')', '0'}, {'_', '-'}, {'+', '='}, {'{', '['}, {'}', ']'},
    {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'}, {'~', '`'},
}};

// Capitals are excluded because a letter key is known by its lower-case character: 'a' is a key
// id, 'A' is not.
constexpr bool isPrintable(quint64 id)
{
    return id >= 0x20 && id <= 0x7e && !(id >= 'A' && id <= 'Z');
}

constexpr bool isNumpadDigit(quint64 id)
{
    return id >= K::numpadBase + '0' && id <= K::numpadBase + '9';
}

const NamedKey *namedKey(quint64 id)
{
    for (const NamedKey &key : namedKeys) {
        if (key.id == id)
            return &key;
    }
    return nullptr;
}

const NumpadKey *numpadKey(quint64 id)
{
    for (const NumpadKey &key : numpadKeys) {
        if (K::numpadBase + K::character(key.typed) == id)
            return &key;
    }
    return nullptr;
}

// Qt's codes for digits and these signs equal their ASCII values, so numpad 5 becomes numpadBase +
// '5'. Other keypad keys, such as the arrows and Enter, give nothing here and are found in the
// named keys.
std::optional<quint64> numpadFromQt(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return K::numpadBase + quint64(qtKey);
    for (const NumpadKey &key : numpadKeys) {
        if (qtKey == key.typed)
            return K::numpadBase + K::character(key.typed);
    }
    return std::nullopt;
}

} // namespace

bool DesktopLogicalKey::isKnown(quint64 id)
{
    return isPrintable(id) || isFunctionKey(id) || isNumpadDigit(id) || namedKey(id) || numpadKey(id);
}

bool DesktopLogicalKey::isModifier(quint64 id)
{
    // Caps Lock is tested on its own; the range takes in every id from controlLeft to metaRight,
    // so no ordinary key may be given an id between them.
    return id == capsLock || (id >= controlLeft && id <= metaRight);
}

bool DesktopLogicalKey::isFunctionKey(quint64 id)
{
    return id >= function(1) && id <= function(24);
}

QString DesktopLogicalKey::displayName(quint64 id)
{
    if (isPrintable(id))
        return QString(QChar(char16_t(id)));
    if (isFunctionKey(id))
        return QStringLiteral("F") + QString::number(id - function(0));
    if (isNumpadDigit(id))
        return QStringLiteral("Numpad ") + QChar(char16_t(id - numpadBase));
    if (const NamedKey *key = namedKey(id))
        return QString::fromLatin1(key->name);
    if (const NumpadKey *key = numpadKey(id))
        return QString::fromLatin1(key->name);
    // An unknown id has no name; callers get a null string.
    return {};
}

std::optional<quint64> DesktopLogicalKey::fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Must come before the printable test, which would read numpad 5 as the "5" of the main row.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const std::optional<quint64> numpad = numpadFromQt(qtKey))
            return numpad;
    }
    // Shift+Tab arrives as a key of its own.
    if (qtKey == Qt::Key_Backtab)
        return tab;
    // Qt numbers F1 to F24 consecutively, so F5 gives 4 + 1 = 5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return function(qtKey - Qt::Key_F1 + 1);
    for (const NamedKey &key : namedKeys) {
        // A zero marks a row without a Qt code; without this test an event whose key code is 0
        // would match Control Right.
        if (key.qtKey != 0 && key.qtKey == qtKey)
            return key.id;
    }
    // Qt reports letters by their upper-case code with or without Shift. They are lowered here, as
    // isPrintable() refuses capitals.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return quint64(qtKey - Qt::Key_A + 'a');
    // Undone only while Shift is held: "?" then gives "/", but a layout that types "?" without
    // Shift keeps it as a key of its own.
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        for (const auto &[shifted, plain] : shiftedCharacters) {
            if (qtKey == shifted)
                return character(plain);
        }
    }
    // Codes outside printable ASCII, such as accented letters, give nothing; a negative code
    // becomes a huge unsigned number and fails the range as well.
    if (isPrintable(quint64(qtKey)))
        return quint64(qtKey);
    return std::nullopt;
}

} // namespace tavrin
