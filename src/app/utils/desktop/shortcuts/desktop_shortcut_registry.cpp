/*
 * Judges user overrides against one platform's catalogue and carries them to and from JSON.
 * decode() checks the document's header, fills a map and passes it to validate(), which runs
 * checkChord() on each overridden chord. Conflicts are judged through bindings(), which lets an
 * override stand in for the defaults. encode() does not validate, so a map that must be readable
 * again should pass validate() first. The platform chosen at construction decides the defaults,
 * the reserved keys and which documents are accepted.
 */
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"

#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_catalogue.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_messages.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

namespace tavrin {

namespace {

constexpr bool runsOnMacOS()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

// Keys the system or the basic editing of every text field keeps, whatever
// the modifiers.
bool alwaysReserved(quint64 key)
{
    using K = DesktopLogicalKey;
    // The first test refuses a chord whose main key is itself a modifier.
    return DesktopKeyChord::isModifier(key) || key == K::escape || key == K::tab || key == K::enter ||
           key == K::numpadEnter || key == K::space;
}

bool reserved(const DesktopKeyChord &chord, bool isMacOS)
{
    using K = DesktopLogicalKey;
    if (alwaysReserved(chord.key()))
        return true;
    // Further modifiers make no difference: Ctrl+Alt+F4 is refused as well as Alt+F4, on both
    // platforms.
    if (chord.alt() && chord.key() == K::function(4))
        return true;
    if (chord.control() && chord.alt() && chord.key() == K::del)
        return true;
    // On Windows any chord with Meta is refused, so Meta+K fails there but passes on macOS, where
    // Cmd is the usual command key.
    if (chord.meta())
        return !isMacOS || chord.key() == K::space || chord.key() == K::tab || chord.key() == K::backquote;
    return false;
}

[[noreturn]] void invalidFile()
{
    throw FormatException(DesktopShortcutMessages::invalidFile());
}

} // namespace

DesktopShortcutRegistry::DesktopShortcutRegistry() : DesktopShortcutRegistry(runsOnMacOS()) {}

DesktopShortcutRegistry::DesktopShortcutRegistry(bool isMacOS)
    : isMacOS_(isMacOS), commands_(DesktopShortcutCatalogue::commands(isMacOS))
{
}

QString DesktopShortcutRegistry::platform() const
{
    return isMacOS_ ? QStringLiteral("macos") : QStringLiteral("windows");
}

// The result points into commands_, which does not change after construction; checkChord() relies
// on that address to recognize a command.
const DesktopShortcutCommand *DesktopShortcutRegistry::find(QStringView id) const
{
    for (const DesktopShortcutCommand &command : commands_) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

const DesktopShortcutCommand &DesktopShortcutRegistry::command(QStringView id) const
{
    if (const DesktopShortcutCommand *found = find(id))
        return *found;
    throw ArgumentError(QStringLiteral("no shortcut command has the id ") + id.toString(), QStringLiteral("id"));
}

QList<DesktopKeyChord> DesktopShortcutRegistry::bindings(QStringView id, const DesktopShortcutBindings &map) const
{
    // An entry with an empty list is returned as it is, so a command left without a key frees its
    // default chords for others.
    if (const QList<DesktopKeyChord> *entry = map.find(id))
        return *entry;
    return command(id).defaults;
}

std::optional<QString> DesktopShortcutRegistry::checkChord(const DesktopShortcutCommand &command,
                                                           const DesktopKeyChord &chord,
                                                           const DesktopShortcutBindings &map) const
{
    if (reserved(chord, isMacOS_))
        return DesktopShortcutMessages::reserved();
    // Shift alone does not make a key safe from typing.
    if (command.scope == DesktopShortcutScope::application && !chord.control() && !chord.meta() && !chord.alt() &&
        !DesktopLogicalKey::isFunctionKey(chord.key()))
        return DesktopShortcutMessages::needsModifier();
    for (const DesktopShortcutCommand &other : commands_) {
        // Commands are told apart by address, so the argument must be an element of commands_; a
        // copy would conflict with its own binding.
        if (&other == &command || !scopesOverlap(other.scope, command.scope))
            continue;
        // Compares the keys in effect, so two commands may swap. With app.trade on Ctrl+2 and
        // app.market on Ctrl+1 in the same map, neither default counts any more.
        if (bindings(other.id, map).contains(chord))
            return DesktopShortcutMessages::conflictPrefix() + other.label;
    }
    return std::nullopt;
}

std::optional<QString> DesktopShortcutRegistry::validate(const DesktopShortcutBindings &map) const
{
    for (const DesktopShortcutBindings::Entry &entry : map.entries()) {
        const DesktopShortcutCommand *command = find(entry.id);
        // An entry may hold one chord at most, even though defaults may hold several. Commands
        // that are not customizable are refused whatever the entry says.
        if (!command || !command->customizable || entry.chords.size() > 1)
            return DesktopShortcutMessages::invalidFile();
        if (entry.chords.isEmpty())
            continue;
        // Exactly one chord is left at this point, so first() has an element to return.
        if (std::optional<QString> failure = checkChord(*command, entry.chords.first(), map))
            return failure;
    }
    return std::nullopt;
}

QString DesktopShortcutRegistry::encode(const DesktopShortcutBindings &map) const
{
    JsonObject bindings;
    for (const DesktopShortcutBindings::Entry &entry : map.entries()) {
        JsonArray chords;
        for (const DesktopKeyChord &chord : entry.chords)
            chords.append(chord.toJson());
        // An entry without chords is written as an empty array, which keeps "no key" distinct from
        // "use the defaults" when the document is read back.
        bindings.append(entry.id, chords);
    }
    JsonObject document;
    document.append(QStringLiteral("version"), 1);
    document.append(QStringLiteral("platform"), platform());
    document.append(QStringLiteral("bindings"), bindings);
    return QString::fromUtf8(Json::pretty(document));
}

DesktopShortcutBindings DesktopShortcutRegistry::decode(QStringView text) const
{
    const JsonValue root = Json::parse(text);
    if (!root.isObject())
        invalidFile();
    const JsonObject &document = root.asObject();
    if (document.value(u"version") != JsonValue(1))
        invalidFile();
    const JsonValue *bindings = document.find(u"bindings");
    if (!bindings || !bindings->isObject())
        invalidFile();
    // Tested after the document's shape, so a malformed document reports an invalid file even when
    // its platform differs too.
    if (document.value(u"platform") != JsonValue(platform()))
        throw FormatException(DesktopShortcutMessages::incompatiblePlatform());

    DesktopShortcutBindings map;
    for (const JsonMember &member : bindings->asObject()) {
        if (!member.value.isArray())
            invalidFile();
        QList<DesktopKeyChord> chords;
        for (const JsonValue &element : member.value.asArray())
            chords.append(DesktopKeyChord::fromJson(element));
        map.set(member.key, chords);
    }
    // Has to wait for the complete map: checked while loading, the first half of a swap would
    // conflict with the default of a command whose own entry is still to come.
    if (std::optional<QString> failure = validate(map))
        throw FormatException(*failure);
    return map;
}

} // namespace tavrin
