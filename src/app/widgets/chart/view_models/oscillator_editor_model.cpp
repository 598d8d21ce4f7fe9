/*
 * Runs the editor for both oscillator and professional kinds, whose instances share one list of
 * base pointers and are told apart by kind or by dynamic cast. Edits rebuild instances from JSON,
 * validate gates saving, and loadPreview computes the shown professional instance on copied
 * candles. A generation counter ties each running preview to the state it started from, so a late
 * result is dropped.
 */
#include "app/widgets/chart/view_models/oscillator_editor_model.h"

#include "candlegraph/utils/data_util.h"

#include <vector>

namespace tavrin {

std::shared_ptr<OscillatorEditorModel> OscillatorEditorModel::create(Setup setup)
{
    // The kind is copied, not moved, because the default instance below uses it again as its id.
    auto model = std::make_shared<OscillatorEditorModel>(setup.kind, std::move(setup.describe));
    for (const EditedIndicator &instance : setup.instances)
        model->instances_.append(restoreEdited(instance->toJson()));
    if (model->instances_.isEmpty())
        model->instances_.append(model->newConfiguration(setup.kind, std::nullopt));
    // The candles and the layout check are in place before loading starts, so whatever loading
    // triggers already finds them.
    model->previewCandles_ = std::move(setup.previewCandles);
    model->layoutCheck_ = std::move(setup.layoutCheck);
    startLoading(model);
    return model;
}

OscillatorEditorModel::OscillatorEditorModel(QString kind, IndicatorCatalogueLoader describe)
    : IndicatorEditorModel(std::move(describe)), kind_(std::move(kind))
{
}

bool OscillatorEditorModel::isProfessionalKind(QStringView kind)
{
    return kind == u"MA" || kind == u"BOLL" || kind == u"ATR" || kind == u"ADX" || kind == u"VWAP";
}

IndicatorTextMap OscillatorEditorModel::configurationDefaults(QStringView kind)
{
    return isProfessionalKind(kind) ? ProfessionalConfiguration::defaults(kind) : OscillatorConfiguration::defaults(kind);
}

EditedIndicator OscillatorEditorModel::restoreEdited(const JsonObject &json)
{
    // The stored kind picks the concrete class; any kind outside the professional list is restored
    // as an oscillator.
    if (isProfessionalKind(json.value(u"kind").toString()))
        return std::make_shared<const ProfessionalConfiguration>(ProfessionalConfiguration::restore(json));
    return std::make_shared<const OscillatorConfiguration>(OscillatorConfiguration::restore(json));
}

QList<OscillatorConfiguration> OscillatorEditorModel::oscillatorInstances() const
{
    QList<OscillatorConfiguration> out;
    for (const EditedIndicator &instance : instances_) {
        // Instances of the other class are skipped, so for an oscillator kind
        // professionalInstances is empty.
        if (const auto *oscillator = dynamic_cast<const OscillatorConfiguration *>(instance.get()))
            out.append(*oscillator);
    }
    return out;
}

QList<ProfessionalConfiguration> OscillatorEditorModel::professionalInstances() const
{
    QList<ProfessionalConfiguration> out;
    for (const EditedIndicator &instance : instances_) {
        if (const auto *overlay = dynamic_cast<const ProfessionalConfiguration *>(instance.get()))
            out.append(*overlay);
    }
    return out;
}

bool OscillatorEditorModel::validate()
{
    std::optional<QString> first;
    for (const EditedIndicator &instance : instances_) {
        first = instance->validationError();
        if (first)
            break;
    }
    error_ = engineDefaults_ ? first : std::optional<QString>(QStringLiteral("Indicator engine parameters are unavailable."));
    update();
    if (layoutCheck_) {
        // The layout check runs even when an error is already set, but its answer counts only when
        // there is none, so an instance's own error is shown first.
        const std::optional<QString> refused = layoutCheck_(professionalInstances());
        if (!error_ && refused) {
            error_ = refused;
            update();
        }
    }
    return !error_;
}

void OscillatorEditorModel::level(const QString &name, const QString &text)
{
    // The change carries the full set of levels with one entry replaced, so the other levels keep
    // their values.
    JsonObject levels = shown()->toJson().value(u"levels").toObject();
    levels.insert(name, text);
    change(JsonObject{{QStringLiteral("levels"), levels}});
}

EditedIndicator OscillatorEditorModel::newConfiguration(QString id, const std::optional<IndicatorTextMap> &parameters) const
{
    // Going through JSON lets restoreEdited choose the class, so new and restored instances are
    // built the same way.
    return restoreEdited(JsonObject{{QStringLiteral("id"), std::move(id)},
                                    {QStringLiteral("kind"), kind_},
                                    {QStringLiteral("parameters"), parameters.value_or(configurationDefaults(kind_)).toJson()}});
}

void OscillatorEditorModel::changed()
{
    previewData_.reset();
    previewBusy_ = false;
    // Raising the counter makes a running preview fail its generation test when it resumes. Its
    // busy flag is cleared here because that preview will no longer do so.
    ++previewGeneration_;
}

QCoro::Task<void> OscillatorEditorModel::loadPreview(std::shared_ptr<OscillatorEditorModel> model)
{
    // On refusal validate has already set and announced the error.
    if (!model->validate())
        co_return;
    if (!model->previewCandles_ || model->previewCandles_->empty()) {
        model->error_ = QStringLiteral("Load chart history to preview this indicator.");
        model->update();
        co_return;
    }
    const auto *shown = dynamic_cast<const ProfessionalConfiguration *>(model->shown().get());
    if (!shown)
        co_return;
    // The instance is copied because the model may be edited or destroyed while the calculation is
    // awaited.
    const ProfessionalConfiguration instance = *shown;
    // If this preview takes generation 5 and an edit or a newer preview raises the counter to 6,
    // this one ends without touching the model.
    const int generation = ++model->previewGeneration_;
    model->previewBusy_ = true;
    model->update();

    // The engine writes its values into the candles: the chart's own stay
    // untouched.
    auto copies = std::make_shared<KLineList>();
    copies->reserve(model->previewCandles_->size());
    for (const auto &candle : *model->previewCandles_)
        copies->push_back(std::make_shared<KLineEntity>(KLineEntity::copy(*candle)));
    // Only a weak reference is kept across the wait, so a running calculation does not keep a
    // closed editor's model alive.
    const std::weak_ptr<OscillatorEditorModel> guard = model;
    model.reset();

    DataUtil::calculateStudies(copies, JsonArray{instance.study()});
    QCoro::Task<void> settling = DataUtil::settled(copies);
    co_await std::move(settling);

    const std::shared_ptr<OscillatorEditorModel> alive = guard.lock();
    if (!alive || alive->previewGeneration_ != generation)
        co_return;
    alive->previewBusy_ = false;
    alive->error_ = DataUtil::failureFor(copies);
    // A failed calculation leaves the preview data null and its message in the error.
    alive->previewData_ = alive->error_ ? KLineListPtr() : copies;
    JsonObject drawn = instance.toJson();
    // The pane is set to 0 only in the copy used for drawing; the study was calculated from the
    // instance as edited, which keeps its own pane.
    drawn.insert(QStringLiteral("pane"), 0);
    const auto configurations = std::make_shared<const std::vector<ProfessionalConfiguration>>(
        std::vector<ProfessionalConfiguration>{ProfessionalConfiguration::restore(drawn)});
    // All candles share one configuration list. They get it before update announces the preview.
    for (const auto &candle : *copies)
        candle->professionalConfigurations = configurations;
    alive->update();
}

} // namespace tavrin
