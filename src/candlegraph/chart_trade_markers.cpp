#include "candlegraph/chart_trade_markers.h"

#include <algorithm>

namespace tavrin {

ChartTradeMarkers::ChartTradeMarkers(List markers)
{
    if (markers.empty())
        return;
    auto made = std::make_shared<List>(std::move(markers));
    own_ = made.get();
    count_ = made->size();
    list_ = std::move(made);
}

ChartTradeMarkers::ChartTradeMarkers(std::initializer_list<ChartTradeMarker> markers) : ChartTradeMarkers(List(markers))
{
}

ChartTradeMarkers::ChartTradeMarkers(std::shared_ptr<const List> shared, std::span<const Reveal> reveals)
    : ChartTradeMarkers(shared, shared ? shared->size() : 0, reveals)
{
}

ChartTradeMarkers::ChartTradeMarkers(std::shared_ptr<const List> shared, std::size_t count,
                                     std::span<const Reveal> reveals)
    : list_(std::move(shared))
{
    if (!list_)
        return;
    count_ = std::min(count, list_->size());
    const std::span<const ChartTradeMarker> list = given();
    for (const auto &[id, reveal] : reveals) {
        const auto found =
            std::find_if(list.rbegin(), list.rend(), [&id](const ChartTradeMarker &marker) { return marker.id == id; });
        if (found == list.rend())
            continue;
        const std::size_t index = std::size_t(list.rend() - found) - 1;
        const auto at = std::lower_bound(reveals_.begin(), reveals_.end(), index,
                                         [](const auto &entry, std::size_t wanted) { return entry.first < wanted; });
        if (at != reveals_.end() && at->first == index)
            at->second = reveal;
        else
            reveals_.insert(at, {index, reveal});
    }
}

double ChartTradeMarkers::revealAt(std::size_t index) const
{
    for (const auto &[at, reveal] : reveals_) {
        if (at == index)
            return reveal;
        if (at > index)
            break;
    }
    return (*list_)[index].reveal;
}

ChartTradeMarker ChartTradeMarkers::operator[](std::size_t index) const
{
    ChartTradeMarker marker = (*list_)[index];
    marker.reveal = revealAt(index);
    return marker;
}

ChartTradeMarkers::List ChartTradeMarkers::drawn() const
{
    List markers(given().begin(), given().end());
    for (const auto &[index, reveal] : reveals_)
        markers[index].reveal = reveal;
    return markers;
}

void ChartTradeMarkers::push_back(ChartTradeMarker marker)
{
    if (!own_ || list_.use_count() != 1 || !reveals_.empty() || count_ != own_->size()) {
        auto made = std::make_shared<List>(drawn());
        own_ = made.get();
        list_ = std::move(made);
        reveals_.clear();
    }
    own_->push_back(std::move(marker));
    count_ = own_->size();
}

bool operator==(const ChartTradeMarkers &a, const ChartTradeMarkers &b)
{
    if (a.list_ == b.list_ && a.count_ == b.count_)
        return a.reveals_ == b.reveals_;
    if (a.size() != b.size())
        return false;
    auto nextA = a.reveals_.begin();
    auto nextB = b.reveals_.begin();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool replacedA = nextA != a.reveals_.end() && nextA->first == i;
        const bool replacedB = nextB != b.reveals_.end() && nextB->first == i;
        if (replacedA)
            ++nextA;
        if (replacedB)
            ++nextB;
        // Markers whose own reveal is the drawn one compare as they are.
        const bool same = replacedA || replacedB ? a[i] == b[i] : (*a.list_)[i] == (*b.list_)[i];
        if (!same)
            return false;
    }
    return true;
}

} // namespace tavrin
