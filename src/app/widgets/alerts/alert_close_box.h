#pragma once

#include "app/widgets/alerts/alert_icon_look.h"
#include "app/widgets/alerts/close_icon_button.h"

#include <functional>

namespace tavrin {

// The close control of the market-closed notices: the alert close button
// at the notice's own size, its cross in the outline colour inside a
// rounded box that lights up under the pointer; pressing it runs the
// action.
class AlertCloseBox : public CloseIconButton {
    Q_OBJECT

public:
    using Look = AlertIconLook;

    AlertCloseBox(Look look, std::function<void()> action, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(look_.side, look_.side); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
};

} // namespace tavrin
