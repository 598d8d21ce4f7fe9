/*
 * Turns key events into a pending chord list and the verdict on it, both observable. The draft is
 * never changed here: each capture is tried on a fresh copy, so captures replace one another
 * instead of adding up.
 */
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_capture_state.h"

#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"

#include <QKeyEvent>

namespace tavrin {

ShortcutCaptureState::ShortcutCaptureState(const DesktopShortcutRegistry &registry,
                                           const DesktopShortcutCommand &command, DesktopShortcutBindings draft)
    : registry_(registry), command_(command), draft_(std::move(draft))
{
}

QList<DesktopKeyChord> ShortcutCaptureState::shownChords() const
{
    // An empty pending list still counts as pending: after clear nothing is shown, rather than the
    // draft's chords.
    if (pending_())
        return *pending_();
    return registry_.bindings(command_.id, draft_);
}

ShortcutCaptureState::KeyOutcome ShortcutCaptureState::handleKey(const QKeyEvent &event)
{
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Escape)
        return KeyOutcome::cancel;
    if (const std::optional<DesktopKeyChord> chord = DesktopKeyChord::fromEvent(event))
        capture(*chord);
    return KeyOutcome::handled;
}

void ShortcutCaptureState::capture(const DesktopKeyChord &chord)
{
    DesktopShortcutBindings trial = draft_;
    trial.set(command_.id, {chord});
    // The error first, so that a listener of the chord sees both.
    error_.set(registry_.validate(trial));
    pending_.set(QList<DesktopKeyChord>{chord});
}

void ShortcutCaptureState::clear()
{
    // Dropping the error first means that a listener of the pending list already finds
    // confirmEnabled true.
    error_.set(std::nullopt);
    pending_.set(QList<DesktopKeyChord>{});
}

} // namespace tavrin
