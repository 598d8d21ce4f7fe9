#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/utils/decimal/decimal.h"

#include <QList>
#include <QString>

#include <array>

namespace tavrin {

// The index strip: how its panels are laid out for the width it has.
struct IndexStripLayout {
    enum class Kind { placeholder, wrap, equal, scroll };
    static constexpr double wrapMinWidth = 760;
    static constexpr double wrapGap = 12;

    Kind kind = Kind::placeholder;
    int columns = 0;          // panels a line (wrap) or panels shown (equal, scroll)
    double panelWidth = 0;

    // divider is the scaled width of a divider between narrow panels.
    static IndexStripLayout of(int rows, double width, double divider);
};

// What an index panel shows of a row.
struct IndexPanelLook {
    enum class Tone { rise, fall, neutral };
    Decimal price;   // the ask, unchanged
    Decimal change;  // rounded to 4 decimals
    Decimal percent; // rounded to 2 decimals
    Tone tone = Tone::neutral;
    bool rising = true; // the sparkline's shape: percent at or above zero
    QString changeText;
    QString percentText;

    static IndexPanelLook of(const MarketListItem &row);
    // The sparkline's ten height fractions.
    static const std::array<double, 10> &shape(bool rising);
};

// The captions an industry board takes by the sign of its change.
struct IndustryBoardLook {
    enum class Tone { rise, fall, flat };
    Tone tone = Tone::flat;
    QString caption;     // under the name on a tile
    QString momentum;    // the hero card's chip
    QString description; // the hero card's text
    QString percentText; // "+1.25%", "-0.40%", "0.00%"

    static IndustryBoardLook of(const Decimal &percent);
};

// The flags a calendar panel shows: the first five (four when compact) and
// how many more there are.
struct CalendarFlags {
    QStringList shown;
    int more = 0;
    static CalendarFlags of(const QStringList &flags, bool compact);
};

} // namespace tavrin
