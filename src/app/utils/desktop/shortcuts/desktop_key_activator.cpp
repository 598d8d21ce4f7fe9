/*
 * Compares a key event with the activator's chord.
 */
#include "app/utils/desktop/shortcuts/desktop_key_activator.h"

#include <QKeyEvent>

namespace tavrin {

bool DesktopKeyActivator::accepts(const QKeyEvent &event) const
{
    if (event.isAutoRepeat() && repeats_ == Repeats::ignored)
        return false;
    // Uses ofKeyDown(), because fromEvent() would drop the repeats an accepting activator wants.
    const std::optional<DesktopKeyChord> pressed = DesktopKeyChord::ofKeyDown(event);
    return pressed && *pressed == chord_;
}

} // namespace tavrin
