#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace tavrin {

// The logical key ids that bindings documents store. A printable key is the
// code point of the character it types without Shift (letters in lower
// case, a = 97); the other keys lie above 2^32, in the planes of the key
// table below, so that ids written by one build read the same in another.
class DesktopLogicalKey {
public:
    static constexpr quint64 space = 0x20;
    static constexpr quint64 comma = 0x2c;
    static constexpr quint64 slash = 0x2f;
    static constexpr quint64 backquote = 0x60;

    static constexpr quint64 backspace = 0x100000008;
    static constexpr quint64 tab = 0x100000009;
    static constexpr quint64 enter = 0x10000000d;
    static constexpr quint64 escape = 0x10000001b;
    static constexpr quint64 del = 0x10000007f;
    static constexpr quint64 capsLock = 0x100000104;
    static constexpr quint64 arrowDown = 0x100000301;
    static constexpr quint64 arrowLeft = 0x100000302;
    static constexpr quint64 arrowRight = 0x100000303;
    static constexpr quint64 arrowUp = 0x100000304;
    static constexpr quint64 end = 0x100000305;
    static constexpr quint64 home = 0x100000306;
    static constexpr quint64 pageDown = 0x100000307;
    static constexpr quint64 pageUp = 0x100000308;
    static constexpr quint64 insert = 0x100000407;

    static constexpr quint64 controlLeft = 0x200000100;
    static constexpr quint64 controlRight = 0x200000101;
    static constexpr quint64 shiftLeft = 0x200000102;
    static constexpr quint64 shiftRight = 0x200000103;
    static constexpr quint64 altLeft = 0x200000104;
    static constexpr quint64 altRight = 0x200000105;
    static constexpr quint64 metaLeft = 0x200000106;
    static constexpr quint64 metaRight = 0x200000107;
    // A numpad key is this plus the character it types (Enter: "\r").
    static constexpr quint64 numpadBase = 0x200000200;
    static constexpr quint64 numpadEnter = numpadBase + 0x0d;

    // F1 ... F24.
    static constexpr quint64 function(int n) { return 0x100000800 + quint64(n); }
    // The id of a printable key, by the character it types without Shift.
    static constexpr quint64 character(char c) { return quint64(quint8(c)); }

    // Whether the id is one of the keys this table knows.
    static bool isKnown(quint64 id);
    // The nine modifier keys: both Ctrl, Meta, Alt and Shift keys, and CapsLock.
    static bool isModifier(quint64 id);
    static bool isFunctionKey(quint64 id);
    // The key's display name: the character of a printable key, else its
    // name ("Delete", "Page Up", "F11", "Numpad 1"); empty for an unknown id.
    static QString displayName(quint64 id);

    // The id of the key a Qt key event names. Qt names a key by what it
    // typed, so the keys that Shift changed (Shift+Slash arrives as "?")
    // are taken back to the key under the finger, as on a US layout; keys
    // of the numeric keypad have ids of their own. Nothing for a key this
    // table does not know.
    static std::optional<quint64> fromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

    DesktopLogicalKey() = delete;
};

} // namespace tavrin
