#pragma once

#include "app/widgets/desktop_dialog/dialog_overlay_core.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

// Holds a dialog box of its own make over its window behind the barrier,
// centred at the size `sizing` gives for the window's size (the box's size
// hint without one). A press outside the box or Escape ends it, as does
// `end`; it then deletes itself (and the box) and `result` completes with
// the value the options name. It never runs an event loop of its own.
class BoxOverlay : public QWidget {
    Q_OBJECT

public:
    using Sizing = std::function<QSize(const QSize &window)>;
    struct Options {
        // Free space kept on every side; without it the box may take the
        // whole window.
        std::optional<int> inset = std::nullopt;
        // What `result` completes with, whichever way the overlay ends.
        QVariant endValue = {};
        // The box stands on the window's bottom edge at the full width
        // (a bottom sheet) instead of in the middle.
        bool atBottom = false;
    };

    BoxOverlay(QWidget *context, QWidget *box, Sizing sizing, Options options);
    ~BoxOverlay() override;

    QWidget *box() const { return box_; }
    RouteResult result() const { return core_->result(); }
    void present();
    void end();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *box_;
    Sizing sizing_;
    Options options_;
    DialogOverlayCore *core_;
};

} // namespace tavrin
