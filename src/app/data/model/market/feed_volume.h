#pragma once

#include "app/utils/money/quantity.h"

#include <QString>

#include <optional>

namespace tavrin {

// A volume as a feed reports it (an order-book level's, a quote's), read
// once where the record is read: the text exactly as the feed wrote it
// (shown when it is no number, written back unchanged) and the quantity it
// holds. Views size their bars and weights from the quantity; none of them
// reads the text as a number again.
class FeedVolume {
public:
    FeedVolume() = default; // an empty text: no quantity
    // Decodes the text: its quantity is the trimmed text's decimal, none
    // for a blank text or one that is no decimal within the decimal's
    // bounds ("abc", "1,000", "inf", a text of 70 digits).
    explicit FeedVolume(QString text);
    // Setting a volume's text decodes it as the constructor does.
    FeedVolume &operator=(QString text) { return *this = FeedVolume(std::move(text)); }

    const QString &text() const noexcept { return text_; }
    const std::optional<Quantity> &quantity() const noexcept { return quantity_; }
    // The quantity of a text that may group its whole digits in threes
    // with commas, as volumes written for people do ("1,200" and
    // "1,000,000.25" read as 1200 and 1000000.25). A comma anywhere else
    // ("12,00", "1,2", ",100", "1.000,5") makes the text no quantity; a
    // text without commas reads as quantity() does.
    const std::optional<Quantity> &groupedQuantity() const noexcept
    {
        return grouped_ ? grouped_ : quantity_;
    }

    // The quantity as a drawing length: the double nearest to it (as a
    // correctly rounded conversion of its text gives it), 0 without one.
    // For the width of a bar or the weight of a tile, never for a size.
    double drawnLength() const { return drawnLengthOf(quantity_); }
    // The same for the grouped reading.
    double groupedDrawnLength() const { return drawnLengthOf(groupedQuantity()); }

    // The quantity follows from the text, so the text decides.
    friend bool operator==(const FeedVolume &a, const FeedVolume &b) { return a.text_ == b.text_; }
    // A volume equals the text it was read from.
    friend bool operator==(const FeedVolume &a, const QString &b) { return a.text_ == b; }

private:
    static double drawnLengthOf(const std::optional<Quantity> &quantity);

    QString text_;
    std::optional<Quantity> quantity_;
    // Set only for a text with commas that group its digits in threes.
    std::optional<Quantity> grouped_;
};

} // namespace tavrin
