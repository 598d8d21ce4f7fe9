#pragma once

#include "app/widgets/desktop_dialog/box_overlay.h"

namespace tavrin {

class TradeFormPage;

// The desktop dialog of the order form over its window: the form at most
// 1100 by 720, kept 28 from the window's sides and 22 from its top and
// bottom, over a barrier of black at 42 %; a tap on the barrier or Escape
// leaves the form without an order.
class TradeFormDialogOverlay : public BoxOverlay {
    Q_OBJECT

public:
    static constexpr int maxWidth = 1100;
    static constexpr int maxHeight = 720;
    static constexpr int sideInset = 28;
    static constexpr int verticalInset = 22;
    static constexpr double barrierOpacity = 0.42;

    TradeFormDialogOverlay(QWidget *context, TradeFormPage *form);

    TradeFormPage *form() const;
    // The open form dialog of the window, or null.
    static TradeFormDialogOverlay *topOf(const QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tavrin
