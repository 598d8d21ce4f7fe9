#pragma once

#include "app/modules/home/widgets/chart/financial_indicator_parameters_dialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tavrin {

// The main-chart overlays section of the chart settings: one row per
// overlay family (MA, BOLL, VWAP) with a switch for all its instances,
// their labels and the button that opens the family's editor. One switch
// change at a time: while a family waits for the engine, every switch and
// button is disabled.
class ProfessionalIndicatorManager : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        FinancialIndicatorParameters::Ptr parameters = {};
        std::function<void(FinancialIndicatorParameters::Ptr)> onChanged = {};
        KLineListPtr previewCandles = {};
        IndicatorEditorServices services = {};
    };

    explicit ProfessionalIndicatorManager(Inputs inputs, QWidget *parent = nullptr);

    // A new set from the owner.
    void setParameters(FinancialIndicatorParameters::Ptr parameters);

    const std::optional<QString> &busyFamily() const noexcept { return busy_; }
    const std::optional<QString> &error() const noexcept { return error_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    static QCoro::Task<void> select(QPointer<ProfessionalIndicatorManager> self, QString family, bool enabled);
    static QCoro::Task<void> configure(QPointer<ProfessionalIndicatorManager> self, QString family);
    void rebuild();
    QWidget *row(const QString &family);

    Inputs inputs_;
    std::optional<QString> busy_;
    std::optional<QString> error_;
    QVBoxLayout *layout_ = nullptr;
};

} // namespace tavrin
