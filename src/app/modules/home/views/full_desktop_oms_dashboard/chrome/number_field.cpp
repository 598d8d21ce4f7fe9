/*
 * Joins a frameless line edit and two stepper buttons inside one painted border. The buttons
 * receive the caller's callbacks directly, and the field neither parses nor changes its text, so
 * the caller links steps to the text through field(). Font and text colour are reapplied on style
 * changes, while the border colour is read at paint time.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/number_field.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/stepper_button.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace tavrin {

NumberField::NumberField(std::function<void()> decrement, std::function<void()> increment, QWidget *parent)
    : QWidget(parent), field_(new QLineEdit(this)),
      minus_(new StepperButton(Icon::stepperMinus, std::move(decrement), this)),
      plus_(new StepperButton(Icon::stepperPlus, std::move(increment), this))
{
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    // Children paint over their parent, so a one pixel margin keeps them off the border drawn in
    // paintEvent.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    row->addWidget(field_, 1);
    row->addWidget(minus_);
    row->addWidget(plus_);
    field_->setFrame(false);
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field_->setTextMargins(8, 0, 4, 0);
    restyle();
}

void NumberField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(TradeDeskPalette::line(this), 1));
    painter.setBrush(Qt::NoBrush);
    // The half pixel inset centres the 1 px pen on whole pixels: at height 34 the edges run at 0.5
    // and 33.5, filling the first and last rows sharply.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void NumberField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        restyle();
    QWidget::changeEvent(event);
}

void NumberField::restyle()
{
    field_->setFont(chromeFont(12));
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                              .arg(TradeDeskPalette::text(this).name()));
    // The border belongs to this widget and not to the field, so it needs its own repaint to take
    // the new line colour.
    update();
}

} // namespace tavrin
