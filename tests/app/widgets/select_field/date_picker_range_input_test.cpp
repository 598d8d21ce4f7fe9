/*
 * Drives the range input with mouse and key events through the picker dialog it opens, then
 * compares the field texts with the ranges handed to the callback. The fixture collects every
 * report in a list, so a test sees both what is shown and how often the owner was told. A test
 * calls open() first, since tapField() and the checks use the input created there. Days are then
 * picked by clicking cells of the dialog's calendar.
 */
#include "app/widgets/select_field/date_picker_range_input.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/select_field/date_range_picker_dialog.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace tavrin {
namespace {

// Clicks a day's cell in the calendar's grid, as the user does.
void clickDay(QCalendarWidget *calendar, const QDate &day)
{
    // The grid is searched by day number alone, so the page of the wanted month has to be set
    // before the search.
    calendar->setCurrentPage(day.year(), day.month());
    auto *view = calendar->findChild<QTableView *>();
    // A fatal assertion returns from this helper only; the test that called it carries on.
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel *model = view->model();
    // The grid starts with the end of the month before: count from this
    // month's first "1".
    bool inMonth = false;
    // Row 0 holds the weekday names while the calendar shows its header, so the days are looked
    // for from row 1.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            const int shown = cell.data().toInt();
            // With weeks starting on Monday, the page for March 2024 begins 26, 27, 28, 29, 1:
            // without this flag a search for 26 would stop at the February cell.
            inMonth = inMonth || shown == 1;
            if (inMonth && shown == day.day()) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
                return;
            }
        }
    }
    FAIL() << "no cell for " << day.toString(Qt::ISODate).toStdString();
}

class DatePickerRangeInputTest : public ::testing::Test {
protected:
    void open(const std::optional<DateRange> &initial)
    {
        input = std::make_unique<DatePickerRangeInput>(
            initial, [this](const std::optional<DateRange> &range) { reported.append(range); });
        input->resize(360, input->sizeHint().height());
        input->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(input.get()));
    }

    DateRangePickerDialog *tapField(QLineEdit *field)
    {
        // The click is delivered before mouseClick returns, so the dialog it opened can be read at
        // once.
        QTest::mouseClick(field, Qt::LeftButton);
        return input->picker();
    }

    QList<std::optional<DateRange>> reported;
    // Declared after the list and therefore destroyed before it: the input's callback writes to
    // that list.
    std::unique_ptr<DatePickerRangeInput> input;
};

TEST_F(DatePickerRangeInputTest, SavedPickIsShownAndReportedCancelKeepsItClearEmptiesIt)
{
    open(std::nullopt);
    for (QLineEdit *field : {input->startField(), input->endField()}) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->placeholderText(), keyText(QStringLiteral("DateForm_dmy")));
        EXPECT_TRUE(field->isReadOnly());
    }
    EXPECT_EQ(input->findChildren<QToolButton *>().size(), 1) << "only the start field has a clear button";

    DateRangePickerDialog *picker = tapField(input->endField());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
    // Nothing is selected yet, and an incomplete range cannot be saved.
    EXPECT_FALSE(picker->saveButton()->isEnabled());
    clickDay(picker->calendar(), QDate(2024, 3, 3));
    clickDay(picker->calendar(), QDate(2024, 3, 9));
    QTest::mouseClick(picker->saveButton(), Qt::LeftButton);
    EXPECT_EQ(input->startField()->text(), QStringLiteral("03/03/2024"));
    EXPECT_EQ(input->endField()->text(), QStringLiteral("09/03/2024"));
    const DateRange week{QDate(2024, 3, 3), QDate(2024, 3, 9)};
    // The single entry also shows that neither opening the picker nor clicking the first day was
    // reported.
    ASSERT_EQ(reported, (QList<std::optional<DateRange>>{week}));

    // Cancelled: the range stays and nothing is reported (the dialog closes
    // synchronously, so the report would be in by now).
    picker = tapField(input->startField());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selection().range(), week) << "the picker starts on the shown range";
    // A tap on a complete range starts a new one, so the cancel below drops a half-made selection
    // and has to leave the saved week alone.
    clickDay(picker->calendar(), QDate(2024, 4, 1));
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(input->picker(), nullptr);
    EXPECT_EQ(input->value(), week);
    EXPECT_EQ(input->startField()->text(), QStringLiteral("03/03/2024"));
    EXPECT_EQ(reported.size(), 1);

    QTest::mouseClick(input->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(input->startField()->text().isEmpty());
    EXPECT_TRUE(input->endField()->text().isEmpty());
    // Clearing is a report of its own, an absent range, and follows the saved week in the list.
    EXPECT_EQ(reported, (QList<std::optional<DateRange>>{week, std::nullopt}));
}

TEST_F(DatePickerRangeInputTest, InitialRangeIsShownAndOffersItselfWhileNoneIsShown)
{
    const DateRange january{QDate(2024, 1, 1), QDate(2024, 1, 5)};
    open(january);
    EXPECT_EQ(input->startField()->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(input->endField()->text(), QStringLiteral("05/01/2024"));
    QTest::mouseClick(input->clearButton(), Qt::LeftButton);
    DateRangePickerDialog *picker = tapField(input->startField());
    ASSERT_NE(picker, nullptr);
    // The fields are empty by now, yet the picker is preselected with the range given at
    // construction.
    EXPECT_EQ(picker->selection().range(), january);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_EQ(input->picker(), nullptr);
    EXPECT_TRUE(input->startField()->text().isEmpty()) << "a cancel leaves the cleared fields empty";
    // The one entry comes from the clear button; the offered January range is not reported when
    // Escape closes the picker.
    EXPECT_EQ(reported, (QList<std::optional<DateRange>>{std::nullopt}));
}

} // namespace
} // namespace tavrin
