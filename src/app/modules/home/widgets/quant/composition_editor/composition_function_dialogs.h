#pragma once

#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace tavrin {

// The dialogs of the composition's function library: the library, the
// function editor (checked on every save press) and the guarded removal.
// Every change runs through the editor's `act`.
class CompositionFunctionDialogs {
public:
    CompositionFunctionDialogs(QuantCompositionEditorController &editor, QWidget *context);

    QCoro::Task<void> showFunctions();
    QCoro::Task<void> editFunction(std::optional<CompositionFunction> function);
    QCoro::Task<void> removeFunction(CompositionFunction function);

private:
    QuantCompositionEditorController &editor_;
    QPointer<QWidget> context_;
};

} // namespace tavrin
