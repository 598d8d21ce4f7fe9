#pragma once

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace tavrin {

// The node library: the function library and data source buttons, the
// trading-action presets, the user functions and the catalogue by
// category, filtered by one search box. Rows add nodes through `act`.
class CompositionLibraryPanel : public CompositionFramedBox {
    Q_OBJECT

public:
    CompositionLibraryPanel(QuantCompositionEditorController &editor, std::function<void()> showFunctions,
                            QWidget *parent = nullptr);

    void refresh();
    QLineEdit *search() const noexcept { return search_; }

private:
    void rebuild();

    QuantCompositionEditorController &controller_;
    std::function<void()> showFunctions_;
    QLineEdit *search_ = nullptr;
    QWidget *rows_ = nullptr;
    QVBoxLayout *rowLayout_ = nullptr;
    QString shownKey_;
};

} // namespace tavrin
