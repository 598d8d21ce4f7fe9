#pragma once

#include "app/utils/desktop/shortcuts/desktop_key_chord.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_activator.h"

namespace tavrin {

// Matches a key-down of one chord's key while exactly its modifiers are
// held. Key repeats count only when the activator is made to repeat, as
// the code editor's own bindings are (a held arrow keeps moving).
class DesktopKeyActivator final : public DesktopShortcutActivator {
public:
    enum class Repeats { ignored, accepted };

    explicit DesktopKeyActivator(DesktopKeyChord chord, Repeats repeats = Repeats::ignored)
        : chord_(chord), repeats_(repeats)
    {
    }

    const DesktopKeyChord &chord() const noexcept { return chord_; }
    bool accepts(const QKeyEvent &event) const override;

private:
    DesktopKeyChord chord_;
    Repeats repeats_;
};

} // namespace tavrin
