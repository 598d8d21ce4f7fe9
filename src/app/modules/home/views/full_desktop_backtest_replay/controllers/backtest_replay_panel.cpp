/*
 * Maps each replay panel to its fixed id, title and sizes, to the frame it refreshes on and to a
 * printable name. The functions share no state, but a new panel needs a case in both switches and
 * an entry in the name table.
 */
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"

namespace tavrin {

using namespace Qt::StringLiterals;

BacktestReplayPanelInfo backtestReplayPanelInfo(BacktestReplayPanel panel)
{
    switch (panel) {
    case BacktestReplayPanel::controls: return {u"replayControls"_s, u"回放控制"_s, {320, 72}, {640, 220}};
    case BacktestReplayPanel::chart: return {u"replayChart"_s, u"回测行情图"_s, {360, 72}, {900, 560}};
    case BacktestReplayPanel::positions: return {u"replayPositions"_s, u"3D 回测图"_s, {220, 72}, {300, 240}};
    case BacktestReplayPanel::parameters: return {u"replayParameters"_s, u"策略参数"_s, {220, 72}, {340, 300}};
    case BacktestReplayPanel::overview: return {u"replayTimeline"_s, u"回测概览"_s, {240, 72}, {520, 190}};
    case BacktestReplayPanel::trades: return {u"replayTrades"_s, u"交易"_s, {300, 72}, {640, 200}};
    case BacktestReplayPanel::events: return {u"replayEvents"_s, u"运行日志"_s, {340, 72}, {700, 200}};
    }
    // Reached only by a value outside the enum, which gets empty texts and default sizes.
    return {};
}

std::optional<FadePhase> backtestReplayRefreshPhase(BacktestReplayPanel panel)
{
    switch (panel) {
    case BacktestReplayPanel::controls:
    case BacktestReplayPanel::chart:
        return std::nullopt;
    case BacktestReplayPanel::positions:
    case BacktestReplayPanel::overview:
        return FadePhase{1};
    case BacktestReplayPanel::parameters:
    case BacktestReplayPanel::events:
        return FadePhase{2};
    case BacktestReplayPanel::trades:
        return FadePhase{3};
    }
    return std::nullopt;
}

QString toString(BacktestReplayPanel panel)
{
    // The enum's integer value is the index, so the names must keep the declaration order: trades
    // is 5 and gives "BacktestReplayPanel.trades".
    static const char16_t *names[] = {u"controls", u"chart", u"positions", u"parameters", u"overview", u"trades", u"events"};
    return u"BacktestReplayPanel."_s + QString::fromUtf16(names[int(panel)]);
}

} // namespace tavrin
