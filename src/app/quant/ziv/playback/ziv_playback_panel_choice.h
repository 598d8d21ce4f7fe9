#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"

#include <QString>

#include <optional>

namespace tavrin {

class StrategyComposition;
class ZivProjectPlayback;

// What one panel of a project's replay workspace shows.
enum class ZivPlaybackPanelShows {
    // The replay's parameters form with the strategy's sizing editor.
    sizing,
    // The replay's ready form with the engine execution panel as its run
    // control (a visual strategy).
    runControl,
    // The ready form whose run action is the Python run (a Python strategy).
    pythonRun,
    // The replay view as it is.
    replay,
    // A notice in the panel's frame.
    notice,
};

struct ZivPlaybackPanelChoice {
    ZivPlaybackPanelShows shows = ZivPlaybackPanelShows::notice;
    // The notice's source text.
    QString notice;
    // The chart panel's notice keeps the chart settings button.
    bool chartSettings = false;
};

struct ZivPlaybackPanelInputs {
    const ZivProjectPlayback *playback = nullptr;
    BacktestReplayPanel panel = BacktestReplayPanel::controls;
    const StrategyComposition *composition = nullptr;
    // The strategy's current revision text.
    std::optional<QString> revision;
    bool pythonRun = false;
};

// Whether the panel asks for a run of the current configuration: never
// without a composition or while the engine plays the project's run; else
// when the playback is manual, shows nothing, or shows a result of another
// revision.
bool zivPlaybackNeedsRun(const ZivPlaybackPanelInputs &inputs);
ZivPlaybackPanelChoice zivPlaybackPanelChoice(const ZivPlaybackPanelInputs &inputs);

// The sizing editor's initial cash and currency: the replay's current
// account and result view first, then the composition's own.
QString zivPlaybackInitialCash(const ZivProjectPlayback &playback, const StrategyComposition &composition);
QString zivPlaybackCurrency(const ZivProjectPlayback &playback, const StrategyComposition &composition);

// The engine service is busy while its connection opens.
bool zivPlaybackServiceBusy(const ZivProjectPlayback &playback);

} // namespace tavrin
