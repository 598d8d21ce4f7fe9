#pragma once

#include "app/widgets/chart/indicator_preview_chart.h"
#include "app/widgets/chart/view_models/oscillator_editor_model.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin {

class IndicatorEditorFrame;

// The body of the oscillator dialog and of the overlay and pane dialog:
// the instance row, the parameter, style and visibility tabs of the shown
// instance, the message and the reset; for overlay and pane kinds also the
// preview of the shown instance.
class FinancialOscillatorEditor : public QWidget {
    Q_OBJECT

public:
    FinancialOscillatorEditor(std::shared_ptr<OscillatorEditorModel> model, IndicatorPreviewFactory previewFactory = {},
                              QWidget *parent = nullptr);

    OscillatorEditorModel &model() const { return *model_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void refreshRow();
    void refreshPreview();
    QWidget *parametersPage();
    QList<QWidget *> oscillatorParameters();
    QList<QWidget *> professionalParameters();
    QWidget *stylePage();
    QWidget *visibilityPage();
    QWidget *field(const QString &name, const QString &label, bool level = false);
    QWidget *select(const QString &name, const QString &label, const IndicatorOptions &options, const QString &current,
                    std::function<void(const QString &)> chosen);
    QString colorLabel(int index) const;

    std::shared_ptr<OscillatorEditorModel> model_;
    IndicatorPreviewFactory previewFactory_;
    IndicatorEditorFrame *frame_ = nullptr;
    QPointer<QWidget> previewSlot_;
    Subscription updates_;
    bool typing_ = false;
    DeferredRebuild deferred_{this, [this] { rebuild(); }};
};

QCoro::Task<std::optional<QList<OscillatorConfiguration>>>
showFinancialOscillatorParameters(QWidget *context, QList<OscillatorConfiguration> instances, QString kind,
                                  IndicatorCatalogueLoader describe);

QCoro::Task<std::optional<QList<ProfessionalConfiguration>>>
showFinancialProfessionalParameters(QWidget *context, QList<ProfessionalConfiguration> instances, QString kind,
                                    KLineListPtr previewCandles, IndicatorLayoutCheck layoutCheck,
                                    IndicatorCatalogueLoader describe, IndicatorPreviewFactory previewFactory = {});

} // namespace tavrin
