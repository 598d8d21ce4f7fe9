#pragma once

#include "app/widgets/select_field/rules/date_range.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace tavrin {

class DateRangePickerDialog;
class OutlinedFieldFrame;

// Two read-only date fields, start over end, that open the date-range
// calendar when tapped. A saved pick is shown (dd/MM/yyyy) and reported; a
// cancelled one keeps the range shown and reports nothing. The clear
// button of the start field empties both and reports no range.
class DatePickerRangeInput : public QWidget {
    Q_OBJECT

public:
    static constexpr double fieldGap = 10;

    DatePickerRangeInput(const std::optional<DateRange> &initialValue,
                         std::function<void(const std::optional<DateRange> &)> onChanged, QWidget *parent = nullptr);
    ~DatePickerRangeInput() override;

    const std::optional<DateRange> &value() const { return value_; }
    QLineEdit *startField() const { return start_; }
    QLineEdit *endField() const { return end_; }
    QToolButton *clearButton() const { return clear_; }
    // The open calendar, or null.
    DateRangePickerDialog *picker() const;

    // Opens the calendar (what tapping a field does).
    void selectDate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    OutlinedFieldFrame *buildField(bool isStart);
    void setText(const std::optional<DateRange> &range);
    void applyTheme();

    std::optional<DateRange> initialValue_;
    std::function<void(const std::optional<DateRange> &)> onChanged_;
    std::optional<DateRange> value_;
    QLineEdit *start_ = nullptr;
    QLineEdit *end_ = nullptr;
    OutlinedFieldFrame *startFrame_ = nullptr;
    OutlinedFieldFrame *endFrame_ = nullptr;
    QToolButton *clear_ = nullptr;
    QPointer<DateRangePickerDialog> picker_;
};

} // namespace tavrin
