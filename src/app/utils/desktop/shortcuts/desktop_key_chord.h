#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <optional>

class QKeyEvent;

namespace tavrin {

class DesktopKeyActivator;

// One key with the modifiers held with it: an immutable value.
class DesktopKeyChord {
public:
    // Bits of the modifiers argument.
    static constexpr unsigned Control = 1;
    static constexpr unsigned Meta = 2; // the Windows key; Cmd on macOS
    static constexpr unsigned Alt = 4;
    static constexpr unsigned Shift = 8;

    explicit DesktopKeyChord(quint64 key, unsigned modifiers = 0) : key_(key), modifiers_(modifiers & 0xf) {}

    quint64 key() const noexcept { return key_; }
    bool control() const noexcept { return modifiers_ & Control; }
    bool meta() const noexcept { return modifiers_ & Meta; }
    bool alt() const noexcept { return modifiers_ & Alt; }
    bool shift() const noexcept { return modifiers_ & Shift; }
    unsigned modifiers() const noexcept { return modifiers_; }

    // {"key", "control", "meta", "alt", "shift"}, in this order.
    JsonObject toJson() const;
    // The chord of such an object; other members are ignored. Throws
    // FormatException("无效的快捷键文件") for anything else, an unknown key
    // id or a modifier key.
    static DesktopKeyChord fromJson(const JsonValue &value);

    // The chord of a first key-down; nothing for a repeat, a key-up, a
    // modifier key or a key the key table does not know.
    static std::optional<DesktopKeyChord> fromEvent(const QKeyEvent &event);
    // The same, repeats included.
    static std::optional<DesktopKeyChord> ofKeyDown(const QKeyEvent &event);

    // "Ctrl + Shift + N": the held modifiers, then the key.
    QString label() const;

    // Matches a first key-down of this chord with exactly its modifiers.
    DesktopKeyActivator activator() const;

    static bool isModifier(quint64 key);

    friend bool operator==(const DesktopKeyChord &, const DesktopKeyChord &) = default;

private:
    quint64 key_;
    unsigned modifiers_;
};

std::size_t qHash(const DesktopKeyChord &chord, std::size_t seed = 0) noexcept;

} // namespace tavrin
