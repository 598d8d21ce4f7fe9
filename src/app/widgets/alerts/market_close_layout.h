#pragma once

#include "app/widgets/alerts/alert_icon_look.h"
#include "app/widgets/alerts/alert_view.h"

#include <functional>

class QHBoxLayout;

namespace tavrin {

class AlertCloseBox;

// What the two layouts of the market-closed notice share: the notice as
// given and the close control, which exists only with a close action.
class MarketCloseLayout : public AlertView {
    Q_OBJECT

public:
    // None without a close action.
    AlertCloseBox *closeButton() const { return close_; }

protected:
    MarketCloseLayout(QString notice, QWidget *parent);

    const QString &notice() const { return notice_; }
    // Ends the row with the close control, `gap` after the content, when
    // there is an action.
    void addCloseBox(QHBoxLayout &row, int gap, AlertIconLook look, std::function<void()> onClose);

private:
    QString notice_;
    AlertCloseBox *close_ = nullptr;
};

} // namespace tavrin
