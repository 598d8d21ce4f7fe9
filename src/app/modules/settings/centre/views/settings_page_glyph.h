#pragma once

#include <QIcon>

namespace tavrin {

// The line icons of the settings centre and of the security, system and
// about pages, drawn in black on a 24 grid for the settings blocks to tint.
enum class SettingsPageGlyph {
    person,
    lock,
    settings,
    info,
    password,
    lockReset,
    language,
    darkMode,
    dashboard,
    equalizer,
    bolt,
    checkCircle,
    message,
    email,
    shield,
    help,
    cancel,
    back,
    forward,
};

QIcon settingsPageIcon(SettingsPageGlyph glyph, int side = 48);

} // namespace tavrin
