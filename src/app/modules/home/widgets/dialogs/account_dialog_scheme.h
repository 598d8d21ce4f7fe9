#pragma once

#include <QColor>

class QWidget;

namespace tavrin {

// The account window's own dark colours, used whatever the application's
// theme is.
struct AccountDialogScheme {
    static constexpr QRgb surface = 0xFF0F1B29;
    static constexpr QRgb sidebar = 0xFF0C1723;
    static constexpr QRgb text = 0xFFE6EDF5;
    static constexpr QRgb secondary = 0xFF8A9BB0;
    // Icons and labels of the side list entries not selected.
    static constexpr QRgb entry = 0xFFB4C0CE;
    static constexpr QRgb field = 0xFF0A1420;
    static constexpr QRgb card = 0xFF132333;
    static constexpr QRgb border = 0xFF2A3B50;
    static constexpr QRgb selected = 0xFF09D08C;
    static constexpr QRgb selectedText = 0xFF071A14;
    static constexpr QRgb switchActive = 0xFF1684F8;
    // The badge of a verified account and of the current device.
    static constexpr QRgb verifiedBadge = 0xFF087F68;

    // Gives the window and everything inside it these colours: a dark
    // palette and a dark theme whose primary colour is the switch blue.
    static void apply(QWidget *root);

    static QColor color(QRgb rgb) { return QColor::fromRgba(rgb); }
    // "#AARRGGBB" for style sheets.
    static QString sheet(QRgb rgb);
};

} // namespace tavrin
