#pragma once

#include "app/widgets/chart/view_models/indicator_editor_model.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/entity/oscillator_configuration.h"
#include "candlegraph/entity/professional_configuration.h"

#include <array>
#include <functional>
#include <memory>

namespace tavrin {

// An instance as the oscillator and overlay editor holds it: an
// OscillatorConfiguration for "kdj", "WILLR" and "cci", a
// ProfessionalConfiguration for the overlay and pane kinds.
using EditedIndicator = std::shared_ptr<const ChartIndicatorConfiguration>;

// The problem of a whole overlay and pane layout, or nothing.
using IndicatorLayoutCheck = std::function<std::optional<QString>(const QList<ProfessionalConfiguration> &)>;

// The working state of the editor of one oscillator kind or one overlay or
// pane kind: 1 to 3 instances, new and reset ones from the engine's
// definition of the kind. For overlay and pane kinds Save also asks the
// caller's layout check, and the shown instance can be previewed on copies
// of the chart's candles: a preview started before the latest edit, or
// before a newer preview, counts for nothing.
class OscillatorEditorModel : public IndicatorEditorModel<OscillatorEditorModel, EditedIndicator> {
public:
    static constexpr int maxInstances = 3;
    static constexpr std::array<quint32, 6> presetColors{0xFF55B8F3, 0xFFFFC857, 0xFF22C984,
                                                          0xFFEF5366, 0xFFAB7CF6, 0xFFE4EDF6};

    struct Setup {
        QString kind = {};
        QList<EditedIndicator> instances = {};
        IndicatorCatalogueLoader describe = {};
        // Overlay and pane kinds only.
        KLineListPtr previewCandles = {};
        IndicatorLayoutCheck layoutCheck = {};
    };

    static std::shared_ptr<OscillatorEditorModel> create(Setup setup);

    OscillatorEditorModel(QString kind, IndicatorCatalogueLoader describe);

    // "MA", "BOLL", "ATR", "ADX" and "VWAP".
    static bool isProfessionalKind(QStringView kind);
    // The kind's default parameters.
    static IndicatorTextMap configurationDefaults(QStringView kind);
    // The instance a stored map describes, by its "kind".
    static EditedIndicator restoreEdited(const JsonObject &json);

    const QString &kind() const noexcept { return kind_; }
    bool professional() const { return isProfessionalKind(kind_); }
    QList<OscillatorConfiguration> oscillatorInstances() const;
    QList<ProfessionalConfiguration> professionalInstances() const;

    // The Save gate.
    bool validate();

    // A level of the shown instance set to the text.
    void level(const QString &name, const QString &text);

    const KLineListPtr &previewData() const noexcept { return previewData_; }
    bool previewBusy() const noexcept { return previewBusy_; }
    int previewGeneration() const noexcept { return previewGeneration_; }
    // Computes the shown instance on copies of the chart's candles.
    static QCoro::Task<void> loadPreview(std::shared_ptr<OscillatorEditorModel> model);

    EditedIndicator restoreConfiguration(const JsonObject &json) const { return restoreEdited(json); }
    JsonObject configurationJson(const EditedIndicator &config) const { return config->toJson(); }
    EditedIndicator newConfiguration(QString id, const std::optional<IndicatorTextMap> &parameters) const;
    QString idPrefix() const { return kind_ + QLatin1Char('-'); }
    QString definitionKind() const { return kind_; }
    QStringList requiredParameterNames() const { return configurationDefaults(kind_).keys(); }
    QString missingParametersMessage() const { return QStringLiteral("Update the bundled indicator engine."); }
    void changed();

private:
    QString kind_;
    KLineListPtr previewCandles_;
    IndicatorLayoutCheck layoutCheck_;
    KLineListPtr previewData_;
    bool previewBusy_ = false;
    int previewGeneration_ = 0;
};

} // namespace tavrin
