#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

namespace tavrin {

class VisualChipButton;
class VisualIconButton;

// The bar above the canvas: the add menu, selection, copy and delete, undo
// and redo, auto layout, zoom and fit.
class VisualCanvasToolbar : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(VisualNodeKind)> add;
        std::function<void()> autoLayout;
        std::function<void()> fit;
    };

    VisualCanvasToolbar(VisualStrategyEditorController &editor, Actions actions, QWidget *parent);
    void refresh();
    // The add menu while it is open (for tests).
    QMenu *addMenu() const noexcept { return menu_; }

private:
    void openAddMenu();

    VisualStrategyEditorController &editor_;
    Actions actions_;
    VisualChipButton *add_ = nullptr;
    VisualIconButton *select_ = nullptr;
    VisualIconButton *duplicate_ = nullptr;
    VisualIconButton *remove_ = nullptr;
    VisualIconButton *undo_ = nullptr;
    VisualIconButton *redo_ = nullptr;
    QLabel *scale_ = nullptr;
    QMenu *menu_ = nullptr;
};

} // namespace tavrin
