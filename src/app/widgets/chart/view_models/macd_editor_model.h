#pragma once

#include "app/widgets/chart/view_models/indicator_editor_model.h"
#include "candlegraph/entity/macd_configuration.h"

#include <array>
#include <memory>

namespace tavrin {

// The MACD editor's working state: 1 to 8 MACD instances edited as copies
// of the caller's, with new and reset instances taken from the engine's
// "macd" definition. Save is allowed only once that definition is read
// and every instance is valid.
class MacdEditorModel : public IndicatorEditorModel<MacdEditorModel, MacdConfiguration> {
public:
    static constexpr int maxInstances = 8;
    static constexpr std::array<quint32, 7> presetColors{0xFF55B8F3, 0xFFFFC857, 0xFF22C984, 0xFFEF5366,
                                                          0xFFAB7CF6, 0xFFF080BA, 0xFFE4EDF6};

    // Deep copies of the instances (one default "macd" when there are
    // none); the engine's definition is read at once.
    static std::shared_ptr<MacdEditorModel> create(const QList<MacdConfiguration> &instances,
                                                   IndicatorCatalogueLoader describe);

    explicit MacdEditorModel(IndicatorCatalogueLoader describe);

    // The Save gate: sets or clears the message and answers whether the
    // instances may be saved.
    bool validate();

    // The "Histogram Mode" value shown for a stored multiplier.
    static QString histogramModeValue(const QString &multiplier);

    MacdConfiguration restoreConfiguration(const JsonObject &json) const;
    JsonObject configurationJson(const MacdConfiguration &config) const { return config.toJson(); }
    MacdConfiguration newConfiguration(QString id, const std::optional<IndicatorTextMap> &parameters) const;
    QString idPrefix() const { return QStringLiteral("macd-"); }
    QString definitionKind() const { return QStringLiteral("macd"); }
    QStringList requiredParameterNames() const { return MacdConfiguration::defaults().keys(); }
    QString missingParametersMessage() const { return QStringLiteral("Update the bundled MACD engine."); }
    void changed() {}
};

} // namespace tavrin
