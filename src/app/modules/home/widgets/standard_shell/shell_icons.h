#pragma once

#include <QIcon>

namespace tavrin {

// The standard shell's line glyphs, drawn in black on a 48 x 48 canvas
// (tinted where they are shown).
enum class ShellIconRole {
    stock,
    forex,
    indices,
    crypto,
    spot,
    search,
    star,
    arrowOut,
    overview,
    addPeople,
    contacts,
    dragHandle,
    arrange,
    pilot,
    history,
};

QIcon shellIcon(ShellIconRole role);

} // namespace tavrin
