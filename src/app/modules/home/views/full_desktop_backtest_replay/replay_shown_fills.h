#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_order_fill.h"

#include <QStringList>

#include <vector>

namespace tavrin {

class BacktestReplayController;

// The fills visible at the replay's position, as places in the
// controller's fills and their ids in time order. A view that refreshes in
// every display frame takes them again only when they change, instead of
// copying every visible fill and listing every id each frame.
class ReplayShownFills {
public:
    // Whether they changed since the last update.
    bool update(const BacktestReplayController &controller);

    const QStringList &ids() const noexcept { return ids_; }
    std::size_t size() const noexcept { return places_.size(); }
    bool empty() const noexcept { return places_.empty(); }
    // Whether the controller's fills were replaced since the last update:
    // until the next, no fill may be read.
    bool stale(const BacktestReplayController &controller) const;
    // The nth visible fill, while not stale.
    const ReplayOrderFill &at(const BacktestReplayController &controller, std::size_t nth) const;

private:
    bool updated_ = false;
    quint64 generation_ = 0;
    std::vector<int> places_;
    QStringList ids_;
};

} // namespace tavrin
