#pragma once

#include "app/modules/home/views/full_desktop_backtest_replay/controllers/backtest_replay_panel.h"
#include "app/modules/home/views/full_desktop_backtest_replay/controllers/replay_order_fill.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tavrin {

class BacktestReplayController;
class QuantReplayResultView;
class QuantReplayWorkflow;

// What one panel of the replay workspace shows in the replay's present
// state, by the first rule that applies.
enum class ReplayPanelContent {
    events,
    records,
    parameters,
    readyControls,
    compactToolbar, // an engine-driven execution's controls
    chart,
    surface,
    overview,
    execution,
    toolbar,
    placeholder,
};

struct ReplayViewInputs {
    BacktestReplayPanel panel = BacktestReplayPanel::controls;
    bool hasWorkflow = false;
    bool awaitingExecution = false;
};

ReplayPanelContent replayPanelContent(const ReplayViewInputs &inputs, const BacktestReplayController &controller);

// What the ready controls read of a workflow, taken at one moment.
struct ReplayWorkflowFlags {
    bool present = false;
    bool running = false;
    bool starting = false;
    bool loadingResult = false;
    bool datasetsBusy = false;
    std::optional<QString> missing = std::nullopt;
    std::optional<QString> errorText = std::nullopt;
    std::optional<QString> runId = std::nullopt;

    static ReplayWorkflowFlags of(const QuantReplayWorkflow *workflow);
};

// The ready controls' Play button and message.
struct ReplayReadyControls {
    enum class Play { start, openSettings, disabled };
    Play play = Play::disabled;
    bool busy = false;
    // A source text (or the workflow's own words), shown in the loss colour
    // when it is the workflow's failure.
    QString message;
    bool messageIsError = false;
};

ReplayReadyControls replayReadyControls(const ReplayWorkflowFlags &workflow, bool hasOpenSettings);

// The full toolbar needs this width; below it the compact one shows.
inline constexpr int kReplayFullToolbarWidth = 1100;
// Progress as a whole percentage (halves away from zero) and "%".
QString replayPercentText(double progress);
// "已处理 12 / 300 根".
QString replayProcessedText(int bars, int total);
// The position and the candle count: "12 / 300 根".
QString replayPositionText(int position, int count);

// ---- Records ----

inline constexpr std::array<const char *, 7> kReplayPositionColumns = {"代码",   "方向", "数量",    "成本价",
                                                                       "现价", "市值", "浮动盈亏"};
struct ReplayPositionRow {
    std::array<QString, 7> cells;
    QString key;
    // The floating profit's sign: 0 for "--".
    int pnlSign = 0;
};
// The rows at the replay's position (Part of the records' positions tab),
// or the reason there are none.
struct ReplayPositions {
    std::optional<QString> waitingText;
    std::vector<ReplayPositionRow> rows;
};
struct ReplayPositionsInputs {
    // A cash account ("quantity", "cost") or an engine one ("positions").
    std::optional<JsonObject> account = std::nullopt;
    bool executing = false;
    bool loaded = false;
    QString instrument = {};
    double currentClose = 0;
    std::optional<JsonObject> resultView = std::nullopt;
};
ReplayPositions replayPositions(const ReplayPositionsInputs &inputs);
ReplayPositions replayPositions(const BacktestReplayController &controller);

inline constexpr std::array<const char *, 8> kReplayTradeColumns = {"#",      "时间（UTC）", "类型",   "数量",
                                                                    "成交价", "手续费",       "净盈亏", "收益率"};
inline constexpr std::array<int, 8> kReplayTradeWeights = {1, 5, 2, 2, 3, 3, 3, 3};
std::array<QString, 8> replayTradeCells(const ReplayOrderFill &fill, int number, const QString &currency);
// The quote currency of the loaded result's instrument, or "".
QString replayTradeCurrency(const BacktestReplayController &controller);

// How a revealed fill row stands at progress p: opacity, how far below its
// place it is drawn and its tint's opacity.
struct QuantReplayFillRowLook {
    double opacity = 1;
    double offset = 0;
    double tint = 0;
};
QuantReplayFillRowLook quantReplayFillRowLook(double progress);

// ---- Overview ----

struct ReplayFigure {
    QString label; // a source text
    QString value;
    // -1 loss, +1 profit, 0 the primary text colour.
    int sign = 0;
};
// The twelve figures of a result view.
std::vector<ReplayFigure> replayCashFigures(const QuantReplayResultView &view);
// The five summary figures; the first carries the colour of its sign (0 or
// more is profit), the others none.
std::vector<ReplayFigure> replaySummaryFigures(const BacktestReplayController &controller);
// Columns of the cash figures at a width: 162 each, 1 to 6.
int replayCashColumns(int width);
// Columns of the summary figures: 5 from 450, 3 from 350, else 2.
int replaySummaryColumns(int width);

} // namespace tavrin
