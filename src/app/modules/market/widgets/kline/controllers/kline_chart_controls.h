#pragma once

#include "app/dataSdk/enums/kline_type_enum.h"
#include "app/widgets/chart/view_models/financial_chart_settings.h"
#include "candlegraph/chart_draw_tool.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/main_state.h"
#include "candlegraph/secondary_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace tavrin {

class KLineLogic;
class KlinePreferences;

// The periods a desktop chart toolbar stands as buttons, in this order
// (those the view offers); every other offered period goes to its overflow
// menu.
inline constexpr std::array<KlineTypeEnum, 9> klineDesktopPeriodOrder{
    KlineTypeEnum::realTime,     KlineTypeEnum::oneMinute, KlineTypeEnum::fiveMinute,
    KlineTypeEnum::fifteenMinute, KlineTypeEnum::thirtyMinute, KlineTypeEnum::oneHour,
    KlineTypeEnum::fortHour,     KlineTypeEnum::oneDay,    KlineTypeEnum::oneWeek,
};

// What the desktop toolbar is given about periods: each offered period with
// its tab label (in the view's order) and the pinned ones.
struct KlineDesktopPeriods {
    std::vector<std::pair<KlineTypeEnum, QString>> labels;
    std::vector<KlineTypeEnum> pinned;
};
KlineDesktopPeriods klineDesktopPeriods(const QList<KlineTypeEnum> &offered);

// The sub-charts the page picker offers, in its order.
inline constexpr std::array<SecondaryState, 10> klineSubChartChoices{
    SecondaryState::MACD, SecondaryState::KDJ, SecondaryState::RSI, SecondaryState::WR,   SecondaryState::CCI,
    SecondaryState::NONE, SecondaryState::ATR, SecondaryState::ADX, SecondaryState::PRO1, SecondaryState::PRO2,
};

// The price-pane overlay the controller shows: BOLL before MA.
MainState klineMainOverlay(const KLineLogic &logic);

// The page toolbar's MA and BOLL buttons exclude each other: a press flips
// the pressed overlay and always clears the other one.
void pressKlineOverlay(KLineLogic &logic, MainState pressed);

// The desktop settings as stored, with BOLL while the controller shows it.
// Needs a controller that follows the desktop preferences.
FinancialChartSettings klineDesktopSettings(const KLineLogic &logic);

// Takes an edited settings value: BOLL lives on the controller, the rest
// is stored (without waiting) and so reaches every desktop chart.
void applyKlineDesktopSettings(KLineLogic &logic, const FinancialChartSettings &settings);

// Opens the chart settings dialog over the context with the settings and
// the candles it previews on; answers with the applied settings, or
// nothing when the user left without applying.
using KlineSettingsDialog = std::function<QCoro::Task<std::optional<FinancialChartSettings>>(
    QWidget *context, FinancialChartSettings settings, KLineListPtr candles)>;

// The desktop chart settings flow: the stored settings (BOLL as the given
// overlay says) go to the dialog; applied ones are stored, and only then
// handed to onApply. Leaving the dialog changes nothing.
QCoro::Task<void> showDesktopKlineSettings(QWidget *context, MainState main,
                                           std::function<void(const FinancialChartSettings &)> onApply,
                                           KLineListPtr candles, KlinePreferences &preferences,
                                           KlineSettingsDialog dialog);

// The drawing-tools menu's entries: every tool but none, in order.
inline constexpr std::array<ChartDrawTool, 3> klineDrawMenuTools{
    ChartDrawTool::trendLine,
    ChartDrawTool::horizontalLine,
    ChartDrawTool::verticalLine,
};

// The translation key of a tool's label; none names the menu itself.
QString klineDrawToolLabelKey(ChartDrawTool tool);

} // namespace tavrin
