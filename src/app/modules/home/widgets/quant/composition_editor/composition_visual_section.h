#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class CompositionCanvasView;
class CompositionLibraryPanel;
class CompositionPropertyPanel;
class QuantStrategyConditionBuilder;

// The visual section: the node library, the canvas column with its
// section and edit bars, the canvas, the status bar with the wire actions
// and the diagnostics, and the properties panel of the selection. It is at
// least 820 by 540 and scrolls when the space is smaller; where the canvas
// column is too narrow for the bars' labels, their buttons show icons only.
class CompositionVisualSection : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> showFunctions;
        std::function<void()> showSummary;
        std::function<void()> showDataSources;
        std::function<void()> showContextSettings;
    };

    CompositionVisualSection(CompositionCanvasController &canvas, Actions actions, QWidget *parent = nullptr);

    void refresh();
    CompositionCanvasView *canvasView() const noexcept { return canvasView_; }
    CompositionLibraryPanel *library() const noexcept { return library_; }
    CompositionPropertyPanel *properties() const noexcept { return properties_; }
    // The rule view shown instead of the canvas ("条件规则"), or none.
    QuantStrategyConditionBuilder *ruleView() const noexcept { return rules_; }
    void showRules(bool on);
    // The space the section is given (before the minimum below).
    QSize available() const;
    // The smallest box: the library, the property panel and a canvas
    // column that still holds its bars with icon buttons.
    static constexpr int minimumWidth = 820;
    static constexpr int minimumHeight = 540;
    bool compactBars() const noexcept { return compactBars_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitOnce();
    void fitBars();
    // The diagnostics box's lines. A line that stays keeps its label: an
    // edit and its undo add or drop a line or two, and making, polishing
    // and measuring every line's label anew was a large part of their frame.
    void showDiagnostics(const QStringList &lines);

    CompositionCanvasController &canvas_;
    Actions actions_;
    QScrollArea *scroll_ = nullptr;
    CompositionLibraryPanel *library_ = nullptr;
    CompositionCanvasView *canvasView_ = nullptr;
    CompositionPropertyPanel *properties_ = nullptr;
    QuantStrategyConditionBuilder *rules_ = nullptr;
    QVBoxLayout *canvasColumn_ = nullptr;
    QAbstractButton *canvasButton_ = nullptr;
    QAbstractButton *rulesButton_ = nullptr;
    QAbstractButton *undo_ = nullptr;
    QAbstractButton *redo_ = nullptr;
    QAbstractButton *duplicate_ = nullptr;
    QAbstractButton *remove_ = nullptr;
    QLabel *counts_ = nullptr;
    QLabel *status_ = nullptr;
    QAbstractButton *reroute_ = nullptr;
    QAbstractButton *unlink_ = nullptr;
    QAbstractButton *cancel_ = nullptr;
    QWidget *sectionBar_ = nullptr;
    QWidget *editBar_ = nullptr;
    QList<QToolButton *> labelled_;
    bool compactBars_ = false;
    int fullBars_ = 0;
    QWidget *diagnostics_ = nullptr;
    QVBoxLayout *diagnosticLines_ = nullptr;
    QStringList shownDiagnostics_;
    bool diagnosticsShown_ = false;
    struct DiagnosticLine {
        QString text;
        QLabel *label = nullptr;
    };
    QList<DiagnosticLine> diagnosticLabels_;
};

} // namespace tavrin
