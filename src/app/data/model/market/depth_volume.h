#pragma once

#include "app/utils/money/quantity.h"

#include <QString>

#include <optional>

namespace tavrin {

// The volume of one order-book level, read once where the level is read:
// the text exactly as the feed wrote it (shown when it is no number,
// written back unchanged) and the quantity it holds. Views size their bars
// from the quantity; none of them reads the text as a number again.
class DepthVolume {
public:
    DepthVolume() = default; // an empty text: no quantity
    // Decodes the text: its quantity is the trimmed text's decimal, none
    // for a blank text or one that is no decimal within the decimal's
    // bounds ("abc", "1,000", "inf", a text of 70 digits).
    explicit DepthVolume(QString text);

    const QString &text() const noexcept { return text_; }
    const std::optional<Quantity> &quantity() const noexcept { return quantity_; }

    // The quantity as a drawing length: the double nearest to it (as a
    // correctly rounded conversion of its text gives it), 0 without one.
    // For the width of a bar, never for a size.
    double drawnLength() const;

    // The quantity follows from the text, so the text decides.
    friend bool operator==(const DepthVolume &a, const DepthVolume &b) { return a.text_ == b.text_; }
    // A volume equals the text it was read from.
    friend bool operator==(const DepthVolume &a, const QString &b) { return a.text_ == b; }

private:
    QString text_;
    std::optional<Quantity> quantity_;
};

} // namespace tavrin
