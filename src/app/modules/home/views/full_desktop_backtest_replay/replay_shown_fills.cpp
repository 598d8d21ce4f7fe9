/*
 * Keeps the list of visible fills between frames: update() compares the controller's indexes and
 * generation with the stored ones and extends or rebuilds the ids only on a difference, while at()
 * reads through the stored indexes into the controller's own fills.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/replay_shown_fills.h"

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_controller.h"

namespace tavrin {

bool ReplayShownFills::update(const BacktestReplayController &controller)
{
    std::vector<int> places = controller.visibleFillIndexes();
    const quint64 generation = controller.fillsGeneration();
    if (updated_ && generation == generation_ && places == places_)
        return false;
    const std::vector<ReplayOrderFill> &fills = controller.fills();
    // Fills that only grew at the end keep the ids listed so far.
    const bool grew = updated_ && generation == generation_ && places.size() > places_.size()
                      && std::equal(places_.begin(), places_.end(), places.begin());
    if (!grew)
        ids_.clear();
    ids_.reserve(qsizetype(places.size()));
    // With 3 places stored and 5 now visible, the first 3 unchanged, only places 3 and 4 are
    // appended; otherwise the loop starts at 0.
    for (std::size_t i = grew ? places_.size() : 0; i < places.size(); ++i)
        ids_ << fills[std::size_t(places[i])].id;
    places_ = std::move(places);
    generation_ = generation;
    updated_ = true;
    return true;
}

bool ReplayShownFills::stale(const BacktestReplayController &controller) const
{
    return !updated_ || controller.fillsGeneration() != generation_;
}

const ReplayOrderFill &ReplayShownFills::at(const BacktestReplayController &controller, std::size_t nth) const
{
    return controller.fills()[std::size_t(places_[nth])];
}

} // namespace tavrin
