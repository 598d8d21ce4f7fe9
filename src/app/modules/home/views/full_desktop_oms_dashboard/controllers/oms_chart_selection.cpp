/*
 * Keeps the chart tabs and the active one as a single observable value. Each change copies that
 * value, edits the copy and sets it back once, so observers are not handed a half-edited
 * selection; a refused change returns before the set. While there are tabs, activeChart must index
 * one of them, because the readers here use it without a bounds check.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/oms_chart_selection.h"

namespace tavrin {

std::optional<QString> OmsChartSelectionValue::symbol() const
{
    if (chartEntries.isEmpty())
        return std::nullopt;
    return chartEntries.at(activeChart).ticker;
}

MarketType OmsChartSelectionValue::symbolMarketType() const
{
    return chartEntries.isEmpty() ? lastMarketType : chartEntries.at(activeChart).market;
}

OmsChartSelection::OmsChartSelection(MarketCheck brokerAllows) : allows_(std::move(brokerAllows))
{
    value_.set(OmsChartSelectionValue{});
}

// Edits the caller's copy and publishes nothing. Selecting and adding both try this first, which
// keeps an instrument from appearing in two tabs.
bool OmsChartSelection::activateCharted(const InstrumentKey &instrument, OmsChartSelectionValue &next) const
{
    const qsizetype index = next.chartEntries.indexOf(instrument);
    if (index >= 0)
        next.activeChart = int(index);
    return index >= 0;
}

void OmsChartSelection::selectInstrument(const InstrumentKey &instrument)
{
    // A missing check refuses all markets; calling an empty std::function would throw.
    if (!allows_ || !allows_(instrument.market))
        return;
    OmsChartSelectionValue next = value_.value();
    if (!activateCharted(instrument, next)) {
        // Without tabs there is no active entry to overwrite, so the first one is appended and
        // activeChart stays 0.
        if (next.chartEntries.isEmpty())
            next.chartEntries.append(instrument);
        else
            next.chartEntries[next.activeChart] = instrument;
    }
    next.lastMarketType = instrument.market;
    value_.set(std::move(next));
}

void OmsChartSelection::addChartInstrument(const InstrumentKey &instrument)
{
    if (!allows_ || !allows_(instrument.market))
        return;
    OmsChartSelectionValue next = value_.value();
    if (!activateCharted(instrument, next)) {
        // With four tabs a new instrument is dropped and lastMarketType stays as it was; one
        // already charted still becomes active.
        if (next.chartEntries.size() >= maximumCharts)
            return;
        next.chartEntries.append(instrument);
        next.activeChart = int(next.chartEntries.size() - 1);
    }
    next.lastMarketType = instrument.market;
    value_.set(std::move(next));
}

void OmsChartSelection::removeChartInstrument(int index)
{
    OmsChartSelectionValue next = value_.value();
    if (index < 0 || index >= next.chartEntries.size())
        return;
    // The removed market is remembered even for an inactive tab, so symbolMarketType() still has
    // an answer once the last tab is closed.
    next.lastMarketType = next.chartEntries.takeAt(index).market;
    const int length = int(next.chartEntries.size());
    // Keeps the same instrument active where possible. With tabs A, B, C and C active at 2,
    // closing A moves the index to 1, still C; closing C itself leaves length 2 and falls back to
    // 1, B. Closing an active B leaves the index at 1, where C has moved in.
    if (length == 0)
        next.activeChart = 0;
    else if (index < next.activeChart)
        --next.activeChart;
    else if (next.activeChart >= length)
        next.activeChart = length - 1;
    value_.set(std::move(next));
}

void OmsChartSelection::selectChartTab(int index)
{
    OmsChartSelectionValue next = value_.value();
    // The chart panel only passes tabs it shows; anything else is dropped.
    if (index < 0 || index >= next.chartEntries.size())
        return;
    next.activeChart = index;
    next.lastMarketType = next.chartEntries.at(index).market;
    value_.set(std::move(next));
}

QStringList OmsChartSelection::hiddenPanelIds(const OmsChartSelectionValue &value, bool cryptoHasDepth)
{
    const MarketType type = value.symbolMarketType();
    const bool showCryptoDepth = type == MarketType::crypto && cryptoHasDepth;
    // The depth flag matters for crypto alone: forex and spot show both panels whatever it says,
    // and stock hides them.
    if (!showCryptoDepth && type != MarketType::forex && type != MarketType::spot)
        return {QStringLiteral("book"), QStringLiteral("trades")};
    return {};
}

} // namespace tavrin
