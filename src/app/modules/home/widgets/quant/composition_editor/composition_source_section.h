#pragma once

#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"

#include <QWidget>

class QPlainTextEdit;

namespace tavrin {

class CompositionMessageStrip;

// The JSON source of the composition: format, apply and discard, and the
// editor, whose text a rebuild never replaces while it has the focus.
class CompositionSourceSection : public QWidget {
    Q_OBJECT

public:
    explicit CompositionSourceSection(QuantCompositionEditorController &editor, QWidget *parent = nullptr);

    void refresh();
    QPlainTextEdit *editor() const noexcept { return edit_; }

private:
    QuantCompositionEditorController &controller_;
    QPlainTextEdit *edit_ = nullptr;
    CompositionMessageStrip *error_ = nullptr;
    bool setting_ = false;
};

} // namespace tavrin
