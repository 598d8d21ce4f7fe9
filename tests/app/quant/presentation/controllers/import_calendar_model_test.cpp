#include "app/quant/presentation/controllers/import_calendar_model.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The grid as rows of day numbers, 0 for an empty cell.
QList<QList<int>> grid(const ImportCalendarModel &model)
{
    QList<QList<int>> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QList<int> row;
        for (int c = 0; c < 7; ++c)
            row.append(model.dayAt(r, c));
        rows.append(row);
    }
    return rows;
}

const QDate today(2026, 3, 18);

TEST(ImportCalendarModelTest, GridsStartOnMonday)
{
    const struct {
        QDate shown;
        int blanks;
        int rows;
        int days;
    } cases[] = {
        {QDate(2021, 2, 10), 0, 4, 28}, // February 2021 starts on a Monday and fills four rows
        {QDate(2026, 2, 1), 6, 5, 28},  // starts on a Sunday
        {QDate(2024, 2, 1), 3, 5, 29},  // leap year, a Thursday
        {QDate(2026, 3, 1), 6, 6, 31},  // a Sunday and 31 days: six rows
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.shown.toString(Qt::ISODate).toStdString());
        const ImportCalendarModel model(row.shown, today);
        EXPECT_EQ(model.leadingBlanks(), row.blanks);
        EXPECT_EQ(model.rowCount(), row.rows);
        EXPECT_EQ(model.daysInMonth(), row.days);
    }
    const ImportCalendarModel february(QDate(2021, 2, 10), today);
    EXPECT_EQ(grid(february).first(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(grid(february).last(), (QList<int>{22, 23, 24, 25, 26, 27, 28}));
    const ImportCalendarModel sunday(QDate(2026, 2, 1), today);
    EXPECT_EQ(grid(sunday).first(), (QList<int>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(grid(sunday).last(), (QList<int>{23, 24, 25, 26, 27, 28, 0}));
}

TEST(ImportCalendarModelTest, NoDayAfterTodayAndTheLimitsOfTheChevrons)
{
    ImportCalendarModel model(QDate(2026, 3, 5), today);
    EXPECT_TRUE(model.isEnabled(18));
    EXPECT_FALSE(model.isEnabled(19));
    EXPECT_TRUE(model.isSelected(5));
    EXPECT_FALSE(model.canGoForward());
    EXPECT_TRUE(model.canGoBack());
    // Through the month picker to a later month of this year: all disabled.
    model.show(2026, 5);
    EXPECT_FALSE(model.isEnabled(1));
    EXPECT_FALSE(model.canGoForward());
    // The initial day is marked only in its own month.
    EXPECT_FALSE(model.isSelected(5));
    model.show(1990, 1);
    EXPECT_FALSE(model.canGoBack());
    EXPECT_TRUE(model.canGoForward());
    model.move(1);
    EXPECT_EQ(model.month(), QDate(1990, 2, 1));
    EXPECT_TRUE(model.canGoBack());
    EXPECT_EQ(model.yearOptions().first(), QStringLiteral("1990"));
    EXPECT_EQ(model.yearOptions().last(), QStringLiteral("2026"));
    EXPECT_EQ(ImportCalendarModel::monthOptions().size(), 12);
}

TEST(ImportCalendarModelTest, MonthsRollOverTheYear)
{
    ImportCalendarModel model(QDate(2025, 12, 31), today);
    model.move(1);
    EXPECT_EQ(model.month(), QDate(2026, 1, 1));
    model.move(-1);
    EXPECT_EQ(model.month(), QDate(2025, 12, 1));
    model.show(2025, 0);
    EXPECT_EQ(model.month(), QDate(2024, 12, 1));
    model.show(2024, 13);
    EXPECT_EQ(model.month(), QDate(2025, 1, 1));
    EXPECT_EQ(model.dateOf(31), QDate(2025, 1, 31));
}

} // namespace
} // namespace tavrin
