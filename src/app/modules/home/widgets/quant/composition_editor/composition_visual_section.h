#pragma once

#include "app/modules/home/widgets/quant/controllers/composition_canvas_controller.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class CompositionCanvasView;
class CompositionLibraryPanel;
class CompositionPropertyPanel;

// The visual section: the node library, the canvas column with its
// section and edit bars, the canvas, the status bar with the wire actions
// and the diagnostics, and the properties panel of the selection. It is at least 1040 by 540 and scrolls when the
// space is smaller.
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
    // The space the section is given (before the 1040 by 540 minimum).
    QSize available() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitOnce();

    CompositionCanvasController &canvas_;
    Actions actions_;
    QScrollArea *scroll_ = nullptr;
    CompositionLibraryPanel *library_ = nullptr;
    CompositionCanvasView *canvasView_ = nullptr;
    CompositionPropertyPanel *properties_ = nullptr;
    QAbstractButton *undo_ = nullptr;
    QAbstractButton *redo_ = nullptr;
    QAbstractButton *duplicate_ = nullptr;
    QAbstractButton *remove_ = nullptr;
    QLabel *counts_ = nullptr;
    QLabel *status_ = nullptr;
    QAbstractButton *reroute_ = nullptr;
    QAbstractButton *unlink_ = nullptr;
    QAbstractButton *cancel_ = nullptr;
    QWidget *diagnostics_ = nullptr;
    QVBoxLayout *diagnosticLines_ = nullptr;
    QStringList shownDiagnostics_;
    bool diagnosticsShown_ = false;
};

} // namespace tavrin
