#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace tavrin {

class CompositionFunctionDialogs;
class CompositionMessageStrip;
class CompositionOptimizationSection;
class CompositionParametersSection;
class CompositionResearchSection;
class CompositionSourceSection;
class CompositionVisualSection;
class FullDesktopPanelContent;

// The composition editor of one strategy draft: the section of the stage
// its host selects, framed by the project actions (a tool bar, or the
// header of a docked panel when a panel title is given), the message strip
// and, while source edits are pending, a notice that blocks the section.
// A draft without composition shows the empty state that creates one.
// Views update in place, at most once per turn of the event loop.
class QuantStrategyCompositionEditor : public QWidget, public CompositionEditorPrompts {
    Q_OBJECT

public:
    using Options = QuantCompositionEditorController::Options;

    explicit QuantStrategyCompositionEditor(Options options, QWidget *parent = nullptr);
    ~QuantStrategyCompositionEditor() override;

    QuantCompositionEditorController &controller() noexcept { return *controller_; }
    CompositionCanvasController &canvas() noexcept { return *canvas_; }
    CompositionVisualSection *visualSection() const noexcept { return visual_; }
    CompositionSourceSection *sourceSection() const noexcept { return source_; }
    CompositionResearchSection *researchSection() const noexcept { return research_; }
    CompositionOptimizationSection *optimizationSection() const noexcept { return optimization_; }
    // Brings every view up to date now (the scheduled update otherwise).
    void refresh();

    QCoro::Task<void> showSummary();
    QCoro::Task<void> showFunctions();
    // The data sources dialog and the strategy settings dialog; their
    // bodies follow the composition while they are open.
    QCoro::Task<void> showDataSources();
    QCoro::Task<void> showContextSettings();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<bool> confirm(Question question) override;
    QCoro::Task<std::optional<QString>> choose(QList<MenuItem> items, QPointF globalPosition, int itemHeight) override;

    void schedule();
    void rebuild();
    // Whether the language or the scheme changed since the views were built.
    bool lookIsStale() const;
    QWidget *buildActions(QWidget *parent, bool inTitleBar);
    QWidget *buildEmptyState(QWidget *parent);
    QWidget *buildSection(QWidget *parent);

    std::unique_ptr<QuantCompositionEditorController> controller_;
    std::unique_ptr<CompositionCanvasController> canvas_;
    std::unique_ptr<CompositionFunctionDialogs> dialogs_;
    Subscription subscription_;
    bool scheduled_ = false;
    const StrategyComposition *builtFor_ = nullptr;
    bool built_ = false;
    // The language and scheme the views were built in: their texts and
    // colours are set once, when they are made.
    QString builtLanguage_;
    bool builtDark_ = false;
    bool legacyShown_ = false;

    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    FullDesktopPanelContent *panel_ = nullptr;
    QLabel *savedState_ = nullptr;
    QAbstractButton *save_ = nullptr;
    CompositionMessageStrip *message_ = nullptr;
    CompositionMessageStrip *notice_ = nullptr;
    QWidget *section_ = nullptr;
    CompositionVisualSection *visual_ = nullptr;
    CompositionSourceSection *source_ = nullptr;
    CompositionParametersSection *parameters_ = nullptr;
    CompositionResearchSection *research_ = nullptr;
    CompositionOptimizationSection *optimization_ = nullptr;
};

} // namespace tavrin
