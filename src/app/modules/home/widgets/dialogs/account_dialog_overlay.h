#pragma once

#include "app/modules/home/widgets/dialog/dialog_overlay_core.h"

#include <QWidget>

#include <functional>

namespace tavrin {

// Holds a dialog box of its own make over its window: a child of the
// window that covers it with the desktop dialog barrier and keeps the box
// centred, 24 px from every edge at the least. A press outside the box or
// Escape ends it, as does `close`; it then deletes itself, and `result`
// completes. It never runs an event loop of its own.
class AccountDialogOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 24;

    // Takes the box over; `boxSize` gives its size for a window size.
    AccountDialogOverlay(QWidget *context, QWidget *box, std::function<QSize(QSize)> boxSize);
    ~AccountDialogOverlay() override;

    QWidget *box() const { return box_; }
    RouteResult result() const { return core_->result(); }

    // The open overlay of the window, or null.
    static AccountDialogOverlay *topOf(const QWidget *window);

    void present();
    void end();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *box_;
    std::function<QSize(QSize)> boxSize_;
    DialogOverlayCore *core_;
};

} // namespace tavrin
