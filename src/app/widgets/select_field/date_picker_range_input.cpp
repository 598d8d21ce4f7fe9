/*
 * Shows a date range in two read-only fields and lets the user change it through one shared
 * calendar dialog. Clicks and keys on either field reach eventFilter(), which calls selectDate();
 * an accepted range goes through setText() into value_ and both fields, and then to onChanged_.
 * The clear button takes the same path with no range. picker_ is set only while the calendar is
 * open.
 */
#include "app/widgets/select_field/date_picker_range_input.h"

#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/select_field/date_range_picker_dialog.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/select_field/outlined_field_frame.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

// onChanged must hold a function, since it is called without a test. Both fields are built before
// applyTheme() and setText(), which use them; showing the initial value does not call onChanged.
DatePickerRangeInput::DatePickerRangeInput(const std::optional<DateRange> &initialValue,
                                           std::function<void(const std::optional<DateRange> &)> onChanged,
                                           QWidget *parent)
    : QWidget(parent), initialValue_(initialValue), onChanged_(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(std::lround(ScreenAdapter::instance().scaledHeight(fieldGap))));
    startFrame_ = buildField(true);
    endFrame_ = buildField(false);
    column->addWidget(startFrame_);
    column->addWidget(endFrame_);
    applyTheme();
    setText(initialValue_);
}

// Cuts off the finished handler, so that a calendar still open cannot call into a widget being
// destroyed.
DatePickerRangeInput::~DatePickerRangeInput()
{
    if (picker_)
        picker_->disconnect(this);
}

OutlinedFieldFrame *DatePickerRangeInput::buildField(bool isStart)
{
    auto *frame = new OutlinedFieldFrame(this);
    auto *field = new QLineEdit(frame);
    field->setReadOnly(true);
    // Read-only, yet focusable, so that the keyboard can open the calendar too.
    field->setFocusPolicy(Qt::StrongFocus);
    field->setCursor(Qt::PointingHandCursor);
    field->installEventFilter(this);
    // The filter sits on the frame as well as the editor, so a click beside the text also opens
    // the calendar. The clear button has no filter and keeps its own clicks.
    frame->installEventFilter(this);
    frame->addEditor(field);
    (isStart ? start_ : end_) = field;
    // Only the start field carries the clear button, which empties both dates.
    if (isStart) {
        clear_ = new QToolButton(frame);
        clear_->setAutoRaise(true);
        clear_->setCursor(Qt::PointingHandCursor);
        clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        frame->row()->addWidget(clear_);
        connect(clear_, &QToolButton::clicked, this, [this] {
            setText(std::nullopt);
            onChanged_(std::nullopt);
        });
    }
    return frame;
}

DateRangePickerDialog *DatePickerRangeInput::picker() const { return picker_; }

// Sets the stored value and both texts together and does not notify; callers that act for the user
// call onChanged_ themselves.
void DatePickerRangeInput::setText(const std::optional<DateRange> &range)
{
    value_ = range;
    start_->setText(range ? DateRange::text(range->start) : QString());
    end_->setText(range ? DateRange::text(range->end) : QString());
}

void DatePickerRangeInput::selectDate()
{
    // A second click or key press while the calendar is open does nothing.
    if (picker_)
        return;
    // After a clear value_ is empty, so the calendar opens on the initial range again.
    picker_ = new DateRangePickerDialog(value_ ? value_ : initialValue_, this);
    connect(picker_, &QDialog::finished, this, [this](int result) {
        // Read first, while picker_ still points to the dialog.
        const std::optional<DateRange> picked = picker_->selection().range();
        // Deleted on close; no longer the open calendar.
        picker_ = nullptr;
        // Accepting without a range counts as a cancel: the old value stays and nobody is
        // notified.
        if (result != QDialog::Accepted || !picked)
            return;
        // The fields are updated before the callback, so a listener finds the new value in place.
        setText(picked);
        onChanged_(picked);
    });
    // Returns at once; the result arrives in the handler above.
    picker_->open();
}

bool DatePickerRangeInput::eventFilter(QObject *watched, QEvent *event)
{
    const bool field = watched == start_ || watched == end_ || watched == startFrame_ || watched == endFrame_;
    // The release of any mouse button counts, and returning true keeps it from the field itself.
    if (field && event->type() == QEvent::MouseButtonRelease) {
        selectDate();
        return true;
    }
    if (field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Other keys, such as Tab, pass on, so focus can still move.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            selectDate();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Refreshes labels, placeholders, fonts and the clear icon, but leaves the date texts as they are.
void DatePickerRangeInput::applyTheme()
{
    startFrame_->setLabel(keyText(QStringLiteral("DateForm_start")));
    endFrame_->setLabel(keyText(QStringLiteral("DateForm_end")));
    for (QLineEdit *field : {start_, end_}) {
        field->setPlaceholderText(keyText(QStringLiteral("DateForm_dmy")));
        applyTextStyle(*field, TextSchemeExtension::bodyLargeTextStyle(this));
    }
    clear_->setIcon(boxIcon(Icon::fieldClear, ColorSchemeExtension::onSurfaceVariantColor(this), 20));
    clear_->setToolTip(keyText(QStringLiteral("DateForm_clear")));
}

void DatePickerRangeInput::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
