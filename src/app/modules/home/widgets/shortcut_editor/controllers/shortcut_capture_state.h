#pragma once

#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_command.h"
#include "app/utils/reactive/observable.h"

#include <QList>
#include <QString>

#include <optional>

class QKeyEvent;

namespace tavrin {

class DesktopShortcutRegistry;

// What the key-capture dialog holds for one command: the chord captured
// last (or the cleared binding) and the rule it breaks. Every capture is
// checked against the draft as it was when the dialog opened.
class ShortcutCaptureState {
public:
    // What a key event asks of the dialog.
    enum class KeyOutcome { handled, cancel };

    ShortcutCaptureState(const DesktopShortcutRegistry &registry, const DesktopShortcutCommand &command,
                         DesktopShortcutBindings draft);

    const DesktopShortcutCommand &command() const noexcept { return command_; }
    // Nothing until a key was captured or the binding cleared.
    const Observable<std::optional<QList<DesktopKeyChord>>> &pendingChords() const noexcept { return pending_; }
    const Observable<std::optional<QString>> &errorCode() const noexcept { return error_; }
    // The chords to show: the pending ones, else the command's in the draft.
    QList<DesktopKeyChord> shownChords() const;

    // Every key event: Escape (pressed) cancels; any other first key-down
    // of a non-modifier key becomes the pending chord; the rest changes
    // nothing. Every event is the dialog's own.
    KeyOutcome handleKey(const QKeyEvent &event);
    void capture(const DesktopKeyChord &chord);
    // "清除绑定": the command is to have no key.
    void clear();

    bool confirmEnabled() const { return pending_().has_value() && !error_().has_value(); }

private:
    const DesktopShortcutRegistry &registry_;
    const DesktopShortcutCommand &command_;
    DesktopShortcutBindings draft_;
    Observable<std::optional<QList<DesktopKeyChord>>> pending_;
    Observable<std::optional<QString>> error_;
};

} // namespace tavrin
