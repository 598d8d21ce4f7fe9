#pragma once

#include "app/quant/presentation/workbench/quant_workbench_field.h"

#include <QLineEdit>
#include <QString>

#include <functional>

class QAbstractButton;

namespace tavrin {

// What the on-screen keyboard of a workbench input offers.
enum class QuantInputType { text, number, unsignedDecimal };

// The labelled one-line input of the quant workbench forms, as high as the
// workbench controls. The line edit carries the view key as its object
// name; every change of its text is reported. The caller owns the text and
// places the input inside a workbench scope.
class QuantWorkbenchInput : public QuantWorkbenchField {
    Q_OBJECT

public:
    struct Settings {
        QString label = {};
        // A source text, shown translated.
        QString hint = {};
        QString key = {};
        bool enabled = true;
        std::function<void(const QString &)> onChanged = {};
        // Sits at the end of the field in a 32 x 30 box; the input takes it.
        QAbstractButton *suffix = nullptr;
        QuantInputType keyboardType = QuantInputType::text;
    };

    explicit QuantWorkbenchInput(Settings settings, QWidget *parent = nullptr);

    QLineEdit *edit() const noexcept { return static_cast<QLineEdit *>(control()); }
    QAbstractButton *suffix() const noexcept { return suffix_; }

private:
    QAbstractButton *suffix_ = nullptr;
};

} // namespace tavrin
