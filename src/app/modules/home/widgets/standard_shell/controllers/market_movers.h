#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The summary of a market's loaded rows: the first row featured, and the
// best and worst performers. A row at exactly zero counts as a gainer.
struct MarketMovers {
    static constexpr int tableRows = 5;

    std::optional<MarketListRow> featured;
    // The first tableRows rows with percent >= 0, highest first.
    QList<MarketListRow> gainers;
    // The first tableRows rows with percent < 0, lowest first.
    QList<MarketListRow> losers;
    int symbolCount = 0;
};

MarketMovers marketMovers(const QList<MarketListRow> &rows);

// The featured row's change: "+" above zero, the change at the row's price
// precision (else its own text), two spaces, and the signed percent at 2
// places in brackets: "-0.500  (-1.23%)".
QString featuredChangeText(const MarketListRow &row);

// A mover's change: "+" above zero, the percent at 2 places, "%".
QString moverPercentText(const Decimal &percent);

// The featured price and change are in loss red below zero, else gain green.
bool featuredIsLoss(const MarketListRow &row);

} // namespace tavrin
