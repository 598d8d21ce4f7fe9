#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_command.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace tavrin {

// The shortcut catalogue of this platform, the rules a set of user bindings
// must pass, and the bindings document. Built once, then read-only.
class DesktopShortcutRegistry {
public:
    // The catalogue of the platform the program runs on.
    DesktopShortcutRegistry();
    explicit DesktopShortcutRegistry(bool isMacOS);

    bool isMacOS() const noexcept { return isMacOS_; }
    const QList<DesktopShortcutCommand> &commands() const noexcept { return commands_; }
    // "macos" or "windows": the platform a document was written for.
    QString platform() const;

    // The command with this id; throws ArgumentError for an id that is not
    // in the catalogue (a programming error).
    const DesktopShortcutCommand &command(QStringView id) const;
    // The map's chords for the id when it has an entry, else the command's defaults.
    QList<DesktopKeyChord> bindings(QStringView id, const DesktopShortcutBindings &map) const;

    // Nothing when every entry is acceptable, else the first failure's text
    // (see DesktopShortcutMessages).
    std::optional<QString> validate(const DesktopShortcutBindings &map) const;

    // The bindings document of the map: pretty-printed JSON, no final newline.
    QString encode(const DesktopShortcutBindings &map) const;
    // The validated map of a document; throws FormatException with the
    // JSON reader's error or one of DesktopShortcutMessages' texts.
    DesktopShortcutBindings decode(QStringView text) const;

private:
    const DesktopShortcutCommand *find(QStringView id) const;
    std::optional<QString> checkChord(const DesktopShortcutCommand &command, const DesktopKeyChord &chord,
                                      const DesktopShortcutBindings &map) const;

    bool isMacOS_;
    QList<DesktopShortcutCommand> commands_;
};

} // namespace tavrin
