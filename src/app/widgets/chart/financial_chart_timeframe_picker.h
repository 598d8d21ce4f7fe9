#pragma once

#include "app/widgets/chart/chart_picker_box.h"
#include "app/widgets/chart/view_models/chart_period_overflow.h"

#include <functional>

namespace tavrin {

struct FinancialChartTimeframePickerFields {
    QString pickerKey = {};
    // The current timeframe code.
    QString value = {};
    // Code and label of each offered timeframe, in order.
    ChartPeriodLabels options = {};
    std::function<void(const QString &)> onChanged = nullptr;
    // The picker opens only when enabled.
    bool enabled = true;
};

// A compact drop-down of timeframe codes titled "时间周期". Stateless: the
// host keeps the code and gives new fields.
class FinancialChartTimeframePicker : public ChartPickerBox {
    Q_OBJECT

public:
    explicit FinancialChartTimeframePicker(FinancialChartTimeframePickerFields fields, QWidget *parent = nullptr);

    void setFields(FinancialChartTimeframePickerFields fields);
    // The view key of the menu entry of a code.
    QString entryKey(const QString &code) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void open();

    FinancialChartTimeframePickerFields fields_;
};

} // namespace tavrin
