#pragma once

#include <QSize>
#include <QString>

#include <array>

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
// "BacktestReplayPanel." and the value's name.
QString toString(BacktestReplayPanel panel);

} // namespace tavrin
