/*
 * Connects chart toolbars and the settings dialog to two places where chart state lives: the
 * KLineLogic controller, which holds the BOLL and MA switches, and the shared KlinePreferences,
 * which holds the rest of the desktop settings. Reading merges the two into one
 * FinancialChartSettings value, and applying splits such a value again. The remaining functions
 * derive toolbar periods and draw tool labels from fixed tables.
 */
#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/kline_chart_rules.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/view_models/financial_chart_preferences.h"

#include <algorithm>

namespace tavrin {

KlineDesktopPeriods klineDesktopPeriods(const QList<KlineTypeEnum> &offered)
{
    KlineDesktopPeriods out;
    for (const KlineTypeEnum period : offered)
        out.labels.emplace_back(period, klineChartPeriodLabel(period));
    // Walking the fixed order rather than the offered list keeps the buttons in the same places
    // whatever order the view uses; labels above follow the view.
    for (const KlineTypeEnum period : klineDesktopPeriodOrder)
        if (offered.contains(period))
            out.pinned.push_back(period);
    return out;
}

MainState klineMainOverlay(const KLineLogic &logic)
{
    // BOLL is tested first, so it wins if both switches are on.
    if (logic.showBoll().value())
        return MainState::BOLL;
    return logic.showMA().value() ? MainState::MA : MainState::NONE;
}

void pressKlineOverlay(KLineLogic &logic, MainState pressed)
{
    // Pressing the active overlay turns it off and leaves none, since the other one is cleared
    // either way. Any other state changes nothing.
    if (pressed == MainState::MA) {
        logic.setShowMA(!logic.showMA().value());
        logic.setShowBoll(false);
    } else if (pressed == MainState::BOLL) {
        logic.setShowBoll(!logic.showBoll().value());
        logic.setShowMA(false);
    }
}

FinancialChartSettings klineDesktopSettings(const KLineLogic &logic)
{
    const KlinePreferences *preferences = logic.preferences();
    // Without preferences only the BOLL switch is known, so the other settings keep their
    // defaults.
    if (!preferences)
        return FinancialChartSettings(logic.showBoll().value() ? MainState::BOLL : MainState::NONE);
    return financialChartPreferences(*preferences, logic.showBoll().value());
}

void applyKlineDesktopSettings(KLineLogic &logic, const FinancialChartSettings &settings)
{
    logic.setShowBoll(settings.main() == MainState::BOLL);
    // The write goes on after this function returns, so the preferences object has to outlive the
    // detached task.
    if (KlinePreferences *preferences = logic.preferences())
        startDetached(applyFinancialChartPreferences(*preferences, settings), QStringLiteral("chart settings"));
}

// The coroutine holds preferences by reference and context as a plain pointer across its
// suspensions, so the caller must keep the preferences alive until the task completes. An empty
// dialog function ends it at once.
QCoro::Task<void> showDesktopKlineSettings(QWidget *context, MainState main,
                                           std::function<void(const FinancialChartSettings &)> onApply,
                                           KLineListPtr candles, KlinePreferences &preferences,
                                           KlineSettingsDialog dialog)
{
    if (!dialog)
        co_return;
    const FinancialChartSettings current = financialChartPreferences(preferences, main == MainState::BOLL);
    const std::optional<FinancialChartSettings> applied = co_await dialog(context, current, std::move(candles));
    if (!applied)
        co_return;
    // Waiting for the store here means that onApply runs with the preferences already updated.
    co_await applyFinancialChartPreferences(preferences, *applied);
    if (onApply)
        onApply(*applied);
}

QString klineDrawToolLabelKey(ChartDrawTool tool)
{
    switch (tool) {
    case ChartDrawTool::trendLine:
        return QStringLiteral("marketPage_trendLine");
    case ChartDrawTool::horizontalLine:
        return QStringLiteral("marketPage_horizontalLine");
    case ChartDrawTool::verticalLine:
        return QStringLiteral("marketPage_verticalLine");
    case ChartDrawTool::none:
        break;
    }
    return QStringLiteral("marketPage_drawTool");
}

} // namespace tavrin
