#pragma once

#include "app/dataSdk/enums/instrument_key.h"

#include <QString>

#include <functional>

class QWidget;

namespace tavrin {
struct MarketWatchlistServices;
}

namespace tavrin {

// Selects an instrument for the whole market destination.
using MarketSelectSymbol = std::function<void(const InstrumentKey &instrument)>;

// What the screener list is built for on every selection change.
struct MarketScreenerPanelInputs {
    QString symbol = {};
    MarketType marketType = MarketType::stock;
    MarketSelectSymbol onSelectSymbol = {};
};

// What the sector heat map is built for on every selection change.
struct MarketSectorsPanelInputs {
    MarketType marketType = MarketType::stock;
    MarketSelectSymbol onSelectSymbol = {};
};

// The screener list for the inputs: `current` (the panel shown, or null)
// takes the inputs in place when it is a screener, else a new one comes.
QWidget *marketScreenerPanel(QWidget *current, const MarketScreenerPanelInputs &inputs,
                             const std::function<MarketWatchlistServices()> &services);

// The sector heat map, in the same way.
QWidget *marketSectorsPanel(QWidget *current, const MarketSectorsPanelInputs &inputs,
                            const std::function<MarketWatchlistServices()> &services);

} // namespace tavrin
