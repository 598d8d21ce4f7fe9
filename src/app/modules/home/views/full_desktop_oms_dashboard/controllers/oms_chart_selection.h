#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/utils/reactive/observable.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavrin {

// What the trade destination has selected: up to four chart instruments in
// tab order and the active one, which is the instrument every
// instrument-bound panel works on.
struct OmsChartSelectionValue {
    QList<InstrumentKey> chartEntries;
    int activeChart = 0;
    // The market of the last selected, added or removed instrument.
    MarketType lastMarketType = MarketType::stock;

    // The active chart instrument's ticker; none without chart instruments.
    std::optional<QString> symbol() const;
    // Its market, else the last market.
    MarketType symbolMarketType() const;

    friend bool operator==(const OmsChartSelectionValue &, const OmsChartSelectionValue &) = default;
};

// The selection rules of the trade destination. Instruments of markets the
// broker does not offer are ignored.
class OmsChartSelection {
public:
    static constexpr int maximumCharts = 4;

    using MarketCheck = std::function<bool(MarketType)>;

    explicit OmsChartSelection(MarketCheck brokerAllows);

    const Observable<OmsChartSelectionValue> &value() const noexcept { return value_; }

    // The watchlist's pick: an instrument already charted becomes active,
    // else it takes the active tab's place (the first tab when none).
    void selectInstrument(const InstrumentKey &instrument);
    // The watchlist's "add to chart": a new tab unless four are shown.
    void addChartInstrument(const InstrumentKey &instrument);
    // Closing a chart tab; an index outside the list does nothing.
    void removeChartInstrument(int index);
    // Choosing a chart tab.
    void selectChartTab(int index);

    // The panels hidden for the selection: without crypto depth, the book
    // and the trades of markets other than forex and spot.
    static QStringList hiddenPanelIds(const OmsChartSelectionValue &value, bool cryptoHasDepth);

private:
    // Makes a charted instrument the active tab; false when it is not charted.
    bool activateCharted(const InstrumentKey &instrument, OmsChartSelectionValue &next) const;

    MarketCheck allows_;
    Observable<OmsChartSelectionValue> value_;
};

} // namespace tavrin
