/*
 * Draws a month as a grid of day buttons and reports one date, or none, through answered(). The
 * month, the selection and the enabled days come from the model; the widget changes the model and
 * then builds its whole content anew in rebuild(). That happens after each step, each year or
 * month choice and each language change, so no child widget may be kept across these calls.
 * pickImportDate() puts the calendar in an overlay, waits for the overlay to end and returns the
 * day that was answered.
 */
#include "app/quant/presentation/import_calendar.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_dialog/box_overlay.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace tavrin {

namespace {

constexpr int kWidth = 280;

// Makes a flat 24-pixel button with a 15-pixel glyph. The glyph is drawn in the given colour, so a
// disabled button is faded here by lowering that colour's alpha to 0.3.
QToolButton *calendarIcon(Icon glyph, const QColor &color, bool enabled, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(15, 15));
    button->setAutoRaise(true);
    QColor tone = color;
    if (!enabled)
        tone.setAlphaF(0.3);
    button->setIcon(boxIcon(glyph, tone, 15));
    button->setEnabled(enabled);
    return button;
}

} // namespace

ImportCalendar::ImportCalendar(QDate initial, QDate today, QWidget *parent) : QWidget(parent), model_(initial, today)
{
    setObjectName(QStringLiteral("import-calendar"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    rebuild();
}

// Steps by whole months from the shown one: the arrows pass -1 and 1. The arrows are disabled
// through canGoBack() and canGoForward(), while this method passes on whatever delta a caller
// gives.
void ImportCalendar::move(int delta)
{
    model_.move(delta);
    rebuild();
}

void ImportCalendar::showMonth(int year, int month)
{
    model_.show(year, month);
    rebuild();
}

void ImportCalendar::rebuild()
{
    // The layout forgets the old content when it is deleted, and the first call deletes a null
    // pointer, which does nothing. Labels, selects and day buttons are children of content_ and go
    // with it.
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->addWidget(dataLabel(fullDesktopText(QStringLiteral("选择日期 · UTC")), 11, palette.text, content_, QFont::DemiBold));
    header->addStretch(1);
    QToolButton *close = calendarIcon(Icon::dataClose, palette.muted, true, content_);
    close->setObjectName(QStringLiteral("import-calendar-close"));
    connect(close, &QToolButton::clicked, this, [this] { emit answered(std::nullopt); });
    header->addWidget(close);
    column->addLayout(header);

    auto *navigation = new QHBoxLayout;
    navigation->setSpacing(4);
    QToolButton *back = calendarIcon(Icon::chevronLeft, palette.muted, model_.canGoBack(), content_);
    back->setObjectName(QStringLiteral("import-calendar-previous"));
    connect(back, &QToolButton::clicked, this, [this] { move(-1); });
    navigation->addWidget(back);
    // Copied into locals so that each select's callback can hold the half of the date it does not
    // change. With March 2024 shown, choosing 2023 calls showMonth(2023, 3).
    const int shownYear = model_.month().year();
    const int shownMonth = model_.month().month();
    auto *year = new ImportSelect({.value = QString::number(shownYear),
                                   .placeholder = QString(),
                                   .options = model_.yearOptions(),
                                   .onSelected = [this, shownMonth](const QString &chosen) {
                                       // This rebuild deletes the select that made the choice.
                                       // ImportSelect runs a copy of the callback for that reason,
                                       // so the captured month stays valid during the call.
                                       showMonth(chosen.toInt(), shownMonth);
                                   }},
                                  content_);
    year->setObjectName(QStringLiteral("import-calendar-year"));
    navigation->addWidget(year, 1);
    // The value and the options stay plain numbers, which lets the choice be read back with
    // toInt(). Only labelFor adds the suffix: "3" is shown as "3 月" in the current language. It
    // translates by itself, so the select's translate flag stays false.
    auto *month = new ImportSelect({.value = QString::number(shownMonth),
                                    .placeholder = QString(),
                                    .options = ImportCalendarModel::monthOptions(),
                                    .onSelected = [this, shownYear](const QString &chosen) {
                                        showMonth(shownYear, chosen.toInt());
                                    },
                                    .labelFor = [](const QString &option) -> std::optional<QString> {
                                        return fullDesktopText(option + QStringLiteral(" 月"));
                                    }},
                                   content_);
    month->setObjectName(QStringLiteral("import-calendar-month"));
    navigation->addWidget(month, 1);
    QToolButton *next = calendarIcon(Icon::dataChevronRight, palette.muted, model_.canGoForward(), content_);
    next->setObjectName(QStringLiteral("import-calendar-next"));
    connect(next, &QToolButton::clicked, this, [this] { move(1); });
    navigation->addWidget(next);
    column->addLayout(navigation);
    column->addSpacing(8);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const char *weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    for (int c = 0; c < 7; ++c) {
        QLabel *weekday = dataLabel(fullDesktopText(QString::fromUtf8(weekdays[c])), 9, palette.muted, content_);
        weekday->setAlignment(Qt::AlignCenter);
        grid->addWidget(weekday, 0, c);
        grid->setColumnStretch(c, 1);
    }
    // Grid row 1 is an empty 4-pixel gap between the weekday names in row 0 and the days.
    grid->setRowMinimumHeight(1, 4);
    QColor selectedFill = palette.accent;
    selectedFill.setAlphaF(0.2);
    QColor faded = palette.muted;
    faded.setAlphaF(0.35);
    for (int r = 0; r < model_.rowCount(); ++r) {
        for (int c = 0; c < 7; ++c) {
            // Zero marks a cell outside the month. It gets an empty widget of the same height as a
            // day button, so the row keeps its shape.
            const int day = model_.dayAt(r, c);
            QWidget *cell = nullptr;
            if (day == 0) {
                cell = new QWidget(content_);
            } else {
                auto *button = new QPushButton(fullDesktopText(QString::number(day)), content_);
                button->setObjectName(QStringLiteral("import-day-") + QString::number(day));
                const bool enabled = model_.isEnabled(day);
                const bool selected = model_.isSelected(day);
                button->setEnabled(enabled);
                button->setFlat(true);
                button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
                // Disabled wins over selected for the text colour, but the fill below depends on
                // the selection alone. A selected day that is disabled therefore has faded text on
                // the accent tint.
                const QColor tone = !enabled ? faded : selected ? palette.accent : palette.text;
                // HexArgb keeps the alpha in the style sheet, which plain name() would drop. The
                // fill's alpha of 0.2 becomes 51 of 255, so its colour starts with "#33".
                button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 4px; font-size: 10px;"
                                                     " color: %1; background: %2; }")
                                          .arg(tone.name(QColor::HexArgb),
                                               selected ? selectedFill.name(QColor::HexArgb)
                                                        : QStringLiteral("transparent")));
                const QDate date = model_.dateOf(day);
                connect(button, &QPushButton::clicked, this, [this, date] { emit answered(date); });
                cell = button;
            }
            cell->setFixedHeight(27);
            // Two grid rows are taken by the weekday names and the gap, so week 0 goes to grid row
            // 2.
            grid->addWidget(cell, r + 2, c);
        }
    }
    column->addLayout(grid);
    column->addSpacing(6);

    auto *footer = new QHBoxLayout;
    footer->addWidget(dataLabel(fullDesktopText(QStringLiteral("开始日期包含，结束日期不包含")), 9, palette.muted, content_));
    footer->addStretch(1);
    auto *today = new QPushButton(fullDesktopText(QStringLiteral("今天")), content_);
    today->setObjectName(QStringLiteral("import-calendar-today"));
    today->setFlat(true);
    today->setCursor(Qt::PointingHandCursor);
    today->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 4px; font-size: 10px; color: %1; }")
                             .arg(palette.accent.name()));
    // The button answers with this day at once, whichever month is shown; it does not move the
    // calendar to the current month.
    const QDate todayDate = model_.today();
    connect(today, &QPushButton::clicked, this, [this, todayDate] { emit answered(todayDate); });
    footer->addWidget(today);
    column->addLayout(footer);
    // The number of week rows differs between months, so the height has to be fitted after each
    // rebuild. The width stays fixed.
    adjustSize();
}

void ImportCalendar::paintEvent(QPaintEvent *)
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on its path. Moving the path in by half a pixel puts the whole line
    // inside the widget: at width 280 it runs from 0.5 to 279.5.
    painter.setPen(QPen(palette.line, 1));
    painter.setBrush(FullDesktopPalette::raised(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void ImportCalendar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The texts were translated when the content was built, so they need building again. The model
    // is untouched, and the same month stays shown.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

QCoro::Task<std::optional<QDate>> pickImportDate(QWidget *context, QDate initial)
{
    // Today is the UTC day, not the local one. At 07:00 on 2 March in a UTC+8 zone, the calendar
    // gets 1 March as today.
    auto *calendar = new ImportCalendar(initial, Clock::current().now().toUTC().date());
    QuantWorkbenchScope::apply(*calendar);
    auto *overlay = new BoxOverlay(context, calendar, {}, {.inset = 16});
    // The answer is shared between the signal handler and this coroutine. It starts empty and
    // stays so if the overlay ends without a signal, which gives the caller the same result as the
    // close button.
    auto answer = std::make_shared<std::optional<QDate>>();
    QPointer<BoxOverlay> guard(overlay);
    QObject::connect(calendar, &ImportCalendar::answered, overlay, [answer, guard](std::optional<QDate> day) {
        *answer = day;
        // The answer is stored before the overlay is told to end, because ending it is what lets
        // the waiting coroutine go on and read the value.
        if (guard)
            guard->end();
    });
    const RouteResult ended = overlay->result();
    overlay->present();
    co_await ended;
    // After the wait only the shared answer is read, so it does not matter here whether the
    // overlay and the calendar still exist.
    co_return *answer;
}

} // namespace tavrin
