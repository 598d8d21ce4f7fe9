/*
 * Builds the MACD editor from a shared MacdEditorModel and runs it as a dialog. The pages hold no
 * values of their own: controls are filled from the model's shown instance, and an edit calls the
 * model, whose update comes back through the subscription. That update always refreshes the
 * instance row and, unless a text field caused it, schedules new pages.
 * showFinancialMacdParameters creates the model, leaves the editor as its owner and reads the
 * instances back when Save is confirmed.
 */
#include "app/widgets/chart/financial_macd_editor.h"

#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/indicator_editor_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Built once, on first use, and then shared, so callers may keep the reference. The value and the
// visible text are the same string.
const IndicatorOptions &sourceOptions()
{
    static const IndicatorOptions options = [] {
        IndicatorOptions out;
        for (const char *source : {"open", "high", "low", "close", "hl2", "hlc3", "ohlc4"})
            out.append({QString::fromLatin1(source), QString::fromLatin1(source)});
        return out;
    }();
    return options;
}

const IndicatorOptions &averageOptions()
{
    static const IndicatorOptions options{{QStringLiteral("ema"), QStringLiteral("EMA")},
                                          {QStringLiteral("sma"), QStringLiteral("SMA (Advanced)")}};
    return options;
}

// The values are texts that must match what histogramModeValue returns, or the drop-down would
// have no entry for the current setting.
const IndicatorOptions &histogramOptions()
{
    static const IndicatorOptions options{{QStringLiteral("1.0"), QStringLiteral("Standard (1×)")},
                                          {QStringLiteral("2.0"), QStringLiteral("Scaled (2×)")}};
    return options;
}

} // namespace

FinancialMacdEditor::FinancialMacdEditor(std::shared_ptr<MacdEditorModel> model, QWidget *parent)
    : QWidget(parent), model_(std::move(model))
{
    // The frame has to exist before rebuild, which fills its row and pages. Subscribing comes
    // last, so the callback cannot run before the frame and the first pages are there.
    frame_ = IndicatorEditorFrame::attach(this, QStringLiteral("macd-"), model_.get());
    rebuild();
    updates_ = model_->updates().subscribe([this](const quint64 &) {
        refreshRow();
        if (!typing_)
            deferred_.schedule();
    });
}


void FinancialMacdEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        deferred_.schedule();
}

void FinancialMacdEditor::rebuild()
{
    refreshRow();
    frame_->setPages(parametersPage(), stylePage(), visibilityPage());
}

// Touches only the frame's row and message, never the pages, so it can run on every update, even
// in the middle of a keystroke.
void FinancialMacdEditor::refreshRow()
{
    IndicatorEditorFrame::Row row;
    row.instanceLabel = QStringLiteral("MACD Instance");
    for (const MacdConfiguration &instance : model_->instances())
        row.instanceLabels.append(instance.label());
    row.selectedIndex = model_->selectedIndex();
    row.addTip = QStringLiteral("Add MACD");
    row.removeTip = QStringLiteral("Remove MACD");
    row.canAdd = model_->canAdd();
    row.canRemove = model_->canRemove();
    row.canReset = model_->canReset();
    row.error = model_->error();
    frame_->setRow(row);
}

QWidget *FinancialMacdEditor::field(const QString &name, const QString &label)
{
    const MacdConfiguration &shown = model_->shown();
    // The key combines instance, revision and parameter: instance "a" at revision 3 gives
    // "macd-a-3-fast" for the fast length. A new revision or another instance therefore gives the
    // field a new key.
    const QString key =
        QStringLiteral("macd-%1-%2-%3").arg(shown.id()).arg(model_->revision()).arg(name);
    auto *edit = IndicatorEditorControls::textField(key, shown.parameters().value(name), [this, name](const QString &text) {
        // The flag covers only updates sent during this call. One that arrives after it is reset
        // counts as an outside change and schedules new pages.
        typing_ = true;
        model_->parameter(name, text);
        typing_ = false;
    });
    return IndicatorEditorControls::labelled(label, edit, this);
}

QWidget *FinancialMacdEditor::select(const QString &name, const QString &label, const IndicatorOptions &options,
                                     const QString &current, std::function<void(const QString &)> chosen)
{
    return IndicatorEditorControls::labelled(
        label, IndicatorEditorControls::select(QStringLiteral("macd-") + name, name, options, current, std::move(chosen)),
        this);
}

QWidget *FinancialMacdEditor::color(const QString &key, const QString &label, quint32 current)
{
    auto *combo = IndicatorEditorControls::colorSelect(QStringLiteral("macd-") + key, current,
                                                       MacdEditorModel::presetColors, [this, key](quint32 chosen) {
                                                           // The colour is widened to qint64 because an opaque
                                                           // one does not fit a signed 32-bit integer:
                                                           // 0xFF000000 is 4278190080, above the limit of
                                                           // 2147483647.
                                                           model_->change(JsonObject{{key, qint64(chosen)}});
                                                       });
    return IndicatorEditorControls::labelled(label, combo, this);
}

QWidget *FinancialMacdEditor::parametersPage()
{
    const IndicatorTextMap &parameters = model_->shown().parameters();
    // The inner lambda copies the name and this, so it outlives both the setter and this function.
    // It leaves typing_ false, so a choice in a drop-down is followed by a rebuild, unlike a typed
    // length.
    const auto setter = [this](const QString &name) {
        return [this, name](const QString &value) { model_->parameter(name, value); };
    };
    return IndicatorEditorControls::scroll({
        field(QStringLiteral("fast"), QStringLiteral("Fast Length")),
        field(QStringLiteral("slow"), QStringLiteral("Slow Length")),
        field(QStringLiteral("signal"), QStringLiteral("Signal Length")),
        select(QStringLiteral("source"), QStringLiteral("Source"), sourceOptions(), parameters.value(u"source"),
               setter(QStringLiteral("source"))),
        select(QStringLiteral("oscillator_ma_type"), QStringLiteral("Oscillator MA Type"), averageOptions(),
               parameters.value(u"oscillator_ma_type"), setter(QStringLiteral("oscillator_ma_type"))),
        select(QStringLiteral("signal_ma_type"), QStringLiteral("Signal MA Type"), averageOptions(),
               parameters.value(u"signal_ma_type"), setter(QStringLiteral("signal_ma_type"))),
        select(QStringLiteral("histogram_multiplier"), QStringLiteral("Histogram Mode"), histogramOptions(),
               MacdEditorModel::histogramModeValue(parameters.value(u"histogram_multiplier")),
               setter(QStringLiteral("histogram_multiplier"))),
    });
}

QWidget *FinancialMacdEditor::stylePage()
{
    const MacdConfiguration &shown = model_->shown();
    auto *zeroLine = IndicatorEditorControls::checkBox(
        QStringLiteral("macd-zeroLineVisible"), QStringLiteral("Zero Line Visibility"), shown.zeroLineVisible(),
        [this](bool ticked) { model_->change(JsonObject{{QStringLiteral("zeroLineVisible"), ticked}}); });
    return IndicatorEditorControls::scroll({
        color(QStringLiteral("macdColor"), QStringLiteral("MACD Line Color"), shown.macdColor()),
        color(QStringLiteral("signalColor"), QStringLiteral("Signal Line Color"), shown.signalColor()),
        select(QStringLiteral("lineWidth"), QStringLiteral("Line Width"), IndicatorEditorRules::lineWidthOptions(),
               IndicatorEditorRules::lineWidthValue(shown.lineWidth()),
               [this](const QString &value) {
                   // The drop-down deals in text while the model takes a number, so "1.5" is sent
                   // as 1.5.
                   model_->change(JsonObject{{QStringLiteral("lineWidth"), JsonNumber::fromDouble(value.toDouble())}});
               }),
        color(QStringLiteral("positiveColor"), QStringLiteral("Histogram Positive Color"), shown.positiveColor()),
        color(QStringLiteral("negativeColor"), QStringLiteral("Histogram Negative Color"), shown.negativeColor()),
        zeroLine,
    });
}

QWidget *FinancialMacdEditor::visibilityPage()
{
    return IndicatorEditorControls::scroll(IndicatorEditorControls::timeframeControls(
        QStringLiteral("macd-"), model_->shown().timeframes(), [this](bool all) { model_->setAllTimeframes(all); },
        [this](const QString &code, bool ticked) { model_->toggleTimeframe(code, ticked); }));
}

QCoro::Task<std::optional<QList<MacdConfiguration>>>
showFinancialMacdParameters(QWidget *context, QList<MacdConfiguration> instances, IndicatorCatalogueLoader describe)
{
    // The dialog callbacks get a weak pointer, so they do not keep the model alive once the editor
    // is gone. The model is created inside a lambda so that its local shared pointer ends there;
    // otherwise this coroutine would hold the model for as long as the dialog is open.
    std::weak_ptr<MacdEditorModel> model;
    auto *editor = [&] {
        const std::shared_ptr<MacdEditorModel> created = MacdEditorModel::create(instances, std::move(describe));
        model = created;
        return new FinancialMacdEditor(created);
    }();
    // The height follows the window that contains the context, so context must not be null, and it
    // is read once, before the dialog opens.
    editor->setFixedHeight(IndicatorEditorFrame::heightFor(context->window()->height()));
    FullDesktopDialogOptions options;
    options.canConfirm = [weak = model] {
        // Validation runs on the live model and a vanished model refuses confirmation.
        const auto alive = weak.lock();
        return alive && alive->validate();
    };
    options.cancelLabel = QStringLiteral("Cancel");
    options.confirmButtonKey = QStringLiteral("macd-save");
    options.leading = singleScaleBoxIcon(Icon::indicatorSpanner);
    options.maxWidth = 560;
    std::function<QList<MacdConfiguration>()> confirm = [weak = model] {
        const auto alive = weak.lock();
        // The empty list only stands in for a model that no longer exists. It is a value, distinct
        // from the empty optional that means the dialog was not saved.
        return alive ? alive->instances() : QList<MacdConfiguration>{};
    };
    QCoro::Task<std::optional<QList<MacdConfiguration>>> dialog = showFullDesktopDialog<QList<MacdConfiguration>>(
        context, QStringLiteral("MACD"), editor, QStringLiteral("Save"), std::move(confirm), std::move(options));
    co_return co_await std::move(dialog);
}

} // namespace tavrin
