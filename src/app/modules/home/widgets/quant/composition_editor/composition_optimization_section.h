#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_optimization_form.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavrin {

class CompositionField;
class CompositionMessageStrip;
class QuantCompositionEditorController;
class QuantWorkbenchSelect;

// The optimisation section ("参数优化"): objective, direction and search
// method, the training and validation datasets, the trial budget, one box
// per parameter marked for optimisation, the frozen request and the
// engine execution panel in optimisation mode.
class CompositionOptimizationSection : public QWidget {
    Q_OBJECT

public:
    explicit CompositionOptimizationSection(QuantCompositionEditorController &editor, QWidget *parent = nullptr);

    void refresh();

private:
    void rebuildDimensions();

    QuantCompositionEditorController &editor_;
    CompositionOptimizationForm form_;
    QList<QuantWorkbenchSelect *> choices_;
    CompositionField *budget_ = nullptr;
    QWidget *dimensions_ = nullptr;
    QVBoxLayout *dimensionRows_ = nullptr;
    QStringList shownDimensions_;
    CompositionMessageStrip *diagnostics_ = nullptr;
    CompositionMessageStrip *frozen_ = nullptr;
};

} // namespace tavrin
