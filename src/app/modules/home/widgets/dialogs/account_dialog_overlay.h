#pragma once

#include "app/widgets/desktop_dialog/box_overlay.h"

namespace tavrin {

// Holds the account dialog's box over its window behind the barrier,
// centred and 24 px from every edge at the least; `result` completes with
// false however it ends.
class AccountDialogOverlay : public BoxOverlay {
    Q_OBJECT

public:
    static constexpr int inset = 24;

    // Takes the box over; `boxSize` gives its size for a window size.
    AccountDialogOverlay(QWidget *context, QWidget *box, Sizing boxSize);

    // The open overlay of the window, or null.
    static AccountDialogOverlay *topOf(const QWidget *window);
};

} // namespace tavrin
