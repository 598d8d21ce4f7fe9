#pragma once

#include "app/utils/clock/display_frames.h"

#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace tavrin {

// The seven panels of the replay workspace.
enum class BacktestReplayPanel { controls, chart, positions, parameters, overview, trades, events };

inline constexpr std::array<BacktestReplayPanel, 7> kBacktestReplayPanels = {
    BacktestReplayPanel::controls, BacktestReplayPanel::chart,  BacktestReplayPanel::positions,
    BacktestReplayPanel::parameters, BacktestReplayPanel::overview, BacktestReplayPanel::trades,
    BacktestReplayPanel::events};

struct BacktestReplayPanelInfo {
    QString id;
    QString title; // a source text
    QSize minimumSize;
    QSize preferredSize;
};

BacktestReplayPanelInfo backtestReplayPanelInfo(BacktestReplayPanel panel);
// Which frame after a fade's own the panel refreshes on while a replay
// plays (see FadePhase and FrameRepaintGate), if not on the fade's own. All
// seven change at each bar; spread so, no frame refreshes them all: the
// chart and its controls follow every bar, the others share the three
// frames after the fade's so that each frame's work is about the same.
std::optional<FadePhase> backtestReplayRefreshPhase(BacktestReplayPanel panel);
// "BacktestReplayPanel." and the value's name.
QString toString(BacktestReplayPanel panel);

} // namespace tavrin
