#pragma once

#include "app/widgets/chart/financial_indicator_parameters_dialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QToolButton;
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
    // The controls of one family's row; built once, refreshed in place so
    // that no control goes away while it handles its own click.
    struct Row {
        QString family;
        QCheckBox *toggle = nullptr;
        QLabel *title = nullptr;
        QLabel *labels = nullptr;
        QLabel *spinner = nullptr;
        QToolButton *settings = nullptr;
    };

    void build();
    void refresh();
    Row row(const QString &family, QVBoxLayout *layout);

    Inputs inputs_;
    std::optional<QString> busy_;
    std::optional<QString> error_;
    QLabel *heading_ = nullptr;
    QList<Row> rows_;
    QLabel *error_label_ = nullptr;
};

} // namespace tavrin
