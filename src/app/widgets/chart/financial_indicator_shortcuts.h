#pragma once

#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/chart/view_models/financial_chart_settings.h"
#include "app/widgets/chart/financial_chart_settings_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace tavrin {

// The chips at the start of a chart's tool strip: every indicator the chart
// shows, each removed by its chip, or, when it shows none, four chips that
// add a common one. Keeps nothing but whether an action runs: every action
// hands a new settings value to the owner, and one that fails shows its
// text in a "技术指标" dialog. One action at a time; an answer that arrives
// after the chart's timeframe or parameter set changed is dropped.
class FinancialIndicatorShortcuts : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        FinancialChartSettings settings{MainState::NONE};
        std::function<void(FinancialChartSettings)> onChanged = {};
        std::optional<QString> timeframe = std::nullopt;
        // The engine's catalogue, for a first MA or BOLL instance.
        IndicatorCatalogueLoader describe = FinancialChartSettingsServices::engineCatalogue();
    };

    explicit FinancialIndicatorShortcuts(Inputs inputs, QWidget *parent = nullptr);

    // The owner's current value; the chips follow at once.
    void setSettings(FinancialChartSettings settings, std::optional<QString> timeframe);

    bool busy() const noexcept { return busy_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    using Action = std::function<QCoro::Task<void>()>;

    static QCoro::Task<void> run(QPointer<FinancialIndicatorShortcuts> self, Action action);
    static QCoro::Task<void> add(QPointer<FinancialIndicatorShortcuts> self, QString name);
    static QCoro::Task<void> showFailure(QPointer<FinancialIndicatorShortcuts> self, QString text);
    void setBusy(bool busy);
    void hand(FinancialChartSettings settings);
    void rebuild();

    Inputs inputs_;
    bool busy_ = false;
    QHBoxLayout *row_ = nullptr;
    DeferredRebuild deferred_{this, [this] { rebuild(); }};
};

} // namespace tavrin
