/*
 * Stacks the entries in a column without gaps, wrapping each in a bullet row that becomes its
 * parent.
 */
#include "app/widgets/lists/unordered_list_with_widget.h"

#include "app/widgets/lists/list_bullet.h"

#include <QVBoxLayout>

namespace tavrin {

UnorderedListWithWidget::UnorderedListWithWidget(QWidget *parent) : QWidget(parent), column_(new QVBoxLayout(this))
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

// Delegating first makes sure column_ exists before addEntry() uses it; rows then follow the order
// of the list.
UnorderedListWithWidget::UnorderedListWithWidget(const QList<QWidget *> &children, QWidget *parent)
    : UnorderedListWithWidget(parent)
{
    for (QWidget *child : children)
        addEntry(child);
}

void UnorderedListWithWidget::addEntry(QWidget *entry)
{
    column_->addWidget(ListBullet::row(entry, this));
}

} // namespace tavrin
