#include "app/modules/settings/personal/views/personal_panels.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace tavrin {

PersonalPanels::PersonalPanels(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent), first_(first), second_(second), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(gap);
    grid_->addWidget(first_, 0, 0, Qt::AlignTop);
    grid_->addWidget(second_, 1, 0, Qt::AlignTop);
}

void PersonalPanels::arrangeFor(int width)
{
    const bool sideBySide = width >= sideBySideMinWidth;
    if (sideBySide == sideBySide_)
        return;
    sideBySide_ = sideBySide;
    grid_->removeWidget(second_);
    grid_->addWidget(second_, sideBySide ? 0 : 1, sideBySide ? 1 : 0, Qt::AlignTop);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, sideBySide ? 1 : 0);
}

void PersonalPanels::followWidthOf(QWidget *area)
{
    area_ = area;
    area->installEventFilter(this);
    arrangeFor(area->width());
}

bool PersonalPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == area_ && event->type() == QEvent::Resize)
        arrangeFor(static_cast<QResizeEvent *>(event)->size().width());
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
