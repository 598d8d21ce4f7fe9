#pragma once

#include <QIcon>

namespace tavrin {

// The line icons of the account deletion pages, drawn at any size in one
// colour; the icon boxes and buttons tint them.
enum class DeleteAccountGlyph {
    deleteAccount, // a person with a cross: the deletion row and section
    personOff,
    password,
    taskDone,
    wallet,
    privacyTip,
    ruleFolder,
    warning,
    errorOutline,
};

QIcon deleteAccountGlyphIcon(DeleteAccountGlyph glyph, int side = 48);

} // namespace tavrin
