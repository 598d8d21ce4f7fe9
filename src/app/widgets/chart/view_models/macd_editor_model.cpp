/*
 * Builds the MACD editor's working copies, decides whether they may be saved, and supplies the
 * MACD-specific steps used by the shared editor base. The create function fills the instance list
 * before it starts loading the engine definition, and validate refuses to save until that
 * definition is there.
 */
#include "app/widgets/chart/view_models/macd_editor_model.h"

namespace tavrin {

std::shared_ptr<MacdEditorModel> MacdEditorModel::create(const QList<MacdConfiguration> &instances,
                                                         IndicatorCatalogueLoader describe)
{
    auto model = std::make_shared<MacdEditorModel>(std::move(describe));
    // The round trip through JSON gives the editor its own instances, so edits do not reach the
    // caller's list.
    for (const MacdConfiguration &instance : instances)
        model->instances_.append(MacdConfiguration::restore(instance.toJson()));
    if (model->instances_.isEmpty())
        model->instances_.append(MacdConfiguration(QStringLiteral("macd")));
    startLoading(model);
    return model;
}

MacdEditorModel::MacdEditorModel(IndicatorCatalogueLoader describe) : IndicatorEditorModel(std::move(describe)) {}

bool MacdEditorModel::validate()
{
    std::optional<QString> first;
    for (const MacdConfiguration &instance : instances_) {
        first = instance.validationError();
        if (first)
            break;
    }
    // An unread definition outranks an instance's own error, so that message shows first even when
    // both apply.
    error_ = engineDefaults_ ? first : std::optional<QString>(QStringLiteral("MACD engine parameters are unavailable."));
    update();
    return !error_;
}

QString MacdEditorModel::histogramModeValue(const QString &multiplier)
{
    // Only the exact texts "2" and "1" are rewritten; "2.0" or "1.5" passes through as it is.
    if (multiplier == u"2")
        return QStringLiteral("2.0");
    if (multiplier == u"1")
        return QStringLiteral("1.0");
    return multiplier;
}

MacdConfiguration MacdEditorModel::restoreConfiguration(const JsonObject &json) const
{
    return MacdConfiguration::restore(json);
}

MacdConfiguration MacdEditorModel::newConfiguration(QString id, const std::optional<IndicatorTextMap> &parameters) const
{
    MacdConfiguration::Options options;
    // Without engine parameters the built-in defaults fill the new instance.
    options.parameters = parameters.value_or(MacdConfiguration::defaults());
    return MacdConfiguration(std::move(id), std::move(options));
}

} // namespace tavrin
