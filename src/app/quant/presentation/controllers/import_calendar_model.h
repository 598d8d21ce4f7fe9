#pragma once

#include <QDate>
#include <QStringList>

namespace tavrin {

// The month grid of the import calendar, in UTC days: Monday first, no day
// after today, years from 1990 to the current one. Today is fixed when the
// model is made, so it does not move while the calendar is open.
class ImportCalendarModel {
public:
    static constexpr int firstYear = 1990;

    ImportCalendarModel(QDate initial, QDate today);

    QDate initial() const { return initial_; }
    QDate today() const { return today_; }
    // The first day of the month shown.
    QDate month() const { return month_; }

    int daysInMonth() const { return month_.daysInMonth(); }
    // Empty cells before the first day: its weekday (Monday 1) minus 1.
    int leadingBlanks() const { return month_.dayOfWeek() - 1; }
    int rowCount() const { return (leadingBlanks() + daysInMonth() + 6) / 7; }
    // The day number of a cell, or 0 for an empty one.
    int dayAt(int row, int column) const;
    QDate dateOf(int day) const { return QDate(month_.year(), month_.month(), day); }
    bool isEnabled(int day) const { return dateOf(day) <= today_; }
    bool isSelected(int day) const { return dateOf(day) == initial_; }

    bool canGoBack() const { return month_.year() > firstYear || month_.month() > 1; }
    bool canGoForward() const
    {
        return month_.year() < today_.year() || month_.month() < today_.month();
    }
    // Shows the next (+1) or the previous (-1) month.
    void move(int delta) { show(month_.year(), month_.month() + delta); }
    // Shows the month; month 0 and 13 roll into the year before or after.
    void show(int year, int month);

    // "1990" up to the current year, ascending.
    QStringList yearOptions() const;
    static QStringList monthOptions();

private:
    QDate initial_;
    QDate today_;
    QDate month_;
};

} // namespace tavrin
