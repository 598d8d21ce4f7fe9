/*
 * Makes the text labels shared by the order item widgets; the parent owns each label.
 */
#include "app/widgets/order_item/order_item_text.h"

#include <QLabel>

namespace tavrin {

QLabel *orderItemText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel's default format would render a value that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace tavrin
