/*
 * Routes the editing of one indicator kind to the fitting editor and turns the answer into a new
 * parameter set, with null standing for a cancelled edit. Kinds without an editor of their own get
 * the in-place dialog, whose body reads the catalogue when first shown and then builds its fields
 * from the form. Body and confirm callback share that form: the fields write into it, the gate
 * checks it, and confirming applies it to the original set. Changes of state reach the screen
 * through a deferred rebuild of the whole body.
 */
#include "app/widgets/chart/financial_indicator_parameters_dialog.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/chart/financial_macd_editor.h"
#include "app/widgets/chart/financial_oscillator_editor.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/view_models/financial_professional_selection.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

IndicatorParametersBody::IndicatorParametersBody(std::shared_ptr<IndicatorParametersForm> form,
                                                 FinancialIndicatorParameters::Ptr parameters,
                                                 IndicatorCatalogueLoader describe, QWidget *parent)
    : QWidget(parent), form_(std::move(form)), parameters_(std::move(parameters)), describe_(std::move(describe))
{
    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(10);
    // The first build comes before the catalogue has been read, so an unloaded form shows as a
    // progress bar here.
    rebuild();
}

bool IndicatorParametersBody::confirmable()
{
    // The new answer replaces the earlier message. No message clears the old one and lets the
    // dialog confirm; otherwise the scheduled rebuild puts the message under the fields.
    error_ = form_->gateMessage();
    deferred_.schedule();
    return !error_;
}

void IndicatorParametersBody::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times, but the definition is read once. The flag is set before
    // the task starts and is not reset, so hiding and showing the body after a failed reading does
    // not repeat it.
    if (started_)
        return;
    started_ = true;
    startDetached(load(this, describe_, form_->kind()), QStringLiteral("reading the indicator parameters"));
}

// Static and with its arguments by value, because the body may be destroyed while the catalogue is
// being read. The coroutine keeps its own loader and kind, and reaches the body only through the
// guarded pointer.
QCoro::Task<void> IndicatorParametersBody::load(QPointer<IndicatorParametersBody> body, IndicatorCatalogueLoader describe,
                                                QString kind)
{
    std::optional<IndicatorTextMap> definition;
    QString failure;
    try {
        // The call stands inside the try as well, so a loader that throws before returning a task
        // ends in the same message as one that fails while awaited.
        QCoro::Task<JsonObject> reading = describe();
        const JsonObject catalogue = co_await std::move(reading);
        definition = IndicatorEditorRules::definitionParameters(catalogue, kind, {}, {});
    } catch (...) {
        failure = IndicatorEditorRules::failureText(std::current_exception());
    }
    // The dialog may have been closed during the wait; from here on the code touches members, so a
    // vanished body ends the task.
    if (!body)
        co_return;
    // The form combines the kind's definition with the current set. On failure it stays unloaded,
    // and rebuild() then shows the message in place of the progress bar.
    if (definition)
        body->form_->load(*definition, *body->parameters_);
    else
        body->error_ = QStringLiteral("读取指标参数失败：") + failure;
    body->deferred_.schedule();
}

QWidget *IndicatorParametersBody::input(const QString &label, const QString &key, const QString &text,
                                        std::function<void(const QString &)> edited)
{
    QLineEdit *field = IndicatorEditorControls::textField(key, text, std::move(edited));
    // Digits, both comma forms and spaces can be typed, so "12，26" is accepted while "1.5" and
    // "-3" are stopped at the "." and the "-". Empty text matches too, so a missing value has to
    // be caught later than here.
    static const QRegularExpression allowed(QStringLiteral("[0-9,， ]*"));
    // setValidator() does not take ownership; the field as parent is what deletes the validator.
    field->setValidator(new QRegularExpressionValidator(allowed, field));
    return IndicatorEditorControls::labelled(label, field, this);
}

void IndicatorParametersBody::rebuild()
{
    // takeAt() hands over the layout item but not its widget, which remains a child of the body.
    // The widget is hidden at once because deleteLater() waits for the event loop, and the old row
    // would otherwise stay visible under the new ones. The trailing stretch has no widget, so only
    // its item is deleted.
    while (QLayoutItem *item = content_->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    if (!form_->loaded() && !error_) {
        auto *progress = new QProgressBar;
        // An equal minimum and maximum of 0 makes Qt show a busy bar without a percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedHeight(3);
        content_->addWidget(progress);
    }
    if (form_->loaded() && form_->kind() == u"rsi") {
        TextStyle style;
        style.fontFamily = FullDesktopMenuStyle::fontFamily();
        style.fontSize = 13;
        style.color = FullDesktopPalette::text(this).rgba();
        content_->addWidget(new FinancialText(QStringLiteral("指标周期"), {.style = style}));
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        for (const int period : IndicatorParametersForm::presetPeriods) {
            // Ticking a box writes to the form and schedules a rebuild instead of calling it,
            // since rebuild() removes the very box whose handler is still running.
            auto *box = IndicatorEditorControls::checkBox(QStringLiteral("rsi-preset-%1").arg(period), QString::number(period),
                                                          form_->presets().contains(period), [this, period](bool on) {
                                                              form_->setPreset(period, on);
                                                              deferred_.schedule();
                                                          });
            rowLayout->addWidget(box);
        }
        rowLayout->addStretch(1);
        content_->addWidget(row);
        content_->addWidget(IndicatorEditorControls::checkBox(QStringLiteral("rsi-custom-enabled"), QStringLiteral("自定义"),
                                                              form_->custom(), [this](bool on) {
                                                                  form_->setCustom(on);
                                                                  deferred_.schedule();
                                                              }));
        // The text field exists only while the custom box is ticked, which is why that box also
        // schedules a rebuild.
        if (form_->custom()) {
            // Typing updates the form without a rebuild; replacing the field at each keystroke
            // would lose the focus and the cursor position.
            content_->addWidget(input(QStringLiteral("周期（逗号分隔，可与默认周期同时显示）"), QStringLiteral("rsi-custom"),
                                      form_->customText(), [this](const QString &text) { form_->setCustomText(text); }));
        }
    } else if (form_->loaded()) {
        // One field per parameter, with the name copied into the handler because the loop's
        // reference is gone by the time the user types.
        for (const auto &[name, text] : form_->fields()) {
            content_->addWidget(input(IndicatorParametersForm::fieldLabel(name), QStringLiteral("indicator-parameter-") + name,
                                      text, [this, name](const QString &typed) { form_->setField(name, typed); }));
        }
    }
    if (error_)
        content_->addWidget(IndicatorEditorControls::message(*error_, IndicatorEditorControls::errorColor(this)));
    content_->addStretch(1);
}

namespace {

QCoro::Task<FinancialIndicatorParameters::Ptr> showInPlace(QWidget *context, FinancialIndicatorParameters::Ptr parameters,
                                                           QString kind, IndicatorCatalogueLoader describe)
{
    // Shared ownership keeps the form alive for the confirm callback even if the body has already
    // been destroyed.
    const auto form = std::make_shared<IndicatorParametersForm>(kind, *parameters);
    auto *body = new IndicatorParametersBody(form, parameters, std::move(describe));
    QWidget *scroll = IndicatorEditorControls::scroll({body});
    // Leaves 230 px of the window for the rest of the dialog, within bounds: a 600 px window gives
    // 370, a 900 px one 450 and a 250 px one 100. The minimum below is capped by the same value,
    // so it cannot exceed the maximum.
    const int tallest = std::clamp(context->window()->height() - 230, 100, 450);
    scroll->setMaximumHeight(tallest);
    scroll->setMinimumHeight(std::min(tallest, 200));
    // The gate may be asked after the body is gone; the guarded pointer then makes it answer
    // false.
    QPointer<IndicatorParametersBody> guard = body;
    FullDesktopDialogOptions options;
    options.canConfirm = [guard] { return guard && guard->confirmable(); };
    options.confirmButtonKey = QStringLiteral("indicator-parameters-apply");
    options.leading = singleScaleBoxIcon(Icon::indicatorSpanner);
    options.maxWidth = 400;
    std::function<FinancialIndicatorParameters::Ptr()> confirm = [form, parameters] { return form->apply(*parameters); };
    QCoro::Task<std::optional<FinancialIndicatorParameters::Ptr>> dialog =
        showFullDesktopDialog<FinancialIndicatorParameters::Ptr>(context, kind.toUpper() + QStringLiteral(" 参数"), scroll,
                                                                 QStringLiteral("应用"), std::move(confirm),
                                                                 std::move(options));
    const std::optional<FinancialIndicatorParameters::Ptr> answer = co_await std::move(dialog);
    // A dialog closed without confirming has no answer, which becomes the null that callers read
    // as no change.
    co_return answer.value_or(nullptr);
}

} // namespace

QCoro::Task<FinancialIndicatorParameters::Ptr>
showFinancialIndicatorParameters(QWidget *context, FinancialIndicatorParameters::Ptr parameters, QString kind,
                                 KLineListPtr previewCandles, IndicatorEditorServices services)
{
    // Only the professional kinds are matched regardless of case. The comparisons further down use
    // the kind as given, so "macd" reaches its editor but "MACD" would fall through to the
    // in-place dialog.
    const QString upper = kind.toUpper();
    if (OscillatorEditorModel::isProfessionalKind(upper)) {
        QList<ProfessionalConfiguration> family;
        for (const ProfessionalConfiguration &instance : parameters->professionalInstances()) {
            if (instance.kind() == upper)
                family.append(instance);
        }
        // The editor holds just one kind's instances, while the layout rule looks at the whole
        // set. The check therefore carries the set along and is given the edited instances to
        // judge against it.
        IndicatorLayoutCheck check = [parameters, upper](const QList<ProfessionalConfiguration> &edited) {
            return financialProfessionalLayoutProblem(*parameters, upper, edited);
        };
        QCoro::Task<std::optional<QList<ProfessionalConfiguration>>> editing = showFinancialProfessionalParameters(
            context, family, upper, std::move(previewCandles), std::move(check), services.describe,
            services.previewFactory);
        const std::optional<QList<ProfessionalConfiguration>> edited = co_await std::move(editing);
        // No value means cancelled. An empty list is a real answer and goes on, leaving the set
        // without instances of this kind.
        if (!edited)
            co_return FinancialIndicatorParameters::Ptr();
        // The other kinds keep their order and the edited family goes to the end: ATR a, ADX b,
        // ATR c with ATR edited to d becomes ADX b, ATR d.
        QList<ProfessionalConfiguration> next;
        for (const ProfessionalConfiguration &instance : parameters->professionalInstances()) {
            if (instance.kind() != upper)
                next.append(instance);
        }
        next.append(*edited);
        co_return parameters->withProfessional(next);
    }
    if (kind == u"kdj" || kind == u"wr" || kind == u"cci") {
        // The same canonical name reads the instances and writes them back, so the edit replaces
        // the family it came from.
        const QString oscillator = OscillatorConfiguration::canonical(kind);
        QCoro::Task<std::optional<QList<OscillatorConfiguration>>> editing = showFinancialOscillatorParameters(
            context, parameters->oscillatorInstances(oscillator), oscillator, services.describe);
        const std::optional<QList<OscillatorConfiguration>> edited = co_await std::move(editing);
        co_return edited ? parameters->withOscillators(oscillator, *edited) : FinancialIndicatorParameters::Ptr();
    }
    if (kind == u"macd") {
        QCoro::Task<std::optional<QList<MacdConfiguration>>> editing =
            showFinancialMacdParameters(context, parameters->macdInstances(), services.describe);
        const std::optional<QList<MacdConfiguration>> edited = co_await std::move(editing);
        co_return edited ? parameters->withMacd(*edited) : FinancialIndicatorParameters::Ptr();
    }
    QCoro::Task<FinancialIndicatorParameters::Ptr> inPlace = showInPlace(context, parameters, kind, services.describe);
    co_return co_await std::move(inPlace);
}

} // namespace tavrin
