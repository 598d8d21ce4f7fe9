#pragma once

#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_view_state.h"
#include "app/utils/clock/frame_repaint_gate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace tavrin {

class ElidedTextLabel;
class OptimizationSurfaceFrames;
class OptimizationSurfacePlot;

// What a host shows on the surface. The view never changes the metric or
// the selection itself: it calls the host, which passes new parameters.
struct OptimizationSurface3DParameters {
    std::shared_ptr<const OptimizationResults> results;
    OptimizationMetric metric = OptimizationMetric::totalReturn;
    // The metrics the menu offers, in menu order.
    QList<OptimizationMetric> metrics;
    std::optional<QString> selectedPointId;
    std::function<void(OptimizationMetric)> onMetricChanged;
    std::function<void(const OptimizationResultPoint &)> onPointSelected;
    // A fixed value range, used when both are finite and the minimum is
    // the smaller.
    std::optional<double> minimumValue;
    std::optional<double> maximumValue;
    // Shown in the toolbar instead of the axis caption; the view takes it.
    QPointer<QWidget> title;
    // Replay intervals: no legend, no plain dots, tooltips by axis labels.
    bool intervalMode = false;
    // Labels (source texts) that replace the metrics' own.
    std::map<OptimizationMetric, QString> metricLabels;
};

// A result set as a rotatable, zoomable surface for one metric under a
// slim toolbar (caption or title, metric menu, reset). Dragging turns and
// tilts, the wheel zooms, hovering a marker shows its tooltip and a click
// selects through the host. Pictures are painted by workers; hit tests run
// here with the geometry of the plot's size.
class OptimizationSurface3D : public QWidget {
    Q_OBJECT

public:
    explicit OptimizationSurface3D(OptimizationSurface3DParameters parameters, QWidget *parent = nullptr);
    ~OptimizationSurface3D() override;

    // New parameters from the host; the turn, tilt, zoom and hovered point
    // stay.
    void setParameters(OptimizationSurface3DParameters parameters);
    const OptimizationSurface3DParameters &parameters() const noexcept { return parameters_; }
    const OptimizationSurfaceViewState &state() const noexcept { return state_; }

    // The metric's label in this view (a source text).
    QString label(OptimizationMetric metric) const;
    // What the plot shows now.
    OptimizationSurfaceInputs currentInputs() const;

    QWidget *plot() const;
    QToolButton *metricButton() const noexcept { return metricButton_; }
    QMenu *metricMenu() const noexcept { return metricMenu_; }
    QToolButton *resetButton() const noexcept { return resetButton_; }
    ElidedTextLabel *caption() const noexcept { return caption_; }
    OptimizationSurfaceFrames &frames() const noexcept { return *frames_; }

    // The plot's ground in a scheme, under the painter's colours for it.
    static QColor backdrop(OptimizationSurfaceScheme scheme);
    // The scheme of the theme in effect for the view.
    OptimizationSurfaceScheme scheme() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    friend class OptimizationSurfacePlot;

    void rebuild();
    void restyle();
    void retranslate();
    void rebuildMenu();
    void requestFrame();

    void pressed(QPointF position);
    void moved(QPointF position, bool buttonDown);
    void released(QPointF position);
    void wheeled(double verticalDelta);
    void left();

    OptimizationSurface3DParameters parameters_;
    OptimizationSurfaceViewState state_;
    std::optional<QPointF> pressPosition_;
    std::optional<OptimizationSurfaceInputs> requested_;

    QHBoxLayout *toolbar_ = nullptr;
    QLabel *icon_ = nullptr;
    ElidedTextLabel *caption_ = nullptr;
    QPointer<QWidget> title_;
    QToolButton *metricButton_ = nullptr;
    QMenu *metricMenu_ = nullptr;
    // What the menu's items show: the metrics, the chosen one and their
    // words.
    struct MenuShown {
        QList<OptimizationMetric> metrics;
        OptimizationMetric metric{};
        QStringList labels;
        bool operator==(const MenuShown &) const = default;
    };
    std::optional<MenuShown> menuShown_;
    QToolButton *resetButton_ = nullptr;
    OptimizationSurfacePlot *plot_ = nullptr;
    OptimizationSurfaceFrames *frames_ = nullptr;
    // Pictures that finish close together (two paint at once) are shown
    // once a display frame: the newest, never each in turn.
    FrameRepaintGate showPicture_;
};

} // namespace tavrin
