#pragma once

#include "app/widgets/chart/chart_icon_button.h"
#include "app/widgets/chart/financial_chart_settings_dialog.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

namespace tavrin {

// The chart's small tune button: opens the chart settings dialog over the
// chart's settings and candles and hands a confirmed value to the owner.
// Its icon turns to the error colour, and its tooltip to the failure, while
// the indicator engine failed for the chart.
class FinancialChartSettingsButton : public ChartIconButton {
    Q_OBJECT

public:
    static constexpr int buttonSide = 26;
    static constexpr int glyphSide = 15;

    struct Inputs {
        FinancialChartSettings settings{MainState::NONE};
        std::function<void(FinancialChartSettings)> onChanged = {};
        std::optional<QString> failure = std::nullopt;
        KLineListPtr previewCandles = {};
        FinancialChartSettingsServices services = FinancialChartSettingsServices::program();
    };

    explicit FinancialChartSettingsButton(Inputs inputs, QWidget *parent = nullptr);

    // The owner's current value, the engine's failure and the candles.
    void setInputs(FinancialChartSettings settings, std::optional<QString> failure, KLineListPtr previewCandles);

protected:
    void changeEvent(QEvent *event) override;

private:
    static QCoro::Task<void> open(QPointer<FinancialChartSettingsButton> self);
    void refresh();

    Inputs inputs_;
};

} // namespace tavrin
