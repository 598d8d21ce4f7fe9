/*
 * Turns grid cells into days of the month shown and steps between months, with the month always
 * held as its first day so that its weekday gives the leading blanks.
 */
#include "app/quant/presentation/controllers/import_calendar_model.h"

namespace tavrin {

ImportCalendarModel::ImportCalendarModel(QDate initial, QDate today)
    : initial_(initial), today_(today), month_(initial.year(), initial.month(), 1)
{
}

int ImportCalendarModel::dayAt(int row, int column) const
{
    // In a month that starts on a Wednesday there are 2 blanks: row 0, column 2 gives 1, and row
    // 1, column 0 gives 7 + 0 - 2 + 1 = 6.
    const int day = 7 * row + column - leadingBlanks() + 1;
    return day < 1 || day > daysInMonth() ? 0 : day;
}

void ImportCalendarModel::show(int year, int month)
{
    // Rolls over a single year: month 13 of 2025 becomes January 2026.
    if (month < 1) {
        year -= 1;
        month = 12;
    } else if (month > 12) {
        year += 1;
        month = 1;
    }
    month_ = QDate(year, month, 1);
}

QStringList ImportCalendarModel::yearOptions() const
{
    QStringList years;
    for (int year = firstYear; year <= today_.year(); ++year)
        years.append(QString::number(year));
    return years;
}

QStringList ImportCalendarModel::monthOptions()
{
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(QString::number(month));
    return months;
}

} // namespace tavrin
