#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"

#include <QWidget>

#include <memory>

class QStackedWidget;
class QLabel;

namespace tavrin {

class FinancialText;
class VisualCanvasToolbar;
class VisualChipButton;
class VisualStrategyCanvas;
class VisualStrategyCodeView;
class VisualStrategyConsole;
class VisualStrategyLibrary;
class VisualStrategyProperties;

// The visual strategy editor of a draft's legacy node graph: the header,
// the node library, the canvas (or the code view) with its toolbar, the
// console and the properties panel. It holds view state only; every graph
// change is one of the draft's operations. Its views are updated in place,
// at most once per turn of the event loop, whatever notified.
class QuantVisualStrategyEditor : public QWidget {
    Q_OBJECT

public:
    QuantVisualStrategyEditor(VisualStrategyDocument &document, VisualStrategyEditorController::SaveCallback onSave,
                              QWidget *parent = nullptr);
    ~QuantVisualStrategyEditor() override;

    VisualStrategyEditorController &controller() noexcept { return *controller_; }
    VisualStrategyCanvas *canvas() const noexcept { return canvas_; }
    VisualCanvasToolbar *toolbar() const noexcept { return toolbar_; }
    // Brings every view up to date now.
    void refresh();

    QCoro::Task<void> rename();
    QCoro::Task<void> help();

protected:
    void changeEvent(QEvent *event) override;

private:
    void build();
    QWidget *buildHeader(QWidget *parent);
    void schedule();
    void add(VisualNodeKind kind);
    void fitLater();
    void refreshHeader();
    QCoro::Task<void> showSaveFailure();

    std::unique_ptr<VisualStrategyEditorController> controller_;
    Subscription subscription_;
    bool scheduled_ = false;
    bool draftChanged_ = true;
    QMetaObject::Connection documentChanged_;

    QWidget *content_ = nullptr;
    VisualStrategyLibrary *library_ = nullptr;
    VisualStrategyProperties *properties_ = nullptr;
    VisualStrategyConsole *console_ = nullptr;
    VisualCanvasToolbar *toolbar_ = nullptr;
    QStackedWidget *stage_ = nullptr;
    VisualStrategyCanvas *canvas_ = nullptr;
    VisualStrategyCodeView *code_ = nullptr;
    QLabel *name_ = nullptr;
    QLabel *statusIcon_ = nullptr;
    QLabel *status_ = nullptr;
    VisualChipButton *codeToggle_ = nullptr;
    VisualChipButton *save_ = nullptr;
    std::optional<bool> shownSaved_;
};

} // namespace tavrin
