#pragma once

#include "app/widgets/desktop_dialog/dialog_overlay_core.h"

#include <QDialog>
#include <QPixmap>

namespace tavrin {

class FullDesktopDialogFrame;

// A modal desktop dialog shown inside its window: a frameless dialog that
// covers the whole window with the dimming dialog barrier and holds
// the frame centred with 24 px free on every side. It never runs an event
// loop of its own: `open` shows it and returns, and `result` completes
// when it ends. A confirm ends it with true (the caller keeps the value),
// every other way out (close, cancel, a tap on the barrier, Escape, the
// window going away) with false. It deletes itself after it ends.
class FullDesktopDialogRoute : public QDialog {
    Q_OBJECT

public:
    static constexpr QRgb barrierColor = DialogOverlayCore::barrierColor;
    static constexpr int inset = 24;

    // Covers the top-level window of the context.
    FullDesktopDialogRoute(QWidget *context, FullDesktopDialogFrame *frame);
    ~FullDesktopDialogRoute() override;

    FullDesktopDialogFrame *frame() const { return frame_; }
    // Completes with true on confirm, false otherwise.
    RouteResult result() const { return core_->result(); }

    // The open dialog of the window, or null.
    static FullDesktopDialogRoute *topOf(const QWidget *window);

    // Shows the route over its window.
    void present();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void end(bool confirmed);

    FullDesktopDialogFrame *frame_;
    DialogOverlayCore *core_;
    // The frame's shadow, drawn once per frame size: the views under the
    // barrier may repaint every display frame, and each of their repaints
    // paints the barrier and the shadow over them again.
    QPixmap shadow_;
    QSize shadowFor_;
};

} // namespace tavrin
