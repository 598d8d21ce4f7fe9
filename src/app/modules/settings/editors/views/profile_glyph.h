#pragma once

#include <QIcon>

namespace tavrin {

// The line icons of the profile pages and their editors, drawn at any size
// in one colour; the settings blocks tint them with their accent.
enum class ProfileGlyph {
    badge,
    accountCircle,
    wallpaper,
    subject,
    wc,
    envelope,
    phone,
    cake,
    locationPin,
    person,
    contactCard,
    editNote,
    tune,
    phoneInTalk,
    image,
    photoLibrary,
    close,
    checkCircle,
    radioEmpty,
};

QIcon profileGlyphIcon(ProfileGlyph glyph, int side = 48);

} // namespace tavrin
