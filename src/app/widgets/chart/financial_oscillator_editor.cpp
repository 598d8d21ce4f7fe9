/*
 * Edits two families of indicators, oscillators and professional ones, in one widget over a shared
 * OscillatorEditorModel. Oscillator pages are laid out by kind in code, while professional pages
 * follow the parameters and levels stored in the instance and add a preview area. Edits go to the
 * model, and its updates refresh the row and then either the preview alone, while a text field is
 * typing, or all pages through a scheduled rebuild. The two show functions wrap their instances as
 * shared const objects, run the common openEditor and take back a list of their own type.
 */
#include "app/widgets/chart/financial_oscillator_editor.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/indicator_editor_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Looks the name up in a short table by exact, case-sensitive match: "di_length" gives "DI
// Length". A name without an entry is returned unchanged, so a new parameter still gets a readable
// field before a label is added here.
QString parameterLabel(const QString &name)
{
    static const QList<std::pair<const char *, const char *>> labels{
        {"type", "MA Type"},
        {"length", "Length"},
        {"di_length", "DI Length"},
        {"adx_smoothing", "ADX Smoothing"},
        {"stddev_multiplier", "Standard Deviation Multiplier"},
        {"source", "Source"},
        {"ma_type", "Middle MA Type"},
        {"smoothing", "Smoothing"},
        {"anchor", "Anchor"},
        {"calendar", "Verified Calendar"},
        {"timezone", "Timezone"},
        {"volume_type", "Verified Volume Type"},
        {"bar_interval_seconds", "Bar Interval (seconds)"},
        {"reference_level", "Reference Level"},
    };
    for (const auto &[key, label] : labels) {
        if (name == QLatin1String(key))
            return QString::fromLatin1(label);
    }
    return name;
}

// Only the visible text is raised to upper case. The value keeps its spelling, because that is
// what goes back to the model: "hlc3" is shown as "HLC3" and stored as "hlc3".
IndicatorOptions upperCaseOptions(const QStringList &values)
{
    IndicatorOptions out;
    for (const QString &value : values)
        out.append({value, value.toUpper()});
    return out;
}

// A titled section whose content shows only while it is opened.
QWidget *collapsed(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("oscillator-advanced"));
    toggle->setText(fullDesktopText(title));
    toggle->setCheckable(true);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    layout->addWidget(toggle);
    layout->addWidget(content);
    // Hiding the content explicitly makes Qt keep it hidden when the surrounding box is shown; a
    // child that was never hidden would appear together with its parent.
    content->setVisible(false);
    // The content is the context object, so the connection ends when it is destroyed. The toggle
    // is the sender and thus exists whenever the lambda runs.
    QObject::connect(toggle, &QToolButton::toggled, content, [toggle, content](bool open) {
        content->setVisible(open);
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return box;
}

// The text contains a character outside Latin-1-safe ASCII, the multiplication sign, so it has to
// be read with fromUtf8, unlike the labels above.
const char *vwapNote()
{
    return "VWAP requires an explicitly selected volume type (real or tick), a 24×7 calendar, intraday bars and "
           "complete history from the anchor. Unknown volume or calendar remains unavailable. The chart uses its "
           "selected bar interval. Fixed UTC offsets only; exchange/DST sessions are unsupported.";
}

} // namespace

FinancialOscillatorEditor::FinancialOscillatorEditor(std::shared_ptr<OscillatorEditorModel> model,
                                                     IndicatorPreviewFactory previewFactory, QWidget *parent)
    : QWidget(parent), model_(std::move(model)),
      previewFactory_(previewFactory ? std::move(previewFactory) : IndicatorPreviewChart::factory())
{
    // The frame must be attached before rebuild uses it, and the subscription starts only when the
    // first pages stand, so its callback always finds them.
    frame_ = IndicatorEditorFrame::attach(this, QStringLiteral("oscillator-"), model_.get());
    rebuild();
    updates_ = model_->updates().subscribe([this](const quint64 &) {
        refreshRow();
        // While a field is typing the pages must stay, or the field being edited would be
        // replaced. The preview is renewed on its own, because a changed parameter can change what
        // it shows; otherwise the scheduled rebuild renews it too.
        if (typing_)
            refreshPreview();
        else
            deferred_.schedule();
    });
}


void FinancialOscillatorEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        deferred_.schedule();
}

void FinancialOscillatorEditor::rebuild()
{
    refreshRow();
    frame_->setPages(parametersPage(), stylePage(), visibilityPage());
    // This has to follow the building of the pages: professionalParameters creates a fresh, empty
    // slot, and the button and chart are put into it here.
    refreshPreview();
}

void FinancialOscillatorEditor::refreshRow()
{
    const QString title = model_->shown()->title();
    IndicatorEditorFrame::Row row;
    // Label and tips are joined from separately translated pieces. The spaces inside " Instance",
    // "Add " and "Remove " belong to the lookup texts and separate them from the title.
    row.instanceLabel = fullDesktopText(title) + fullDesktopText(QStringLiteral(" Instance"));
    for (const EditedIndicator &instance : model_->instances())
        row.instanceLabels.append(instance->label());
    row.selectedIndex = model_->selectedIndex();
    row.addTip = fullDesktopText(QStringLiteral("Add ")) + fullDesktopText(title);
    row.removeTip = fullDesktopText(QStringLiteral("Remove ")) + fullDesktopText(title);
    row.canAdd = model_->canAdd();
    row.canRemove = model_->canRemove();
    row.canReset = model_->canReset();
    row.error = model_->error();
    frame_->setRow(row);
}

// Empties the slot and fills it again from the model's current state: a button, then a chart if
// there is data. It can be called at any time, since without a slot, as on an oscillator's page,
// it does nothing.
void FinancialOscillatorEditor::refreshPreview()
{
    if (!previewSlot_)
        return;
    QLayout *layout = previewSlot_->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // deleteLater removes the widget only when the event loop gets to it, so it is hidden
            // first to keep the old chart from showing beside the new one.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    auto *button = new QPushButton(fullDesktopText(model_->previewBusy() ? QStringLiteral("Calculating…")
                                                                         : QStringLiteral("Preview")));
    button->setObjectName(QStringLiteral("professional-preview"));
    button->setFlat(true);
    // The button is disabled while a calculation runs, so a second one cannot be started from
    // here. It becomes usable on the first refresh that finds previewBusy() false.
    button->setEnabled(!model_->previewBusy());
    connect(button, &QPushButton::clicked, this, [this] {
        // The click handler returns without waiting for the calculation. Its outcome is not
        // handled here: the chart appears on a later refresh that finds previewData() set.
        startDetached(OscillatorEditorModel::loadPreview(model_), QStringLiteral("an indicator preview"));
    });
    layout->addWidget(button);
    if (model_->previewData()) {
        // A supplied factory has to return a widget, as the result is used directly. The slot's
        // layout then takes it over, and the next refresh disposes of it.
        QWidget *chart = previewFactory_(model_->previewData());
        chart->setObjectName(QStringLiteral("professional-preview-chart"));
        chart->setFixedHeight(IndicatorPreviewChart::previewHeight);
        layout->addWidget(chart);
    }
}

// Serves parameters and levels alike. The level flag decides both where the text is read from and
// which model method receives the edit, so the two always belong together.
QWidget *FinancialOscillatorEditor::field(const QString &name, const QString &label, bool level)
{
    const EditedIndicator &shown = model_->shown();
    const QString key = QStringLiteral("oscillator-%1-%2-%3").arg(shown->id()).arg(model_->revision()).arg(name);
    const QString text = level ? shown->levels().value(name) : shown->parameters().value(name);
    auto *edit = IndicatorEditorControls::textField(key, text, [this, name, level](const QString &typed) {
        // Set around the model call so that the subscription, when called from within it, keeps
        // this field in place. An update sent after the reset leads to a full rebuild.
        typing_ = true;
        if (level)
            model_->level(name, typed);
        else
            model_->parameter(name, typed);
        typing_ = false;
    });
    return IndicatorEditorControls::labelled(label, edit, this);
}

QWidget *FinancialOscillatorEditor::select(const QString &name, const QString &label, const IndicatorOptions &options,
                                           const QString &current, std::function<void(const QString &)> chosen)
{
    return IndicatorEditorControls::labelled(
        label,
        IndicatorEditorControls::select(QStringLiteral("oscillator-") + name, name, options, current, std::move(chosen)),
        this);
}

// Chooses the controls by kind, with exact, case-sensitive comparison. "kdj" gets length, two
// smoothings, a method and two levels; "cci" gets length, source, a folded constant and three
// levels; another kind, such as "WILLR", gets length, overbought and oversold.
QList<QWidget *> FinancialOscillatorEditor::oscillatorParameters()
{
    const QString &kind = model_->kind();
    const IndicatorTextMap &parameters = model_->shown()->parameters();
    QList<QWidget *> views{field(QStringLiteral("length"), QStringLiteral("Length"))};
    if (kind == u"kdj") {
        views.append(field(QStringLiteral("k_smoothing"), QStringLiteral("K Smoothing")));
        views.append(field(QStringLiteral("d_smoothing"), QStringLiteral("D Smoothing")));
        // There is a single method to choose from, so the drop-down tells the user which smoothing
        // applies rather than offering a choice.
        views.append(select(QStringLiteral("smoothing_method"), QStringLiteral("Smoothing Method"),
                            {{QStringLiteral("smma"), QStringLiteral("SMMA")}}, parameters.value(u"smoothing_method"),
                            [this](const QString &v) { model_->parameter(QStringLiteral("smoothing_method"), v); }));
    } else if (kind == u"cci") {
        views.append(select(QStringLiteral("source"), QStringLiteral("Source"),
                            upperCaseOptions({QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                              QStringLiteral("close"), QStringLiteral("hl2"), QStringLiteral("hlc3"),
                                              QStringLiteral("ohlc4")}),
                            parameters.value(u"source"),
                            [this](const QString &v) { model_->parameter(QStringLiteral("source"), v); }));
        views.append(collapsed(QStringLiteral("Advanced"), field(QStringLiteral("constant"), QStringLiteral("Constant"))));
    }
    // The levels carry different names for "cci", and the names are the keys into levels(). The
    // true argument sends the edits to level() instead of parameter().
    if (kind == u"cci") {
        views.append(field(QStringLiteral("upper_level"), QStringLiteral("Upper Level"), true));
        views.append(field(QStringLiteral("lower_level"), QStringLiteral("Lower Level"), true));
        views.append(field(QStringLiteral("midline"), QStringLiteral("Midline"), true));
    } else {
        views.append(field(QStringLiteral("overbought"), QStringLiteral("Overbought"), true));
        views.append(field(QStringLiteral("oversold"), QStringLiteral("Oversold"), true));
    }
    return views;
}

// Makes one control for each parameter and level stored in the instance, in the order of the
// stored map. A parameter that is not in the instance gets no control, so a new one shows up here
// as soon as the configuration contains it.
QList<QWidget *> FinancialOscillatorEditor::professionalParameters()
{
    const EditedIndicator &shown = model_->shown();
    const ProfessionalConfiguration::Choices choices = ProfessionalConfiguration::choices(model_->kind());
    QList<QWidget *> views;
    for (const auto &[name, value] : shown->parameters()) {
        const auto choice = std::find_if(choices.begin(), choices.end(), [&](const auto &c) { return c.first == name; });
        // A parameter with a list of allowed values becomes a drop-down and one without becomes a
        // text field. The name is copied into the lambda because the loop variable is gone when
        // the user chooses.
        if (choice != choices.end()) {
            views.append(select(name, parameterLabel(name), upperCaseOptions(choice->second), value,
                                [this, name](const QString &v) { model_->parameter(name, v); }));
        } else {
            views.append(field(name, parameterLabel(name)));
        }
    }
    for (const auto &[name, value] : shown->levels())
        views.append(field(name, parameterLabel(name), true));
    if (model_->kind() == u"VWAP")
        views.append(IndicatorEditorControls::message(QString::fromUtf8(vwapNote()), FullDesktopPalette::muted(this)));
    auto *slot = new QWidget;
    auto *slotLayout = new QVBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // The slot is only remembered here, still empty. refreshPreview fills it at the end of rebuild
    // and again on each update sent while typing.
    previewSlot_ = slot;
    views.append(slot);
    return views;
}

QWidget *FinancialOscillatorEditor::parametersPage()
{
    // Forgets the slot of the previous page, which may still exist for a while.
    // professionalParameters sets a new one; oscillatorParameters does not, and refreshPreview
    // then returns early instead of filling a discarded page.
    previewSlot_.clear();
    return IndicatorEditorControls::scroll(model_->professional() ? professionalParameters() : oscillatorParameters());
}

// Names a colour by its position. For "kdj" index 0 gives "K Line Color" and index 3, past the
// three names, gives "#4 Line Color"; professional kinds take their names from ports(). Any other
// kind gets the same plain label for every index.
QString FinancialOscillatorEditor::colorLabel(int index) const
{
    const QString &kind = model_->kind();
    QStringList names;
    if (model_->professional())
        names = ProfessionalConfiguration::ports(kind);
    else if (kind == u"kdj")
        names = {QStringLiteral("K"), QStringLiteral("D"), QStringLiteral("J")};
    else
        return QStringLiteral("Line Color");
    // A stored instance may carry more colours than the kind has outputs.
    const QString name = index < names.size() ? names.at(index) : QStringLiteral("#%1").arg(index + 1);
    return name + QStringLiteral(" Line Color");
}

QWidget *FinancialOscillatorEditor::stylePage()
{
    const EditedIndicator &shown = model_->shown();
    QList<QWidget *> views;
    // The cast yields null for an oscillator, so the band fill box needs both a professional
    // instance and the kind "BOLL".
    const auto *overlay = dynamic_cast<const ProfessionalConfiguration *>(shown.get());
    if (overlay && model_->kind() == u"BOLL") {
        views.append(IndicatorEditorControls::checkBox(
            QStringLiteral("oscillator-bandFill"), QStringLiteral("Band Fill"), overlay->bandFill(),
            [this](bool on) { model_->change(JsonObject{{QStringLiteral("bandFill"), on}}); }));
    }
    const QList<quint32> colors = shown->colors();
    for (int i = 0; i < colors.size(); ++i) {
        auto *combo = IndicatorEditorControls::colorSelect(
            QStringLiteral("oscillator-color-%1").arg(i), colors.at(i), OscillatorEditorModel::presetColors,
            [this, i](quint32 chosen) {
                // The model takes the colours as a whole list, so one change sends them all. The
                // list is read again at the moment of choosing, not captured when the page was
                // built, so that a change made to another colour in between is not undone.
                QList<quint32> next = model_->shown()->colors();
                next[i] = chosen;
                JsonArray array;
                for (const quint32 color : next)
                    array.append(qint64(color));
                model_->change(JsonObject{{QStringLiteral("colors"), array}});
            });
        views.append(IndicatorEditorControls::labelled(fullDesktopText(colorLabel(i)), combo, this));
    }
    views.append(select(QStringLiteral("lineWidth"), QStringLiteral("Line Width"), IndicatorEditorRules::lineWidthOptions(),
                        IndicatorEditorRules::lineWidthValue(shown->lineWidth()), [this](const QString &value) {
                            // The chosen text is turned into a number before it is stored, so
                            // "2.5" arrives as 2.5.
                            model_->change(
                                JsonObject{{QStringLiteral("lineWidth"), JsonNumber::fromDouble(value.toDouble())}});
                        }));
    views.append(IndicatorEditorControls::checkBox(
        QStringLiteral("oscillator-referenceLinesVisible"), QStringLiteral("Reference Lines"),
        shown->referenceLinesVisible(),
        [this](bool on) { model_->change(JsonObject{{QStringLiteral("referenceLinesVisible"), on}}); }));
    views.append(IndicatorEditorControls::checkBox(
        QStringLiteral("oscillator-visible"), QStringLiteral("Visibility"), shown->visible(),
        [this](bool on) { model_->change(JsonObject{{QStringLiteral("visible"), on}}); }));
    return IndicatorEditorControls::scroll(views);
}

QWidget *FinancialOscillatorEditor::visibilityPage()
{
    QList<QWidget *> views;
    const auto *overlay = dynamic_cast<const ProfessionalConfiguration *>(model_->shown().get());
    // The pane can be chosen only for a professional indicator that is not an overlay. The stored
    // number counts from zero and the label from one: pane 0 is shown as "Pane 1", and choosing
    // "Pane 2" stores 1.
    if (overlay && !overlay->overlay()) {
        views.append(select(QStringLiteral("pane"), QStringLiteral("Pane"),
                            {{QStringLiteral("0"), QStringLiteral("Pane 1")}, {QStringLiteral("1"), QStringLiteral("Pane 2")}},
                            QString::number(overlay->pane()), [this](const QString &value) {
                                model_->change(JsonObject{{QStringLiteral("pane"), value.toInt()}});
                            }));
    }
    views.append(IndicatorEditorControls::timeframeControls(
        QStringLiteral("oscillator-"), model_->shown()->timeframes(), [this](bool all) { model_->setAllTimeframes(all); },
        [this](const QString &code, bool ticked) { model_->toggleTimeframe(code, ticked); }));
    return IndicatorEditorControls::scroll(views);
}

namespace {

// Opens the editor over the context and answers the saved model's
// instances through `answer`, or nothing.
template <typename T>
QCoro::Task<std::optional<QList<T>>> openEditor(QWidget *context, QString title, OscillatorEditorModel::Setup setup,
                                                QString confirmKey, IndicatorPreviewFactory previewFactory,
                                                std::function<QList<T>(const OscillatorEditorModel &)> answer)
{
    // The callbacks below must not own the model, because the editor does. Creating it inside the
    // lambda ends the local shared pointer there, so this suspended coroutine does not keep the
    // model alive behind the dialog.
    std::weak_ptr<OscillatorEditorModel> model;
    auto *editor = [&] {
        const std::shared_ptr<OscillatorEditorModel> created = OscillatorEditorModel::create(std::move(setup));
        model = created;
        return new FinancialOscillatorEditor(created, std::move(previewFactory));
    }();
    // Read once before the dialog opens, from the window around the context, which therefore must
    // not be null.
    editor->setFixedHeight(IndicatorEditorFrame::heightFor(context->window()->height()));
    FullDesktopDialogOptions options;
    options.canConfirm = [model] {
        const auto alive = model.lock();
        // Runs the model's validation each time the dialog asks; if the model is gone the answer
        // is no.
        return alive && alive->validate();
    };
    options.cancelLabel = QStringLiteral("Cancel");
    options.confirmButtonKey = std::move(confirmKey);
    options.leading = singleScaleBoxIcon(Icon::indicatorSpanner);
    options.maxWidth = 560;
    // The answer function turns the model's mixed list into the caller's type, which is the only
    // part that differs between the two indicator families. A vanished model gives an empty list,
    // while an unsaved dialog gives no value at all.
    std::function<QList<T>()> confirm = [model, answer = std::move(answer)] {
        const auto alive = model.lock();
        return alive ? answer(*alive) : QList<T>{};
    };
    QCoro::Task<std::optional<QList<T>>> dialog = showFullDesktopDialog<QList<T>>(
        context, std::move(title), editor, QStringLiteral("Save"), std::move(confirm), std::move(options));
    co_return co_await std::move(dialog);
}

} // namespace

QCoro::Task<std::optional<QList<OscillatorConfiguration>>>
showFinancialOscillatorParameters(QWidget *context, QList<OscillatorConfiguration> instances, QString kind,
                                  IndicatorCatalogueLoader describe)
{
    // The kind is copied, not moved, because the title below still needs it.
    OscillatorEditorModel::Setup setup{.kind = kind, .describe = std::move(describe)};
    // Each instance is copied into a shared const object, so the caller's configurations are not
    // touched by editing. The changed ones come back only through the returned list.
    for (const OscillatorConfiguration &instance : instances)
        setup.instances.append(std::make_shared<const OscillatorConfiguration>(instance));
    // One kind has a written-out title; the others are shown in upper case, so "kdj" becomes
    // "KDJ".
    const QString title = kind == u"WILLR" ? QStringLiteral("Williams %R") : kind.toUpper();
    QCoro::Task<std::optional<QList<OscillatorConfiguration>>> editing = openEditor<OscillatorConfiguration>(
        context, title, std::move(setup), QStringLiteral("oscillator-save"), {},
        [](const OscillatorEditorModel &model) { return model.oscillatorInstances(); });
    co_return co_await std::move(editing);
}

QCoro::Task<std::optional<QList<ProfessionalConfiguration>>>
showFinancialProfessionalParameters(QWidget *context, QList<ProfessionalConfiguration> instances, QString kind,
                                    KLineListPtr previewCandles, IndicatorLayoutCheck layoutCheck,
                                    IndicatorCatalogueLoader describe, IndicatorPreviewFactory previewFactory)
{
    OscillatorEditorModel::Setup setup{.kind = kind,
                                       .describe = std::move(describe),
                                       .previewCandles = std::move(previewCandles),
                                       .layoutCheck = std::move(layoutCheck)};
    for (const ProfessionalConfiguration &instance : instances)
        setup.instances.append(std::make_shared<const ProfessionalConfiguration>(instance));
    // The title comes from a temporary configuration of this kind rather than from the first
    // instance, so the dialog has one even when the list is empty.
    const QString title = ProfessionalConfiguration(QString(), kind).title();
    QCoro::Task<std::optional<QList<ProfessionalConfiguration>>> editing = openEditor<ProfessionalConfiguration>(
        context, title, std::move(setup), QString(), std::move(previewFactory),
        [](const OscillatorEditorModel &model) { return model.professionalInstances(); });
    co_return co_await std::move(editing);
}

} // namespace tavrin
