#pragma once

#include "app/widgets/order_item/order_item.h"

#include <QWidget>

class QLabel;

namespace tavrin {

// One label-value pair as a row: the label at the start, the value (or the
// item's own value view) at the end.
class OrderItemRowWidget : public QWidget {
    Q_OBJECT

public:
    explicit OrderItemRowWidget(const OrderItem &item, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    QLabel *label_;
    QLabel *value_ = nullptr;
};

} // namespace tavrin
