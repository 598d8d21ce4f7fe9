#pragma once

#include "app/modules/home/widgets/quant/source_workspace/controllers/python_parameter_form.h"

#include <QCoroTask>

class QWidget;

namespace tavrin {

// The modal form that adds or edits one Python manifest parameter. A save
// that the validator refuses keeps the dialog open with the refusal shown.
class PythonParameterDialog {
public:
    // The accepted parameter, or none when the dialog was cancelled.
    static QCoro::Task<std::optional<JsonObject>> ask(QWidget *context, std::optional<JsonObject> initial,
                                                      PythonParameterForm::Validator validator);
};

} // namespace tavrin
