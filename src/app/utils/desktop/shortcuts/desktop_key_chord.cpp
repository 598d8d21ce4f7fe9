/*
 * Turns Qt key events and stored JSON into key chords, and chords into JSON and label text. Events
 * pass through DesktopLogicalKey for the key and heldModifiers() for the modifier bits, so that
 * equal chords compare equal whichever way they were made. Both ways in refuse modifier keys as
 * the chord's main key.
 */
#include "app/utils/desktop/shortcuts/desktop_key_chord.h"

#include "app/utils/desktop/shortcuts/desktop_key_activator.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_messages.h"
#include "app/utils/errors/exceptions.h"

#include <QCoreApplication>
#include <QHashFunctions>
#include <QKeyEvent>
#include <QStringList>

#include <array>
#include <utility>

namespace tavrin {

namespace {

struct FlagMember {
    const char *name;
    unsigned bit;
};

// Shared by toJson() and fromJson(). The names are part of the stored format, and the row order is
// the order of the members written.
constexpr std::array flagMembers{
    FlagMember{"control", DesktopKeyChord::Control},
    FlagMember{"meta", DesktopKeyChord::Meta},
    FlagMember{"alt", DesktopKeyChord::Alt},
    FlagMember{"shift", DesktopKeyChord::Shift},
};

// Being noreturn, it lets fromJson() use pointers and optionals right after the check that calls
// it.
[[noreturn]] void invalidFile()
{
    throw FormatException(DesktopShortcutMessages::invalidFile());
}

// Collects just the four modifiers a chord can hold; others, such as Qt's keypad flag, are left
// out and cannot spoil a comparison.
unsigned heldModifiers(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    Qt::KeyboardModifier control = Qt::ControlModifier;
    Qt::KeyboardModifier meta = Qt::MetaModifier;
#ifdef Q_OS_MACOS
    // Qt reports Cmd as Control on macOS unless told not to.
    if (!QCoreApplication::testAttribute(Qt::AA_MacDontSwapCtrlAndMeta))
        std::swap(control, meta);
#endif
    unsigned modifiers = 0;
    if (held.testFlag(control))
        modifiers |= DesktopKeyChord::Control;
    if (held.testFlag(meta))
        modifiers |= DesktopKeyChord::Meta;
    if (held.testFlag(Qt::AltModifier))
        modifiers |= DesktopKeyChord::Alt;
    if (held.testFlag(Qt::ShiftModifier))
        modifiers |= DesktopKeyChord::Shift;
    return modifiers;
}

QString keyLabel(quint64 key)
{
    switch (key) {
    case DesktopLogicalKey::arrowLeft:
        return QStringLiteral("←");
    case DesktopLogicalKey::arrowRight:
        return QStringLiteral("→");
    case DesktopLogicalKey::arrowUp:
        return QStringLiteral("↑");
    case DesktopLogicalKey::arrowDown:
        return QStringLiteral("↓");
    case DesktopLogicalKey::escape:
        return QStringLiteral("Esc");
    case DesktopLogicalKey::space:
        return QStringLiteral("Space");
    default:
        break;
    }
    const QString name = DesktopLogicalKey::displayName(key);
    // Letter keys have lower-case ids, so "n" is shown as "N"; longer names such as "F5" stay as
    // they are.
    return name.size() == 1 ? name.toUpper() : name;
}

} // namespace

JsonObject DesktopKeyChord::toJson() const
{
    JsonObject object;
    object.append(QStringLiteral("key"), JsonValue(qint64(key_)));
    for (const FlagMember &flag : flagMembers)
        object.append(QString::fromLatin1(flag.name), JsonValue((modifiers_ & flag.bit) != 0));
    return object;
}

DesktopKeyChord DesktopKeyChord::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        invalidFile();
    const JsonObject &object = value.asObject();
    const JsonValue *key = object.find(u"key");
    if (!key || !key->isInteger())
        invalidFile();
    const std::optional<qint64> id = key->asNumber().toInt64();
    // The sign is tested before the casts, since a negative number would turn into a huge unsigned
    // id.
    if (!id || *id < 0 || !DesktopLogicalKey::isKnown(quint64(*id)) || isModifier(quint64(*id)))
        invalidFile();
    unsigned modifiers = 0;
    for (const FlagMember &flag : flagMembers) {
        const JsonValue *member = object.find(QString::fromLatin1(flag.name));
        // All four flags must be present and boolean: a missing one is an error, not false.
        if (!member || !member->isBool())
            invalidFile();
        if (member->asBool())
            modifiers |= flag.bit;
    }
    return DesktopKeyChord(quint64(*id), modifiers);
}

std::optional<DesktopKeyChord> DesktopKeyChord::ofKeyDown(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return std::nullopt;
    // The modifiers are needed to identify the key: Shift with the 1 key can arrive as "!", which
    // is read as key "1", and the Shift bit is then added by heldModifiers().
    const std::optional<quint64> key = DesktopLogicalKey::fromQtKey(event.key(), event.modifiers());
    if (!key || isModifier(*key))
        return std::nullopt;
    return DesktopKeyChord(*key, heldModifiers(event));
}

std::optional<DesktopKeyChord> DesktopKeyChord::fromEvent(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return std::nullopt;
    return ofKeyDown(event);
}

QString DesktopKeyChord::label() const
{
    // The order is fixed whatever order the keys were pressed in: left arrow with Control and Alt
    // gives "Ctrl + Alt + ←".
    QStringList parts;
    if (control())
        parts.append(QStringLiteral("Ctrl"));
    if (meta())
        parts.append(QStringLiteral("Cmd"));
    if (alt())
        parts.append(QStringLiteral("Alt"));
    if (shift())
        parts.append(QStringLiteral("Shift"));
    parts.append(keyLabel(key_));
    return parts.join(QStringLiteral(" + "));
}

DesktopKeyActivator DesktopKeyChord::activator() const
{
    return DesktopKeyActivator(*this);
}

bool DesktopKeyChord::isModifier(quint64 key)
{
    return DesktopLogicalKey::isModifier(key);
}

// Hashes the same two fields that equality compares; a field added to the chord must be added here
// as well if it is to tell hashes apart.
std::size_t qHash(const DesktopKeyChord &chord, std::size_t seed) noexcept
{
    return qHashMulti(seed, chord.key(), chord.modifiers());
}

} // namespace tavrin
