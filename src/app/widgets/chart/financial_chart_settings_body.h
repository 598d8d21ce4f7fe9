#pragma once

#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/chart/financial_indicator_parameters_dialog.h"
#include "app/widgets/chart/view_models/financial_chart_settings_draft.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace tavrin {

class FinancialIndicatorPicker;
class ProfessionalIndicatorManager;

// The body of the chart settings dialog over its working copy: grid and
// order switches, the indicator picker, the overlay section, the price-pane
// overlay with its MA periods and the lower panes. Rebuilt from the copy
// after every change; a period edit changes only the copy.
class FinancialChartSettingsBody : public QWidget {
    Q_OBJECT

public:
    FinancialChartSettingsBody(std::shared_ptr<FinancialChartSettingsDraft> draft, KLineListPtr previewCandles,
                               IndicatorEditorServices services, QWidget *parent = nullptr);

    // The confirm check: every period field, shown or not, gets its message
    // (shown until the next check); answers whether all passed. While a
    // hidden field fails, the fields show again.
    bool check();

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void rebuildTop();
    void rebuildBottom();
    QWidget *overlayRow();
    QWidget *periodRow();
    QWidget *paneRows();
    QWidget *label(const QString &text) const;
    bool messagesShown() const;

    std::shared_ptr<FinancialChartSettingsDraft> draft_;
    FinancialIndicatorPicker *picker_ = nullptr;
    ProfessionalIndicatorManager *manager_ = nullptr;
    QWidget *top_ = nullptr;
    QWidget *bottom_ = nullptr;
    std::vector<std::optional<QString>> messages_;
    DeferredRebuild deferred_{this, [this] { rebuild(); }};
};

} // namespace tavrin
