#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_research_form.h"
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tavrin {

class CompositionField;
class CompositionMessageStrip;
class QuantBacktestFeeEditor;
class QuantCompositionEditorController;
class QuantStrategySizingEditor;
class QuantWorkbenchSelect;
class SelectablePlainText;

// The research section ("回测配置"): the historical dataset, product and
// period, the funding, sizing and fee editors, the advanced time range,
// warm-up and slippage, the order of trade actions, the test request and
// the engine execution panel that runs it. The compact form is the replay
// setup's: titled boxes that stack below 760 px, and product and period
// fields that share the width below 700 px. Controls keep their widgets
// across refreshes, so focus and caret survive each keystroke.
class CompositionResearchSection : public QWidget {
    Q_OBJECT

public:
    CompositionResearchSection(QuantCompositionEditorController &editor, std::function<void()> showDataSources,
                               bool compact, QWidget *parent = nullptr);

    void refresh();
    CompositionResearchForm &form() noexcept { return form_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *datasetRow(QWidget *parent);
    QWidget *productRow(QWidget *parent);
    QWidget *advanced(QWidget *parent);
    QWidget *execution(QWidget *parent);
    // A framed box with its title over the child that makeChild makes in it.
    QWidget *titledBox(const QString &title, const std::function<QWidget *(QWidget *box)> &makeChild, QWidget *parent);
    QWidget *tile(const QString &title, const QString &key, QWidget *child, QWidget *parent);
    QuantBacktestFundingEditor::Inputs fundingInputs();
    void rebuildActions();
    void arrange();

    QuantCompositionEditorController &editor_;
    CompositionResearchForm form_;
    std::function<void()> showDataSources_;
    bool compact_ = false;
    QuantWorkbenchSelect *dataset_ = nullptr;
    CompositionField *symbol_ = nullptr;
    QuantWorkbenchSelect *timeframe_ = nullptr;
    QuantBacktestFundingEditor *funding_ = nullptr;
    QuantStrategySizingEditor *sizing_ = nullptr;
    QuantBacktestFeeEditor *fee_ = nullptr;
    QList<std::pair<QString, CompositionField *>> contextFields_;
    QLabel *projectLine_ = nullptr;
    QWidget *actions_ = nullptr;
    QVBoxLayout *actionRows_ = nullptr;
    QStringList shownActions_;
    CompositionMessageStrip *diagnostics_ = nullptr;
    QWidget *prepared_ = nullptr;
    SelectablePlainText *preparedJson_ = nullptr;
    // The compact form's switching rows.
    QBoxLayout *fundingRow_ = nullptr;
    QList<QWidget *> productFields_;
};

} // namespace tavrin
