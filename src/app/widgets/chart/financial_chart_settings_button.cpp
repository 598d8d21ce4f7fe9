/*
 * Keeps the owner's latest settings, candles and failure, shows the failure through tone and
 * tooltip, and runs the settings dialog on a click as a detached coroutine. A confirmed value
 * leaves only through onChanged; the button doesn't store it, so the next opening shows it only
 * once the owner has passed it back through setInputs.
 */
#include "app/widgets/chart/financial_chart_settings_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/utils/async/detached_task.h"

#include <QEvent>

namespace tavrin {

FinancialChartSettingsButton::FinancialChartSettingsButton(Inputs inputs, QWidget *parent)
    : ChartIconButton(Icon::chartTune, parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("replay-chart-settings"));
    setMetrics(buttonSide, glyphSide);
    connect(this, &QAbstractButton::clicked, this,
            [this] { startDetached(open(this), QStringLiteral("the chart settings dialog")); });
    refresh();
}

void FinancialChartSettingsButton::setInputs(FinancialChartSettings settings, std::optional<QString> failure,
                                             KLineListPtr previewCandles)
{
    // Stored ahead of the early return below, so the next opening uses them even when the failure
    // is unchanged.
    inputs_.settings = std::move(settings);
    inputs_.previewCandles = std::move(previewCandles);
    // A live chart hands new candles with every frame; the tone and the
    // tip follow the failure alone.
    if (failure == inputs_.failure)
        return;
    inputs_.failure = std::move(failure);
    refresh();
}

void FinancialChartSettingsButton::changeEvent(QEvent *event)
{
    ChartIconButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void FinancialChartSettingsButton::refresh()
{
    setTone(inputs_.failure ? Tone::error : Tone::muted);
    // The whole text goes through the catalogue: a known failure reads
    // translated as one sentence.
    setToolTip(fullDesktopText(inputs_.failure ? QStringLiteral("ZIV 指标：") + *inputs_.failure
                                               : QStringLiteral("图表设置")));
}

// Static with a guarded pointer because the button may be destroyed while the dialog is open, so
// self is tested again after the wait. The settings are passed by value, so a later setInputs
// doesn't alter those an open dialog began with.
QCoro::Task<void> FinancialChartSettingsButton::open(QPointer<FinancialChartSettingsButton> self)
{
    QCoro::Task<std::optional<FinancialChartSettings>> dialog = showFinancialChartSettings(
        self, self->inputs_.settings, self->inputs_.previewCandles, self->inputs_.services);
    std::optional<FinancialChartSettings> chosen = co_await std::move(dialog);
    if (self && chosen && self->inputs_.onChanged)
        self->inputs_.onChanged(std::move(*chosen));
}

} // namespace tavrin
