/*
 * Draws a row of chips from the current settings and timeframe and turns a click into a new
 * settings value for the owner. A click builds an Action and passes it to run, which marks the
 * widget busy, awaits the action and shows a failure in a dialog. Adding MA or BOLL awaits an
 * answer first; the other actions go straight to hand. A click never writes the stored settings:
 * they change when the owner calls setSettings. The coroutines hold a QPointer and test it after
 * an await before touching the widget.
 */
#include "app/widgets/chart/financial_indicator_shortcuts.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/chart/financial_indicator_chip.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/view_models/financial_professional_selection.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QEvent>
#include <QHBoxLayout>

#include <exception>

namespace tavrin {

namespace {

constexpr int chipGap = 6;

// Runs a synchronous change as an action.
QCoro::Task<void> handing(std::function<void()> change)
{
    // What change() throws is kept in the task and thrown again at the co_await in run, so a
    // synchronous removal fails the same way as an awaited addition.
    change();
    co_return;
}

} // namespace

FinancialIndicatorShortcuts::FinancialIndicatorShortcuts(Inputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("chart-indicator-shortcuts"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(chipGap);
    rebuild();
}

// Both values are replaced before the rebuild is scheduled, so no chip is drawn from new settings
// with an old timeframe. add compares its remembered values with these two fields.
void FinancialIndicatorShortcuts::setSettings(FinancialChartSettings settings, std::optional<QString> timeframe)
{
    inputs_.settings = std::move(settings);
    inputs_.timeframe = std::move(timeframe);
    deferred_.schedule();
}

void FinancialIndicatorShortcuts::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        deferred_.schedule();
}

void FinancialIndicatorShortcuts::setBusy(bool busy)
{
    busy_ = busy;
    deferred_.schedule();
}

void FinancialIndicatorShortcuts::hand(FinancialChartSettings settings)
{
    if (inputs_.onChanged)
        inputs_.onChanged(std::move(settings));
}

void FinancialIndicatorShortcuts::rebuild()
{
    while (QLayoutItem *item = row_->takeAt(0)) {
        // A layout item does not own its widget, so the two are released separately. takeAt(0)
        // returns null on an empty row, which ends the loop.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (const FinancialIndicatorChip &chip : FinancialIndicatorShortcutRules::chips(inputs_.settings, inputs_.timeframe)) {
        auto *button = new FinancialIndicatorChipButton(chip, this);
        button->setEnabled(!busy_);
        Action action;
        if (chip.kind == FinancialIndicatorChip::Kind::add) {
            action = [self = QPointer(this), name = chip.label] { return add(self, name); };
        } else {
            // The callback is copied out of the chip because the list holding the chip ends with
            // the loop, long before a click.
            action = [self = QPointer(this), removed = chip.removed] {
                return handing([self, removed] {
                    if (self)
                        self->hand(removed());
                });
            };
        }
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            startDetached(run(this, action), QStringLiteral("an indicator shortcut"));
        });
        row_->addWidget(button);
    }
    if (busy_) {
        auto *ring = new ProgressRing({.diameter = 13, .stroke = 2, .color = [](const QWidget *context) {
                                           return FullDesktopPalette::blue(context);
                                       }},
                                      this);
        ring->setObjectName(QStringLiteral("chart-indicator-shortcuts-busy"));
        row_->addWidget(ring, 0, Qt::AlignVCenter);
    }
}

QCoro::Task<void> FinancialIndicatorShortcuts::run(QPointer<FinancialIndicatorShortcuts> self, Action action)
{
    // busy_ is tested here as well as on the buttons, since a click can arrive before the
    // scheduled rebuild has disabled them.
    if (!self || self->busy_)
        co_return;
    self->setBusy(true);
    std::exception_ptr failure;
    try {
        co_await action();
    } catch (...) {
        // A catch block cannot contain co_await, so the exception is stored here and its dialog is
        // awaited further down.
        failure = std::current_exception();
    }
    if (failure) {
        if (!self)
            co_return;
        self->setBusy(false);
        co_await showFailure(self, IndicatorEditorRules::failureText(failure));
    }
    if (self)
        self->setBusy(false);
}

QCoro::Task<void> FinancialIndicatorShortcuts::showFailure(QPointer<FinancialIndicatorShortcuts> self, QString text)
{
    TextStyle style;
    style.fontFamily = FullDesktopMenuStyle::fontFamily();
    style.fontSize = 11;
    style.color = IndicatorEditorControls::errorColor(self).rgba();
    auto *body = new FinancialText(text, {.style = style, .softWrap = true});
    body->setObjectName(QStringLiteral("chart-indicator-shortcut-failure"));
    // Failure text may contain angle brackets or ampersands; as plain text they appear as written.
    body->setTextFormat(Qt::PlainText);
    FullDesktopDialogOptions options;
    options.accentColor = IndicatorEditorControls::errorColor(self);
    options.cancelLabel = std::nullopt;
    options.leading = singleScaleBoxIcon(Icon::chartErrorOutline);
    QCoro::Task<std::optional<bool>> dialog = showFullDesktopDialog<bool>(
        self, QStringLiteral("技术指标"), body, QStringLiteral("关闭"), [] { return true; }, std::move(options));
    co_await std::move(dialog);
}

QCoro::Task<void> FinancialIndicatorShortcuts::add(QPointer<FinancialIndicatorShortcuts> self, QString name)
{
    if (!self)
        co_return;
    // This reference points into the widget and must not be used after a co_await, when the widget
    // may be gone. The MA and BOLL branch therefore copies what it needs and reads inputs_ afresh
    // afterwards.
    const FinancialChartSettings &settings = self->inputs_.settings;
    if (name == u"MA" || name == u"BOLL") {
        const FinancialIndicatorParameters::Ptr asked = settings.parameters();
        const std::optional<QString> timeframe = self->inputs_.timeframe;
        QCoro::Task<FinancialIndicatorParameters::Ptr> switching =
            selectFinancialProfessionalIndicator(asked, name, true, self->inputs_.describe, timeframe);
        FinancialIndicatorParameters::Ptr answer = co_await std::move(switching);
        // The chart may have moved on meanwhile; the answer belongs to the
        // set and the timeframe it was asked for.
        if (self && self->inputs_.timeframe == timeframe && self->inputs_.settings.parameters() == asked)
            self->hand(self->inputs_.settings.copyWith({.parameters = std::move(answer)}));
        co_return;
    }
    if (name == u"MACD") {
        self->hand(FinancialIndicatorShortcutRules::withPane(
            settings, SecondaryState::MACD,
            FinancialIndicatorShortcutRules::macdShownAt(*settings.parameters(), self->inputs_.timeframe)));
        co_return;
    }
    self->hand(FinancialIndicatorShortcutRules::withPane(settings, FinancialIndicatorShortcutRules::stateNamed(name)));
}

} // namespace tavrin
