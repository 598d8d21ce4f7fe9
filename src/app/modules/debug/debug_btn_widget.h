#pragma once

#include "app/modules/debug/controllers/debug_tap_counter.h"

#include <QWidget>

#include <QCoroTask>

namespace tavrin {

// The hidden way into the debug console around any child view (a logo, a
// page title): five taps, each within 2 s of the previous one, ask the
// debug service to unlock (the password dialog unless unlocked already)
// and then open the console page. No splash, no highlight: the child
// looks as it would alone. A new wrapper starts counting from 0.
class DebugBtnWidget : public QWidget {
    Q_OBJECT

public:
    // Takes the child as its own.
    explicit DebugBtnWidget(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }
    int tapCount() const { return taps_.count(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> openConsole();

    QWidget *child_;
    DebugTapCounter taps_;
    bool pressed_ = false;
    // A password dialog is open: more taps do not ask again.
    bool opening_ = false;
};

} // namespace tavrin
