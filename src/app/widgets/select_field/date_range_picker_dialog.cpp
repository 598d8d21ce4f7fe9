/*
 * Ties a calendar, a line of text and the Save and Cancel buttons to one selection object, which
 * alone decides what a tap means. A tap changes that selection, and a refresh then rewrites the
 * text, enables or disables Save and recolours the days on show. Turning the page only recolours,
 * since the selection is unchanged. A style or language change sets the fixed texts and colours
 * again and then refreshes. The picked range is not sent out: it stays in the selection, to be
 * read when the dialog is accepted.
 */
#include "app/widgets/select_field/date_range_picker_dialog.h"

#include "app/utils/format/key_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

DateRangePickerDialog::DateRangePickerDialog(const std::optional<DateRange> &initial, QWidget *parent)
    : QDialog(parent), selection_(initial), heading_(new QLabel(this)), rangeText_(new QLabel(this)),
      calendar_(new QCalendarWidget(this)), cancel_(new QPushButton(this)), save_(new QPushButton(this))
{
    // The dialog deletes itself once it is accepted or rejected, so the selection has to be read
    // while the result is being handled, and a plain pointer kept for longer would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(10);
    // Plain text keeps QLabel from guessing at rich text, so markup characters in a translation
    // show as they are.
    for (QLabel *label : {heading_, rangeText_}) {
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    // The bounds are the same ones the selection checks, and they are set before the selected date
    // because the calendar holds that date within them.
    calendar_->setMinimumDate(DateRange::earliest());
    calendar_->setMaximumDate(DateRange::latest());
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setDateEditEnabled(false);
    // The selection has already dropped an unusable initial range, so a valid start means a
    // complete range, and the calendar opens on the month of its start.
    if (selection_.start().isValid())
        calendar_->setSelectedDate(selection_.start());
    column->addWidget(calendar_, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    column->addLayout(buttons);
    save_->setDefault(true);
    cancel_->setFlat(true);

    // The click signal fires even on the day that is already selected, which a selection-change
    // signal would not do; picking a one-day range needs exactly that second tap on the same day.
    connect(calendar_, &QCalendarWidget::clicked, this, &DateRangePickerDialog::tap);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &DateRangePickerDialog::markShownPage);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    applyTexts();
    // The signals were connected after the initial date was set, so this call gives the first page
    // its marks and Save its first state.
    refresh();
}

void DateRangePickerDialog::tap(const QDate &day)
{
    selection_.tap(day);
    refresh();
}

// Brings everything that depends on the selection up to date: the day marks, the range line and
// Save. A missing end is shown by its translated placeholder, so after one tap on 3 March 2024 the
// line holds 03/03/2024, the dash and the end placeholder.
void DateRangePickerDialog::refresh()
{
    markShownPage();

    const QString start = selection_.start().isValid() ? DateRange::text(selection_.start())
                                                       : keyText(QStringLiteral("DateForm_start"));
    const QString end =
        selection_.end().isValid() ? DateRange::text(selection_.end()) : keyText(QStringLiteral("DateForm_end"));
    rangeText_->setText(start + QStringLiteral(" – ") + end);
    // Accepting is possible only with both ends set, so whoever handles it finds a range in the
    // selection.
    save_->setEnabled(selection_.range().has_value());
}

void DateRangePickerDialog::markShownPage()
{
    // Only the six weeks on show carry a format: the picked range may span
    // decades.
    for (const QDate &day : std::as_const(formatted_))
        calendar_->setDateTextFormat(day, QTextCharFormat());
    // The old formats are reset first and the list emptied, because its size also counts the days
    // of the loop below.
    formatted_.clear();
    const QDate first(calendar_->yearShown(), calendar_->monthShown(), 1);
    // Days from the start of the week to the 1st. For March 2024, whose 1st is a Friday (5), a
    // week starting on Monday (1) gives (5 - 1 + 7) % 7 = 4, so marking starts on 26 February.
    // Adding 7 keeps the remainder from going negative when the week starts on Sunday (7): (5 - 7
    // + 7) % 7 = 5.
    const int lead = (first.dayOfWeek() - int(calendar_->firstDayOfWeek()) + 7) % 7;
    const QColor mark = QColor::fromRgba(withOpacity(ColorSchemeExtension::primaryColor(this).rgba(), 0.3));
    const QColor otherMonth =
        QColor::fromRgba(withOpacity(ColorSchemeExtension::onSurfaceVariantColor(this).rgba(), 0.6));
    for (QDate day = first.addDays(-lead); formatted_.size() < 42; day = day.addDays(1)) {
        QTextCharFormat format;
        if (selection_.contains(day))
            format.setBackground(mark);
        // Comparing months without years is enough, as 42 days cannot reach the same month of
        // another year. The colour adds to the background, so a picked day of a neighbouring month
        // gets both.
        if (day.month() != first.month())
            format.setForeground(otherMonth);
        calendar_->setDateTextFormat(day, format);
        formatted_.append(day);
    }
}

// Sets the texts that do not depend on the selection, and all text styles. The range line gets
// only its style here, as refresh writes its words.
void DateRangePickerDialog::applyTexts()
{
    setWindowTitle(keyText(QStringLiteral("DateForm_pickRange")));
    heading_->setText(keyText(QStringLiteral("DateForm_pickRange")));
    cancel_->setText(keyText(QStringLiteral("DateForm_cancel")));
    save_->setText(keyText(QStringLiteral("DateForm_save")));
    applyTextStyle(*heading_, TextSchemeExtension::labelMediumTextStyle(this));
    applyTextStyle(*rangeText_, TextSchemeExtension::headlineSmallTextStyle(this));
    styleCalendar();
}

void DateRangePickerDialog::styleCalendar()
{
    // The names include the alpha channel, so a translucent theme colour stays translucent in the
    // style sheet.
    const auto name = [this](QColor (*role)(const QWidget *)) { return role(this).name(QColor::HexArgb); };
    calendar_->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: %1; border-radius: 10px; }"
                       "QCalendarWidget QToolButton { color: %2; background: transparent; border: none;"
                       " font-weight: 600; padding: 4px 8px; }"
                       "QCalendarWidget QToolButton::menu-indicator { image: none; }"
                       "QCalendarWidget QAbstractItemView { background-color: %3; color: %2; border: none;"
                       " selection-background-color: %4; selection-color: %5; outline: 0; }"
                       "QCalendarWidget QAbstractItemView:disabled { color: %6; }")
            .arg(name(&ColorSchemeExtension::surfaceVariantColor), name(&ColorSchemeExtension::onSurfaceColor),
                 name(&ColorSchemeExtension::surfaceColor), name(&ColorSchemeExtension::primaryColor),
                 name(&ColorSchemeExtension::onPrimaryColor), name(&ColorSchemeExtension::onSurfaceVariantColor)));
    // Weekends in the ordinary ink; the header a step quieter.
    QTextCharFormat weekend;
    weekend.setForeground(ColorSchemeExtension::onSurfaceColor(this));
    // QCalendarWidget draws Saturday and Sunday in red unless they are given a format of their
    // own.
    calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
    QTextCharFormat header;
    header.setForeground(ColorSchemeExtension::onSurfaceVariantColor(this));
    calendar_->setHeaderTextFormat(header);
    const QColor ink = ColorSchemeExtension::onSurfaceColor(this);
    // The arrows are found by the object names Qt gives its own navigation buttons; if a name is
    // not found, that button keeps its icon. The colour is painted into the icon, so each
    // restyling has to make new ones.
    if (auto *previous = calendar_->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(boxIcon(Icon::fieldArrowLeft, ink, 20));
    if (auto *next = calendar_->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(boxIcon(Icon::fieldArrowRight, ink, 20));
}

void DateRangePickerDialog::changeEvent(QEvent *event)
{
    // Both calls are needed: the first leaves out the range line and the day marks, yet the
    // placeholders are translated and the marks use theme colours.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) {
        applyTexts();
        refresh();
    }
    QDialog::changeEvent(event);
}

} // namespace tavrin
