#pragma once

#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QCoroTask>

#include <functional>

namespace tavrin {

// A desktop dialog route whose barrier and Escape key close it only while
// the caller allows: the CSV form stays open on a barrier tap, and while it
// imports nothing closes it.
class QuantModalRoute : public FullDesktopDialogRoute {
    Q_OBJECT

public:
    struct Rules {
        bool barrierCloses = true;
        // Asked on Escape and on a barrier tap; none means always.
        std::function<bool()> mayClose = {};
    };

    QuantModalRoute(QWidget *context, FullDesktopDialogFrame *frame, Rules rules);

    // Shows the frame over the context's window and completes when the route
    // ends (the frame's confirmed() or dismissed(), or an allowed close).
    static QCoro::Task<void> show(QWidget *context, FullDesktopDialogFrame *frame, Rules rules);

public slots:
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Rules rules_;
};

} // namespace tavrin
