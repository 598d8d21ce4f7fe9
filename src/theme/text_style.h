#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

#include <optional>

namespace tavrin {

// A text style: family, weight (100 to 900), size in logical pixels, and
// the colour, line height (a multiple of the size) and letter spacing when
// the style sets them.
struct TextStyle {
    QString fontFamily;
    int fontWeight = 400;
    double fontSize = 14;
    std::optional<QRgb> color;
    std::optional<double> height;
    std::optional<double> letterSpacing;

    QFont toFont() const;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

} // namespace tavrin
