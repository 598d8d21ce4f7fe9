#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace tavrin {

// The calendar that picks one day between two dates, no text entry. The
// initial day is clamped into the range. Save closes it with the day shown
// selected, Cancel or Escape without one.
class DatePickerDialog : public QDialog {
    Q_OBJECT

public:
    DatePickerDialog(QDate initial, QDate first, QDate last, QWidget *parent);

    QCalendarWidget *calendar() const { return calendar_; }
    QPushButton *saveButton() const { return save_; }
    QDate selectedDate() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTexts();

    QCalendarWidget *calendar_;
    QPushButton *cancel_;
    QPushButton *save_;
};

} // namespace tavrin
