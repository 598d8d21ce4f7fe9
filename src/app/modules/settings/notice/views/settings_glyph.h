#pragma once

#include <QIcon>

namespace tavrin {

// The line icons of the settings pages, drawn at any size; the settings
// blocks tint them with their accent.
enum class SettingsGlyph {
    bell,
    login,
    lineChart,
    candlestick,
    receipt,
    waves,
    megaphone,
    atSign,
    history,
    verifiedUser,
    addPerson,
    search,
    group,
    socialDistance,
};

QIcon settingsGlyphIcon(SettingsGlyph glyph, int side = 48);

} // namespace tavrin
