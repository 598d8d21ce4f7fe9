#pragma once

#include "theme/text_style.h"

#include <QString>

class QMenu;
class QWidget;

namespace tavrin {

// The shape and font of the desktop pop-up menus: a rounded box of radius 7
// with a 1 px border in the palette's line colour, item texts in "Inter".
class FullDesktopMenuStyle {
public:
    static constexpr int radius = 7;
    static constexpr int borderWidth = 1;
    static QString fontFamily();

    // The menu's style sheet in the colours of the theme in effect for the
    // context (the menu itself when none is given). With an item height,
    // items are that tall in the context's font size.
    static QString shape(const QWidget *context, int itemHeight = 0);
    // The style with the menu font family.
    static TextStyle withFont(TextStyle style);
    // Gives the menu the shape (items of the given height, when one is
    // given) and keeps it in step with theme changes.
    static void apply(QMenu &menu, int itemHeight = 0);

    FullDesktopMenuStyle() = delete;
};

} // namespace tavrin
