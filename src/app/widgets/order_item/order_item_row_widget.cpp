/*
 * Puts a label at the start of a row and, at its end, either the item's own view or a value text.
 * The constructor makes that choice once and records it in value_, which stays null when a view is
 * used. applyTheme() reads value_ to know whether there is a value text to style, both at
 * construction and after a style change.
 */
#include "app/widgets/order_item/order_item_row_widget.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/order_item/order_item_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace tavrin {

OrderItemRowWidget::OrderItemRowWidget(const OrderItem &item, QWidget *parent)
    : QWidget(parent), label_(orderItemText(item.label, this))
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const int side = static_cast<int>(std::lround(screen.scaledWidth(8)));
    const int edge = static_cast<int>(std::lround(screen.scaledHeight(2)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(side, edge, side, edge);
    // orderItemText() turns wrapping on; the label is kept on one line, and a long value wraps
    // instead.
    label_->setWordWrap(false);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    // A missing builder and a builder that returns null both fall back to the value text.
    QWidget *view = item.valueView ? item.valueView() : nullptr;
    if (view) {
        // The row becomes the view's parent and so its owner.
        view->setParent(this);
        row->addStretch(1);
        row->addWidget(view, 0, Qt::AlignVCenter);
    } else {
        value_ = orderItemText(item.value, this);
        value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The stretch gives the value all the width the label leaves, and its right alignment
        // carries the text to the end.
        row->addWidget(value_, 1, Qt::AlignVCenter);
    }
    applyTheme();
}

void OrderItemRowWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void OrderItemRowWidget::applyTheme()
{
    TextStyle label = TextSchemeExtension::labelSmallTextStyle(this);
    label.color = orderItemLabelGrey;
    applyTextStyle(*label_, label);
    if (value_) {
        TextStyle value = TextSchemeExtension::bodyMediumTextStyle(this);
        value.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
        value.fontWeight = 600;
        applyTextStyle(*value_, value);
    }
}

} // namespace tavrin
