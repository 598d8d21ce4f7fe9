#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_field_state.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"

#include <functional>

namespace tavrin {

// A workbench input bound to one model value: each changed text is
// reported at once, and a new model value replaces the text without being
// reported back, the caret kept in place (clamped to the new text).
class CompositionField : public QuantWorkbenchInput {
    Q_OBJECT

public:
    CompositionField(const QString &label, const QString &value, const QString &key,
                     std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    void setValue(const QString &value);

private:
    CompositionFieldState state_;
    bool replacing_ = false;
};

} // namespace tavrin
