/*
 * Pairs a check box with a label and passes clicks to a callback without changing the stored value
 * itself. A click only reports the value asked for; the owner accepts it by calling setValue,
 * which updates both value_ and the box. Palette colours are written into the box's style sheet,
 * so they are rebuilt on each style change.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/compact_checkbox.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace tavrin {

CompactCheckbox::CompactCheckbox(QString label, bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)), box_(new QCheckBox(this)),
      label_(new ChromeLabel(std::move(label), 10.5, &TradeDeskPalette::muted, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(box_);
    row->addWidget(label_, 1);
    box_->setChecked(value_);
    setCursor(Qt::PointingHandCursor);
    // clicked comes from user action and not from setChecked, so values set by the owner are not
    // reported back.
    connect(box_, &QCheckBox::clicked, this, [this](bool checked) {
        // The box shows the owner's value until the owner sets a new one.
        const QSignalBlocker blocker(box_);
        // Qt has already flipped the box by now. With value_ false, a click arrives as checked
        // true, the box returns to unchecked, and onChanged_ receives true.
        box_->setChecked(value_);
        if (onChanged_)
            onChanged_(checked);
    });
    restyle();
}

void CompactCheckbox::setValue(bool value)
{
    value_ = value;
    // Keeps listeners attached through box() from taking the owner's update for a toggle.
    const QSignalBlocker blocker(box_);
    box_->setChecked(value);
}

void CompactCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the row cancels the click. A left click the box handles is accepted there
    // and does not reach the row, so it is reported once.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_)
        onChanged_(!value_);
    QWidget::mouseReleaseEvent(event);
}

void CompactCheckbox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        restyle();
    QWidget::changeEvent(event);
}

void CompactCheckbox::restyle()
{
    const QString accent = TradeDeskPalette::accent(this).name();
    const QString line = TradeDeskPalette::muted(this).name();
    // Set on the box and not on this widget: the resulting StyleChange goes to the child, so
    // changeEvent does not call restyle again in a loop.
    box_->setStyleSheet(QStringLiteral("QCheckBox { spacing: 0; padding: 0; }"
                                       "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid %1;"
                                       " border-radius: 2px; background: transparent; }"
                                       "QCheckBox::indicator:checked { background: %2; border-color: %2; }")
                            .arg(line, accent));
}

} // namespace tavrin
