#pragma once

#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavrin {

class CompositionParameterCard;

// The strategy parameters: one card per parameter, kept by id so that
// fields keep their text, caret and focus across rebuilds and undo.
class CompositionParametersSection : public QWidget {
    Q_OBJECT

public:
    explicit CompositionParametersSection(QuantCompositionEditorController &editor, QWidget *parent = nullptr);

    void refresh();

private:
    QuantCompositionEditorController &controller_;
    QLabel *count_ = nullptr;
    QWidget *list_ = nullptr;
    QVBoxLayout *cards_ = nullptr;
    QWidget *empty_ = nullptr;
    QHash<QString, CompositionParameterCard *> byId_;
};

} // namespace tavrin
