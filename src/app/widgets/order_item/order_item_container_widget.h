#pragma once

#include "app/widgets/order_item/order_item.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tavrin {

// Two label-value pairs side by side, each in a filled rounded box of half
// the width; without a second pair its half stays empty.
class OrderItemContainerWidget : public QWidget {
    Q_OBJECT

public:
    explicit OrderItemContainerWidget(OrderItem first, std::optional<OrderItem> second = std::nullopt,
                                      QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Box {
        QWidget *frame = nullptr;
        QLabel *label = nullptr;
        QLabel *value = nullptr;
        std::optional<QRgb> valueColor;
    };

    Box buildContainer(const OrderItem &item);
    void applyTheme();

    QList<Box> boxes_;
};

} // namespace tavrin
