#pragma once

#include "app/widgets/select_field/rules/date_range_selection.h"

#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace tavrin {

// The calendar that picks a date range: days from 1 January 2024 to
// 1 January 2100, no text entry. The first tapped day is the start, the
// next the end; the picked range is marked and written above the
// calendar. Save closes it with the range (once both ends are set),
// Cancel or Escape without one.
class DateRangePickerDialog : public QDialog {
    Q_OBJECT

public:
    DateRangePickerDialog(const std::optional<DateRange> &initial, QWidget *parent);

    QCalendarWidget *calendar() const { return calendar_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *cancelButton() const { return cancel_; }
    const DateRangeSelection &selection() const { return selection_; }
    // Taps a day, as a click on it does.
    void tap(const QDate &day);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void applyTexts();
    void styleCalendar();
    // Marks the picked days and dims those of the months around, on the
    // page the calendar shows.
    void markShownPage();

    DateRangeSelection selection_;
    QLabel *heading_;
    QLabel *rangeText_;
    QCalendarWidget *calendar_;
    QPushButton *cancel_;
    QPushButton *save_;
    QList<QDate> formatted_;
};

} // namespace tavrin
