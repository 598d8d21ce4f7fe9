#pragma once

#include "candlegraph/chart_trade_marker.h"

#include <QString>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

// The trade markers a chart draws: one list that a host may keep across
// its inputs and hand again with each of them, so that a new input copies
// no marker and two inputs over the same list compare at once, and the
// reveals of the few markers still fading in, which replace those markers'
// own reveal.
class ChartTradeMarkers {
public:
    using List = std::vector<ChartTradeMarker>;
    // A marker id and its reveal.
    using Reveal = std::pair<QString, double>;

    ChartTradeMarkers() = default;
    // A list of the host's own making, kept by the chart from here on.
    ChartTradeMarkers(List markers); // NOLINT(google-explicit-constructor): a list is a marker list
    ChartTradeMarkers(std::initializer_list<ChartTradeMarker> markers);
    // The host's kept list, none for no marker; each reveal applies to the
    // last marker of its id (a marker still fading in is mostly among the
    // newest), and one whose id is not listed is left out.
    explicit ChartTradeMarkers(std::shared_ptr<const List> shared, std::span<const Reveal> reveals = {});
    // The first count markers of the host's kept list (all when it holds
    // fewer), the reveals applying within them: a host whose markers grow
    // along one list hands the same list with another count.
    ChartTradeMarkers(std::shared_ptr<const List> shared, std::size_t count, std::span<const Reveal> reveals = {});

    bool empty() const noexcept { return size() == 0; }
    std::size_t size() const noexcept { return count_; }
    // The markers as the host gave them, their own reveals included.
    std::span<const ChartTradeMarker> given() const noexcept
    {
        return list_ ? std::span<const ChartTradeMarker>(list_->data(), count_) : std::span<const ChartTradeMarker>();
    }
    // The reveal the marker at the index is drawn at.
    double revealAt(std::size_t index) const;
    // The marker at the index as drawn: with its reveal.
    ChartTradeMarker operator[](std::size_t index) const;
    ChartTradeMarker front() const { return (*this)[0]; }
    ChartTradeMarker back() const { return (*this)[size() - 1]; }
    // Every marker as drawn.
    List drawn() const;
    operator List() const { return drawn(); } // NOLINT(google-explicit-constructor)

    // Adds a marker at the end; a list shared with another holder is
    // copied first, so that no other holder sees it change.
    void push_back(ChartTradeMarker marker);

    // The same list and reveals; a list held apart is compared marker by
    // marker, as drawn.
    friend bool operator==(const ChartTradeMarkers &a, const ChartTradeMarkers &b);

private:
    std::shared_ptr<const List> list_;
    // How many of the list's markers are drawn.
    std::size_t count_ = 0;
    // The list when this holder made it; it grows in place while no other
    // holder shares it.
    List *own_ = nullptr;
    // Replaced reveals by index, in ascending order.
    std::vector<std::pair<std::size_t, double>> reveals_;
};

} // namespace tavrin
