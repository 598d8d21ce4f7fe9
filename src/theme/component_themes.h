/*
 * Groups the look of the stock components into plain value structs, which ComponentThemes gathers
 * into one object. The structs have no behaviour and check nothing, so whoever fills them must
 * keep related values in step. A colour left at its default of 0 has alpha 0, which is fully
 * transparent, and cannot be told apart from a transparent colour set on purpose.
 */
#pragma once

#include "theme/text_style.h"

#include <QRgb>

namespace tavrin {

// The settings an application theme gives its stock components. Colours
// are ARGB; lengths are plain logical pixels (not scaled by the screen
// adaptation).

struct CardTheme {
    QRgb color = 0;
    double radius = 0;
    QRgb borderColor = 0;
};

struct DialogTheme {
    QRgb background = 0;
    double radius = 0;
};

struct DividerTheme {
    QRgb color = 0;
    double space = 1;
    double thickness = 1;
};

struct AppBarTheme {
    QRgb background = 0;
    QRgb foreground = 0;
    TextStyle titleStyle;
};

struct InputBorder {
    QRgb color = 0;
    double width = 1;
};

// The four borders each carry their own colour and width, while the single radius belongs to the
// whole field, as InputBorder has none.
struct InputDecorationTheme {
    QRgb fill = 0;
    QRgb label = 0;
    int labelWeight = 400;
    QRgb hint = 0;
    double contentPadding = 0;
    double radius = 0;
    InputBorder enabledBorder;
    InputBorder focusedBorder;
    InputBorder errorBorder;
    InputBorder focusedErrorBorder;
};

// Used directly for the elevated button and inside FilledButtonTheme, so a field added here
// reaches both.
struct ButtonColors {
    QRgb background = 0;
    QRgb foreground = 0;
    QRgb disabledBackground = 0;
    QRgb disabledForeground = 0;
};

struct FilledButtonTheme {
    ButtonColors colors;
    double minimumHeight = 0;
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double fontSize = 14;
    int fontWeight = 400;
    double letterSpacing = 0;
    double radius = 0;
};

struct TextButtonTheme {
    QRgb foreground = 0;
    int fontWeight = 400;
};

struct BottomBarTheme {
    QRgb background = 0;
    QRgb selectedItem = 0;
};

struct BottomSheetTheme {
    QRgb background = 0;
    double topRadius = 0;
};

struct NavigationRailTheme {
    QRgb background = 0;
    QRgb indicator = 0;
    QRgb selectedIcon = 0;
    QRgb unselectedIcon = 0;
    double iconSize = 0;
    QRgb selectedLabel = 0;
    int selectedLabelWeight = 400;
    QRgb unselectedLabel = 0;
    int unselectedLabelWeight = 400;
};

struct ComponentThemes {
    QRgb scaffoldBackground = 0;
    // Separate from card.color; nothing here keeps the two equal, so set both when the card colour
    // changes.
    QRgb cardColor = 0;
    CardTheme card;
    DialogTheme dialog;
    DividerTheme divider;
    AppBarTheme appBar;
    InputDecorationTheme input;
    ButtonColors elevatedButton;
    FilledButtonTheme filledButton;
    TextButtonTheme textButton;
    BottomBarTheme bottomNavigationBar;
    QRgb bottomAppBarBackground = 0;
    BottomSheetTheme bottomSheet;
    NavigationRailTheme navigationRail;
};

} // namespace tavrin
