/*
 * Wraps a calendar and two buttons in a dialog that ends through accept() or reject(). The chosen
 * day stays in the calendar, so selectedDate() also answers after a cancel, and a caller has to
 * check the result first.
 */
#include "app/widgets/select_field/date_picker_dialog.h"

#include "app/utils/format/key_text.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

DatePickerDialog::DatePickerDialog(QDate initial, QDate first, QDate last, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("datePickerDialog"));
    // The dialog deletes itself once closed, so the day must be read while finished is handled,
    // not later.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(this);
    calendar_ = new QCalendarWidget(this);
    calendar_->setMinimumDate(first);
    calendar_->setMaximumDate(last);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // std::clamp requires that first is not after last.
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    column->addWidget(calendar_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new QPushButton(this);
    save_ = new QPushButton(this);
    save_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    column->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    // Activating a day, by double click or Enter, accepts at once without the save button.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    // Needs both buttons to exist; changeEvent() calls it again when the language changes.
    applyTexts();
}

QDate DatePickerDialog::selectedDate() const
{
    return calendar_->selectedDate();
}

void DatePickerDialog::applyTexts()
{
    setWindowTitle(keyText(QStringLiteral("DateForm_pickRange")));
    cancel_->setText(keyText(QStringLiteral("DateForm_cancel")));
    save_->setText(keyText(QStringLiteral("DateForm_save")));
}

void DatePickerDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

} // namespace tavrin
