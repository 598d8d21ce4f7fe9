#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_number_field_text.h"
#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace tavrin {

// A small number field: reports every number typed, keeps the typed
// text while focused and shows the value's display text otherwise.
class QuantNumberField : public QLineEdit {
    Q_OBJECT
public:
    QuantNumberField(double value, const QString &suffix, std::function<void(double)> onChange,
                     QWidget *parent = nullptr);
    // The owner's new value after a rebuild.
    void follow(double value);

private:
    QuantNumberFieldText text_;
    std::function<void(double)> onChange_;
};

// The product field: reports every change as typed.
class QuantStrategyTextInput : public QLineEdit {
    Q_OBJECT
public:
    QuantStrategyTextInput(const QString &value, std::function<void(const QString &)> onChange,
                           QWidget *parent = nullptr);
    void follow(const QString &value);
};

// A gold note with an info mark.
QWidget *quantInlineValidation(const QString &message, QWidget *parent);
// A muted caption above a field.
QWidget *quantFieldCaption(const QString &label, QWidget *parent);
// The dot and line that tell what the selected combination is.
QWidget *quantOptimizationPointStatus(const OptimizationResultPoint *point, QWidget *parent);

} // namespace tavrin
