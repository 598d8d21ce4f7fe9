#pragma once

#include "app/modules/home/widgets/quant_replay/controllers/quant_replay_surface_state.h"
#include "app/modules/home/workbench/optimization/optimization_metric.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

class ElidedTextLabel;
class OptimizationSurface3D;

// The replayed account's equity as a terrain: for every replayed bar (a
// time column) and every look-back window of 1 to 128 bars, the window's
// return or largest drawdown as height, on the rotatable optimisation
// surface under a header of caption, progress and the current figure.
// While the replay plays forward each new state morphs from the last in
// 280 ms; with motion reduced, turned off or the view hidden it shows at
// once.
class QuantReplaySurface : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        // Ascending by bar.
        std::vector<ReplayTerrainSample> samples;
        // The current bar's performance map: its "initial_equity" and the
        // figure in the header.
        std::optional<JsonObject> performance;
        // The last bar to include, and the replay's number of bars.
        int currentBar = 0;
        int totalBars = 0;
        bool playing = false;
        OptimizationMetric metric = OptimizationMetric::totalReturn;
        std::function<void(OptimizationMetric)> onMetricChanged;
        // Off: every change shows at once (a finished run's whole terrain).
        bool animate = true;
        // The identity: another key starts a fresh terrain. It names the
        // view when given.
        QString key;
    };

    explicit QuantReplaySurface(Inputs inputs, QWidget *parent = nullptr);
    ~QuantReplaySurface() override;

    void setInputs(Inputs inputs);
    const Inputs &inputs() const noexcept { return inputs_; }
    const QuantReplaySurfaceState &state() const noexcept { return state_; }
    OptimizationSurface3D *surface() const noexcept { return surface_; }
    ElidedTextLabel *caption() const noexcept { return caption_; }
    ElidedTextLabel *progress() const noexcept { return progress_; }
    ElidedTextLabel *value() const noexcept { return value_; }

protected:
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool motionAllowed() const;
    void configure();
    void draw();
    void retext();
    void restyle();

    Inputs inputs_;
    QuantReplaySurfaceState state_;
    QPointer<QWidget> header_;
    ElidedTextLabel *caption_ = nullptr;
    ElidedTextLabel *progress_ = nullptr;
    ElidedTextLabel *value_ = nullptr;
    OptimizationSurface3D *surface_ = nullptr;
    Subscription reduceMotion_;
};

} // namespace tavrin
