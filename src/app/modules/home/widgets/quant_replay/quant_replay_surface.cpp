#include "app/modules/home/widgets/quant_replay/quant_replay_surface.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"
#include "app/quant/presentation/replay/quant_replay_result_view.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/quant/presentation/replay/replay_terrain_scale.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/chart/view_models/motion_preference.h"
#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kProgressFromWidth = 180;

// The header row: it lays its parts out by its own width, which the
// surface's toolbar gives it. Its parts sit on an inner row that it sizes
// itself, outside any layout of its own: the progress and the figure change
// their widths with every bar, and a layout would hand each change up to the
// toolbar, the panel and the window's splitters, laying the whole window out
// again while only the header's parts move.
class SurfaceHeader final : public QWidget {
public:
    explicit SurfaceHeader(std::function<void(int)> resized) : row_(new QWidget(this)), resized_(std::move(resized))
    {
        setObjectName(u"replay-surface-header"_s);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    QWidget *row() const { return row_; }
    QSize sizeHint() const override { return row_->sizeHint(); }
    QSize minimumSizeHint() const override { return row_->minimumSizeHint(); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        row_->setGeometry(rect());
        resized_(width());
    }

private:
    QWidget *row_;
    std::function<void(int)> resized_;
};

// The text of the performance figure, or none when absent or null.
std::optional<QString> figureText(const std::optional<JsonObject> &performance, QStringView key)
{
    if (!performance)
        return std::nullopt;
    const JsonValue value = performance->value(key);
    if (value.isNull())
        return std::nullopt;
    return replayJsonText(value);
}

} // namespace

QuantReplaySurface::QuantReplaySurface(Inputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(inputs_.key.isEmpty() ? u"quant-replay-surface"_s : inputs_.key);
    auto *header = new SurfaceHeader([this](int width) {
        if (progress_)
            progress_->setVisible(width >= kProgressFromWidth);
    });
    header_ = header;
    auto *row = new QHBoxLayout(header->row());
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(0);
    caption_ = new ElidedTextLabel(1, header->row());
    caption_->setObjectName(u"replay-surface-caption"_s);
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(caption_, 1, Qt::AlignVCenter);
    progress_ = new ElidedTextLabel(1, header->row());
    progress_->setObjectName(u"replay-surface-progress"_s);
    progress_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    progress_->setVisible(false);
    row->addWidget(progress_, 0, Qt::AlignVCenter);
    row->addSpacing(6);
    value_ = new ElidedTextLabel(1, header->row());
    value_->setObjectName(u"replay-surface-value"_s);
    value_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(value_, 0, Qt::AlignVCenter);

    OptimizationSurface3DParameters parameters;
    parameters.title = header_;
    surface_ = new OptimizationSurface3D(std::move(parameters), this);
    surface_->setObjectName(u"replay-3d-surface"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(surface_);

    state_.onFrame([this] { draw(); });
    reduceMotion_ = MotionPreference::reduceMotion().subscribe([this](bool reduce) {
        if (reduce) {
            state_.settle();
            draw();
        }
    });
    restyle();
    configure();
}

QuantReplaySurface::~QuantReplaySurface() = default;

void QuantReplaySurface::setInputs(Inputs inputs)
{
    const bool fresh = inputs.key != inputs_.key;
    inputs_ = std::move(inputs);
    if (fresh) {
        state_.reset();
        if (!inputs_.key.isEmpty())
            setObjectName(inputs_.key);
    }
    configure();
}

bool QuantReplaySurface::motionAllowed() const
{
    return inputs_.animate && !MotionPreference::reduceMotion().value() && isVisible();
}

void QuantReplaySurface::configure()
{
    state_.configure({.samples = inputs_.samples, .performance = inputs_.performance, .currentBar = inputs_.currentBar},
                     inputs_.playing, motionAllowed());
    retext();
    draw();
}

void QuantReplaySurface::draw()
{
    const std::shared_ptr<const OptimizationResults> frame = state_.frame();
    const ReplayTerrainScale scale = replayTerrainScale(*state_.target(), inputs_.metric);
    const OptimizationSurface3DParameters &shown = surface_->parameters();
    // A refresh that changes nothing the surface shows asks it for nothing:
    // while a replay plays, the panel refreshes at every display frame.
    if (shown.results == frame && shown.metric == inputs_.metric && shown.minimumValue == scale.lower
        && shown.maximumValue == scale.upper && shown.title == header_)
        return;
    OptimizationSurface3DParameters parameters;
    parameters.results = frame;
    parameters.metric = inputs_.metric;
    parameters.metrics = {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown};
    // The host's callback of the moment, so that new inputs need no new
    // surface parameters.
    parameters.onMetricChanged = [this](OptimizationMetric metric) {
        if (const auto callback = inputs_.onMetricChanged)
            callback(metric);
    };
    parameters.minimumValue = scale.lower;
    parameters.maximumValue = scale.upper;
    parameters.title = header_;
    parameters.intervalMode = true;
    parameters.metricLabels = {{OptimizationMetric::totalReturn, u"区间收益率"_s},
                               {OptimizationMetric::maxDrawdown, u"区间最大回撤"_s}};
    surface_->setParameters(std::move(parameters));
}

void QuantReplaySurface::retext()
{
    const bool hasPoints = state_.target() && !state_.target()->points().empty();
    caption_->setText(fullDesktopText(hasPoints ? u"时间 × 回看区间"_s : u"等待已确认的回测数据"_s));
    const QString progress = fullDesktopText(u"%1 / %2 根"_s.arg(inputs_.currentBar).arg(inputs_.totalBars));
    if (progress != progress_->text()) {
        progress_->setText(progress);
        progress_->setFixedWidth(progress_->sizeHint().width());
    }
    const bool drawdown = inputs_.metric == OptimizationMetric::maxDrawdown;
    const std::optional<QString> figure =
        figureText(inputs_.performance, drawdown ? u"max_drawdown_ratio" : u"total_return_ratio");
    try {
        value_->setText(QuantReplayResultView::ratio(figure, !drawdown));
    } catch (const std::exception &) {
        // A run record's figure that is no decimal shows as missing.
        value_->setText(u"--"_s);
    }
}

void QuantReplaySurface::restyle()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    for (ElidedTextLabel *label : {caption_, progress_, value_}) {
        label->setTextFont(quantWorkbenchFont(9));
        label->setTextColor(label == value_ ? palette.text : palette.muted);
    }
    // A new font may change the header's height, which its row keeps to
    // itself otherwise.
    if (header_)
        header_->updateGeometry();
}

void QuantReplaySurface::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden terrain does not move: it stands at its newest state.
    if (state_.morphing()) {
        state_.settle();
        draw();
    }
}

void QuantReplaySurface::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retext();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace tavrin
