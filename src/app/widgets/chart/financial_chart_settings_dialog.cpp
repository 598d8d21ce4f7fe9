/*
 * Builds the modal settings dialog around a shared draft: the body edits the draft, its check
 * gates the confirm button, and confirming both stores the draft's indicator parameters and
 * returns the new settings. The services supply the indicator catalogue, the previews and the
 * preferences to write to. A dismissed dialog yields no value and starts no write.
 */
#include "app/widgets/chart/financial_chart_settings_dialog.h"

#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/chart/financial_chart_settings_body.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/indicator_preview_chart.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <memory>

namespace tavrin {

FinancialChartSettingsServices FinancialChartSettingsServices::program()
{
    return {.editors = {.describe = engineCatalogue(), .previewFactory = IndicatorPreviewChart::factory()}};
}

IndicatorCatalogueLoader FinancialChartSettingsServices::engineCatalogue()
{
    // The engine is asked for its indicators only when the loader is called, not when the services
    // are built.
    return [] { return ZivChartBackend::describeIndicators(); };
}

KlinePreferences &FinancialChartSettingsServices::storedPreferences() const
{
    return preferences ? *preferences : KlinePreferences::instance();
}

QCoro::Task<std::optional<FinancialChartSettings>>
showFinancialChartSettings(QWidget *context, FinancialChartSettings settings, KLineListPtr previewCandles,
                           FinancialChartSettingsServices services)
{
    // Shared because both the body and the confirm callback hold the draft, so confirming reads
    // the edits made in the body.
    const auto draft = std::make_shared<FinancialChartSettingsDraft>(settings);
    auto *body = new FinancialChartSettingsBody(draft, std::move(previewCandles), services.editors);
    QScrollArea *scroll = IndicatorEditorControls::scroll({body});
    scroll->setObjectName(QStringLiteral("financial-chart-settings-scroll"));
    // The context must not be null, as its window sets the height: a window 600 high gives 380,
    // one 900 high is capped at 500, and one 250 high gets 100. Equal minimum and maximum keep the
    // area at that height while the body rebuilds.
    const int tallest = std::clamp(context->window()->height() - 220, 100, 500);
    scroll->setMaximumHeight(tallest);
    scroll->setMinimumHeight(tallest);
    QPointer<FinancialChartSettingsBody> guard = body;
    FullDesktopDialogOptions options;
    // The callback may outlive the body; with the body gone there is nothing to check, and
    // confirming is allowed.
    options.canConfirm = [guard] { return !guard || guard->check(); };
    options.confirmButtonKey = QStringLiteral("replay-chart-settings-apply");
    options.leading = singleScaleBoxIcon(Icon::chartTune);
    options.maxWidth = 360;
    std::function<FinancialChartSettings()> confirm = [draft, settings, services] {
        // Every desktop chart follows the stored set, whichever chart asked;
        // the dialog closes without waiting for the write.
        startDetached(services.storedPreferences().setIndicatorParameters(draft->parameters()),
                      QStringLiteral("storing the chart indicator parameters"));
        return draft->result(settings);
    };
    QCoro::Task<std::optional<FinancialChartSettings>> dialog = showFullDesktopDialog<FinancialChartSettings>(
        context, QStringLiteral("图表设置"), scroll, QStringLiteral("应用设置"), std::move(confirm), std::move(options));
    co_return co_await std::move(dialog);
}

} // namespace tavrin
