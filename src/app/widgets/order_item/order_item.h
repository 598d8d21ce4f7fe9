#pragma once

#include <QRgb>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {

// A label-value pair of an order's or a position's details. The label is
// already translated; the value is shown as plain text.
struct OrderItem {
    QString value;
    QString label;
    std::optional<QRgb> valueColor;
    // Builds the view that a row shows in place of the value text.
    std::function<QWidget *()> valueView;
};

} // namespace tavrin
