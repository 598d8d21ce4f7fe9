/*
 * Builds two widgets for setting up a backtest: a text field for a UTC date-time whose button
 * opens a calendar dialog, and a row that joins a model select with an import button. Typed text
 * goes straight to the caller's callback without being parsed here. A dialog pick is checked
 * first, then turned into ISO text, put in the field silently and reported once. The dialog runs
 * as a coroutine that can outlast the field, so what it needs after the wait is held through
 * guarded or shared pointers.
 */
#include "app/quant/presentation/setup/quant_utc_field.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/quant/presentation/import_controls.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/setup/controllers/quant_utc_pick.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCharFormat>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

QuantUtcField::QuantUtcField(const QString &label, const QString &text, std::function<void(const QString &)> onChanged,
                             bool enabled, const QString &key, QWidget *parent)
    : QWidget(parent), onChanged_(std::move(onChanged))
{
    // The calendar button is created first because the input takes it as part of its own
    // description. Its object name is derived from the key: "start" gives "start-pick".
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *calendar = new QToolButton;
    calendar->setObjectName(key + QStringLiteral("-pick"));
    calendar->setAutoRaise(true);
    calendar->setIcon(boxIcon(Icon::calendar, QuantWorkbenchPalette::of(parent).muted, 14));
    calendar->setIconSize(QSize(14, 14));
    calendar->setToolTip(fullDesktopText(QStringLiteral("选择 UTC 日期和时间")));
    calendar->setEnabled(enabled);
    input_ = new QuantWorkbenchInput({label, QStringLiteral("2026-11-08T00:00:00Z"), key, enabled,
                                      [this](const QString &typed) {
                                          // The callback is looked up at the time of the edit, and
                                          // an empty one is skipped.
                                          if (onChanged_)
                                              onChanged_(typed);
                                      },
                                      calendar},
                                     this);
    input_->setFixedWidth(quantFieldWidth(270, this));
    // The caller's own text is no edit.
    input_->edit()->blockSignals(true);
    input_->edit()->setText(text);
    input_->edit()->blockSignals(false);
    column->addWidget(input_);
    // A click handler cannot wait for a coroutine, so the task runs detached and pick() itself has
    // to cope with the field going away.
    connect(calendar, &QToolButton::clicked, this,
            [this] { startDetached(pick(), QStringLiteral("picking a UTC time")); });
}

// An equal text returns early and leaves the editor untouched, so a caller may hand back what was
// just typed. Signals are blocked around the change, which keeps a text set by the caller from
// coming back to it as an edit.
void QuantUtcField::setText(const QString &text)
{
    if (input_->edit()->text() == text)
        return;
    input_->edit()->blockSignals(true);
    input_->edit()->setText(text);
    input_->edit()->blockSignals(false);
}

QCoro::Task<void> QuantUtcField::pick()
{
    // The field may be destroyed while the dialog is open. After the co_await only this guarded
    // pointer may be used, not the bare this.
    const QPointer<QuantUtcField> self(this);
    // One clock reading serves the starting value, the calendar's range and the check on
    // confirmation, so the limits do not move while the dialog stays open.
    const QuantUtcPick rules(Clock::current().now());
    const QDateTime start = rules.initial(input_->edit()->text());
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *body = new QWidget;
    QuantWorkbenchScope::applyToDialogBody(*body, this);
    body->setFixedWidth(quantFieldWidth(330, body));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *calendar = new QCalendarWidget(body);
    calendar->setObjectName(QStringLiteral("quant-utc-calendar"));
    // The calendar can limit whole days only; the hour and minute are judged together with the day
    // by rules.pick() on confirmation.
    calendar->setDateRange(rules.earliest().date(), rules.latest().date());
    calendar->setSelectedDate(start.date());
    calendar->setFixedHeight(quantFieldWidth(294, body));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const int textSize = quantFieldWidth(11, body);
    calendar->setFont(quantWorkbenchFont(textSize));
    // In the workbench colours, weekends like any other day.
    const auto hex = [](const QColor &colour) { return colour.name(QColor::HexRgb); };
    // The first arg() call fills %1 to %6 with colours in one pass. The two that follow each fill
    // the lowest number left, so %7 becomes the scaled 12 and %8 the text size; swapping them
    // would swap the two font sizes.
    calendar->setStyleSheet(
        QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar { background: %1; border: 1px solid %4; }"
                       "QCalendarWidget QToolButton { color: %2; background: transparent; font-size: %7px; }"
                       "QCalendarWidget QAbstractItemView { background: %1; color: %2; font-size: %8px;"
                       " selection-background-color: %3; selection-color: %5; outline: 0; }"
                       "QCalendarWidget QAbstractItemView:disabled { color: %6; }")
            .arg(hex(palette.fieldFill), hex(palette.text), hex(palette.accent), hex(palette.line),
                 hex(palette.filledText), hex(palette.muted))
            .arg(quantFieldWidth(12, body))
            .arg(textSize));
    QTextCharFormat days;
    days.setForeground(palette.text);
    // QCalendarWidget paints Saturday and Sunday red unless they are given a format of their own.
    for (const Qt::DayOfWeek weekday : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(weekday, days);
    QTextCharFormat header;
    header.setForeground(palette.muted);
    header.setFont(quantWorkbenchFont(textSize));
    calendar->setHeaderTextFormat(header);
    column->addWidget(calendar);
    column->addSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *hour = new QuantWorkbenchInput({QStringLiteral("小时（00–23）"), {}, QStringLiteral("quant-utc-hour")}, body);
    auto *minute = new QuantWorkbenchInput({QStringLiteral("分钟（00–59）"), {}, QStringLiteral("quant-utc-minute")}, body);
    // Both parts start with two digits: 07:05 appears as "07" and "05".
    hour->edit()->setText(QuantUtcPick::twoDigits(start.time().hour()));
    minute->edit()->setText(QuantUtcPick::twoDigits(start.time().minute()));
    row->addWidget(hour);
    row->addWidget(minute);
    column->addLayout(row);
    QLabel *error = dataLabel({}, 11, palette.error, body, QFont::Normal, true);
    error->setObjectName(QStringLiteral("quant-utc-error"));
    error->setContentsMargins(0, 8, 0, 0);
    error->setVisible(false);
    column->addWidget(error);
    // The confirmation check writes the instant here and the dialog's result function reads it.
    // Both hold a share, so the value lives as long as either of them.
    auto result = std::make_shared<QDateTime>();
    FullDesktopDialogSpec spec;
    spec.title = QStringLiteral("选择 UTC 日期和时间");
    spec.subtitle = QStringLiteral("以 UTC 保存，不转换为本地时区");
    spec.maxWidth = 380;
    spec.body = body;
    spec.confirmLabel = QStringLiteral("应用时间");
    spec.cancelLabel = QStringLiteral("取消");
    spec.confirmButtonKey = QStringLiteral("quant-utc-apply");
    // The check below copies these guarded pointers. If it runs once the body's widgets are gone,
    // it answers false instead of reading a deleted widget.
    const QPointer<QCalendarWidget> day(calendar);
    const QPointer<QuantWorkbenchInput> hours(hour);
    const QPointer<QuantWorkbenchInput> minutes(minute);
    const QPointer<QLabel> message(error);
    // This both validates and stores: a valid day and time is saved in result before the answer is
    // true, so the result function needs no second parse.
    spec.canConfirm = [=] {
        if (!day || !hours || !minutes)
            return false;
        const auto [instant, refusal] =
            rules.pick(day->selectedDate(), hours->edit()->text(), minutes->edit()->text());
        if (instant) {
            *result = *instant;
            return true;
        }
        // A refusal shows its translated reason below the inputs and answers false; result then
        // keeps its former value.
        if (message) {
            message->setText(fullDesktopText(refusal));
            message->setVisible(true);
        }
        return false;
    };
    // The dialog object is a local of the coroutine, so it stays alive across the wait below.
    const FullDesktopDialog<QDateTime> dialog(std::move(spec), [result] { return *result; });
    QCoro::Task<std::optional<QDateTime>> shown = dialog.open(this);
    const std::optional<QDateTime> picked = co_await std::move(shown);
    // No value means the dialog ended without a pick; a null self means the field was destroyed
    // meanwhile. Either way the caller hears nothing.
    if (!picked || !self)
        co_return;
    const QString text = QuantUtcPick::iso(*picked);
    // setText() is silent, so the explicit call after it is the one report of this pick, and the
    // callback finds the field already showing the new text.
    self->setText(text);
    if (self->onChanged_)
        self->onChanged_(text);
}

// Keeps no members of its own: both callbacks are moved into the child controls, and a different
// value or list of choices needs a new picker.
QuantReplayModelPicker::QuantReplayModelPicker(const QString &value, const QList<std::pair<QString, QString>> &choices,
                                               std::function<void(const QString &)> onChanged,
                                               std::function<void()> onImport, QWidget *parent)
    : QWidget(parent)
{
    QuantWorkbenchScope::apply(*this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(8);
    auto *select = new QuantWorkbenchSelect({QStringLiteral("选择回测模型 / 策略"), value,
                                             quantReplayModelOptions(choices, TranslationLocale::languageCode()),
                                             std::move(onChanged), QStringLiteral("replay-model-selection"),
                                             QStringLiteral("replay-model-option-"), false},
                                            this);
    // Stretch 1 against 0 gives the select all the spare width, and the bottom alignment puts the
    // lower edges of both controls on one line.
    row->addWidget(select, 1, Qt::AlignBottom);
    auto *import = new QPushButton(boxIcon(Icon::upload, QuantWorkbenchPalette::of(this).accent, 14),
                                   fullDesktopText(QStringLiteral("导入模型")), this);
    import->setObjectName(QStringLiteral("replay-model-import"));
    import->setProperty("quantRole", QStringLiteral("outlined"));
    import->setMinimumHeight(quantControlHeight(this));
    import->setEnabled(bool(onImport));
    // The button's enabled state is set before this point because the move empties onImport of any
    // dependable value. Without a callback the button stays visible but disabled.
    if (onImport)
        connect(import, &QPushButton::clicked, this, [action = std::move(onImport)] { action(); });
    row->addWidget(import, 0, Qt::AlignBottom);
}

} // namespace tavrin
