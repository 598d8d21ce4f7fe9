/*
 * Holds two labelled fields in one box layout and turns its direction to suit the width. Each
 * resize, font change or style change leads to arrange, which asks fitsSideBySide and touches the
 * layout only when the answer differs from sideBySide_.
 */
#include "app/quant/presentation/workbench/quant_field_pair.h"

#include "app/quant/presentation/workbench/quant_workbench_field.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

namespace tavrin {

namespace {

// The width a field's label needs to read whole.
int labelWidthOf(const QuantWorkbenchField &field)
{
    const QLabel *label = field.labelView();
    // A field without a label needs no width and so never forces the stacked form.
    return label ? label->fontMetrics().horizontalAdvance(label->text()) + label->contentsMargins().left() +
                       label->contentsMargins().right() + 2
                 : 0;
}

} // namespace

QuantFieldPair::QuantFieldPair(QuantWorkbenchField *first, QuantWorkbenchField *second, int spacing, QWidget *parent)
    : QWidget(parent), first_(first), second_(second), spacing_(spacing)
{
    box_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    box_->setContentsMargins(0, 0, 0, 0);
    box_->setSpacing(spacing);
    box_->addWidget(first, 1);
    box_->addWidget(second, 1);
}

bool QuantFieldPair::fitsSideBySide(int width) const
{
    // With a width of 410 and a spacing of 10 each half is 200 px: a label needing 200 fits, one
    // needing 201 stacks the pair.
    const int half = (width - spacing_) / 2;
    return labelWidthOf(*first_) <= half && labelWidthOf(*second_) <= half;
}

void QuantFieldPair::arrange(int width)
{
    const bool side = fitsSideBySide(width);
    // sideBySide_ starts true, matching the direction set in the constructor, so a pair that fits
    // from the start is never rearranged.
    if (side == sideBySide_)
        return;
    sideBySide_ = side;
    box_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box_->setSpacing(side ? spacing_ : 8);
    updateGeometry();
}

void QuantFieldPair::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void QuantFieldPair::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Either change can alter the measured label widths while the pair keeps its size, so no
    // resize would bring the check about.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrange(width());
}

} // namespace tavrin
