/*
 * Shows optimization results as a surface the user can turn, tilt and zoom, and passes metric and
 * point picks back to the host. Pointer events reach the plot, which hands them to the view; the
 * view changes state_ and calls rebuild(). That compares a snapshot of the inputs with the last
 * one requested and, if they differ to the painter, sends it to the frame workers. A finished
 * picture comes back through frameReady and the repaint gate, and the plot then draws it. The
 * host's answers arrive through setParameters(), possibly while one of its callbacks is still
 * running.
 */
#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kToolbarHeight = 30;
// The hit test's reach in plot units. A click reaches further than a hover: 25 units from a marker
// there is no tooltip, yet a click still selects it.
constexpr double kHoverDistance = 22;
constexpr double kClickDistance = 28;

} // namespace

// The plot: shows the newest picture and turns pointer input into steps of
// the view's state.
class OptimizationSurfacePlot : public QWidget {
public:
    explicit OptimizationSurfacePlot(OptimizationSurface3D *view) : QWidget(view), view_(view)
    {
        setObjectName(u"optimization-surface-plot"_s);
        // Without tracking, moves arrive only while a button is held, and hovering would find
        // nothing.
        setMouseTracking(true);
        // Qt no longer clears the ground before a paint, so paintEvent() must cover every pixel of
        // the event's region itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        // The picture is opaque: only what it leaves uncovered takes the
        // backdrop, so a 1920 x 1080 frame is written once, not twice.
        const QRect drawn = view_->frames().drawShown(p, event->region());
        // Before the first picture this is the whole region. When the plot grows from 400 to 500
        // wide, the old picture covers 400 and the last 100 take the backdrop until a new one is
        // ready.
        for (const QRect &rest : event->region().subtracted(drawn))
            p.fillRect(rest, OptimizationSurface3D::backdrop(view_->scheme()));
    }
    // Asks directly, not through rebuild(): the size is not among the compared inputs, so
    // rebuild() would see no change and leave the old picture.
    void resizeEvent(QResizeEvent *) override { view_->requestFrame(); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            view_->pressed(event->position());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        view_->moved(event->position(), event->buttons().testFlag(Qt::LeftButton));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            view_->released(event->position());
    }
    void wheelEvent(QWheelEvent *event) override
    {
        // A wheel turned away from the user scrolls up: a negative delta
        // in the scroll direction, which zooms in.
        view_->wheeled(-event->angleDelta().y());
        // Keeps the wheel from also scrolling a parent of the view.
        event->accept();
    }
    void leaveEvent(QEvent *) override { view_->left(); }

private:
    OptimizationSurface3D *view_;
};

// The gate's callback uses plot_, which is still null while the initialisers run; it is reached
// only through the frameReady connection made after the plot exists.
OptimizationSurface3D::OptimizationSurface3D(OptimizationSurface3DParameters parameters, QWidget *parent)
    : QWidget(parent)
    , parameters_(std::move(parameters))
    , frames_(new OptimizationSurfaceFrames(this))
    , showPicture_([this] {
        // Only where either picture holds more than the ground: a drag's
        // pictures leave much of a large plot bare.
        const QRegion changed = frames_->showNewest();
        // An empty region does not mean that nothing changed: showNewest() also returns one when
        // size, pixel ratio or backdrop differ, or when the plot already drew a picture whole.
        if (changed.isEmpty())
            plot_->update();
        else
            plot_->update(changed);
    })
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setFixedHeight(kToolbarHeight);
    toolbar_ = new QHBoxLayout(bar);
    toolbar_->setContentsMargins(8, 0, 6, 0);
    toolbar_->setSpacing(6);
    icon_ = new QLabel(bar);
    toolbar_->addWidget(icon_);
    caption_ = new ElidedTextLabel(1, bar);
    // Ignoring the width hint lets a long caption be elided instead of holding the toolbar, and so
    // the view, wide.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    toolbar_->addWidget(caption_, 1);

    metricButton_ = new QToolButton(bar);
    metricButton_->setObjectName(u"optimization-surface-metric"_s);
    metricButton_->setPopupMode(QToolButton::InstantPopup);
    metricButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    metricMenu_ = new QMenu(metricButton_);
    metricButton_->setMenu(metricMenu_);
    toolbar_->addWidget(metricButton_);

    resetButton_ = new QToolButton(bar);
    resetButton_->setObjectName(u"optimization-surface-reset"_s);
    resetButton_->setAutoRaise(true);
    resetButton_->setFixedSize(24, 24);
    connect(resetButton_, &QToolButton::clicked, this, [this] {
        state_.reset();
        rebuild();
    });
    toolbar_->addWidget(resetButton_);
    column->addWidget(bar);

    plot_ = new OptimizationSurfacePlot(this);
    column->addWidget(plot_, 1);
    connect(frames_, &OptimizationSurfaceFrames::frameReady, plot_, [this] { showPicture_.request(); });

    // These need the toolbar, caption, menu and plot made above. The first rebuild() has no
    // earlier request to compare with, so it goes on to requestFrame().
    restyle();
    retranslate();
    rebuild();
}

OptimizationSurface3D::~OptimizationSurface3D() = default;

QColor OptimizationSurface3D::backdrop(OptimizationSurfaceScheme scheme)
{
    return QColor::fromRgba(OptimizationSurfacePalette::of(scheme).backdrop);
}

OptimizationSurfaceScheme OptimizationSurface3D::scheme() const
{
    return FullDesktopPalette::isDark(this) ? OptimizationSurfaceScheme::dark : OptimizationSurfaceScheme::light;
}

QWidget *OptimizationSurface3D::plot() const
{
    // Defined here because turning the pointer into a QWidget pointer needs the plot's full class,
    // which the header only declares.
    return plot_;
}

void OptimizationSurface3D::setParameters(OptimizationSurface3DParameters parameters)
{
    parameters_ = std::move(parameters);
    retranslate();
    rebuild();
}

QString OptimizationSurface3D::label(OptimizationMetric metric) const
{
    // Gives an untranslated source text either way; callers that display it pass it through
    // fullDesktopText().
    const auto own = parameters_.metricLabels.find(metric);
    return own != parameters_.metricLabels.end() ? own->second : optimizationMetricLabel(metric);
}

OptimizationSurfaceInputs OptimizationSurface3D::currentInputs() const
{
    // A snapshot that workers can paint from without touching the widget. The result set is
    // shared, not copied, and stays alive as long as a picture needs it.
    OptimizationSurfaceInputs inputs;
    inputs.results = parameters_.results;
    inputs.metric = parameters_.metric;
    inputs.metricLabel = label(parameters_.metric);
    inputs.intervalMode = parameters_.intervalMode;
    inputs.selectedPointId = parameters_.selectedPointId;
    inputs.hoveredPointId = state_.hoveredPointId;
    inputs.rotation = state_.rotation;
    inputs.elevation = state_.elevation;
    inputs.zoom = state_.zoom;
    inputs.minimumValue = parameters_.minimumValue;
    inputs.maximumValue = parameters_.maximumValue;
    inputs.languageCode = TranslationLocale::languageCode();
    inputs.scheme = scheme();
    return inputs;
}

void OptimizationSurface3D::rebuild()
{
    // Set before the early return: ending a drag changes only the cursor, not the inputs, and
    // would otherwise leave the closed hand.
    plot_->setCursor(state_.dragOrigin ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    const OptimizationSurfaceInputs inputs = currentInputs();
    // A painter that would paint what the last one painted asks for no
    // new picture.
    if (requested_ && !OptimizationSurfacePainter(inputs).shouldRepaint(OptimizationSurfacePainter(*requested_)))
        return;
    requestFrame();
}

void OptimizationSurface3D::requestFrame()
{
    // Recorded even when the plot has no area. rebuild() then skips equal inputs, and the resize
    // that gives the plot an area makes the request.
    requested_ = currentInputs();
    if (plot_->width() <= 0 || plot_->height() <= 0)
        return;
    // While the workers are full only the latest request waits, replacing the one before, so a
    // fast drag skips views instead of queueing them.
    frames_->request(*requested_, plot_->size(), plot_->devicePixelRatioF(), backdrop(requested_->scheme));
}

// The colours are baked into the pixmaps and the style sheet, so this must run again whenever the
// palette changes. The style sheet is set on the button, whose own style change does not come back
// to this view's changeEvent().
void OptimizationSurface3D::restyle()
{
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor text = FullDesktopPalette::text(this);
    const QColor line = FullDesktopPalette::line(this);
    icon_->setPixmap(boxIconPixmap(Icon::surfaceRotate, 16, muted, devicePixelRatioF()));
    resetButton_->setIcon(QIcon(boxIconPixmap(Icon::surfaceCentre, 16, muted, devicePixelRatioF())));
    QFont small = font();
    small.setPixelSize(11);
    caption_->setTextFont(small);
    caption_->setTextColor(muted);
    metricButton_->setFont(small);
    metricButton_->setStyleSheet(
        uR"(QToolButton { color: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 8px; background: transparent; }
            QToolButton::menu-indicator { image: none; width: 0px; })"_s.arg(text.name(QColor::HexArgb),
                                                                           line.name(QColor::HexArgb)));
}

void OptimizationSurface3D::retranslate()
{
    const OptimizationResults *results = parameters_.results.get();
    // Runs only when the host passes another widget. The old title is hidden, not deleted, and
    // stays a child of the toolbar.
    if (title_ != parameters_.title) {
        if (title_)
            title_->hide();
        title_ = parameters_.title;
        if (title_) {
            // setParent() hides a widget, hence the show() after it. The title goes in at the
            // caption's place with the same stretch, and the caption is hidden below.
            title_->setParent(caption_->parentWidget());
            toolbar_->insertWidget(toolbar_->indexOf(caption_), title_, 1);
            title_->show();
        }
    }
    caption_->setVisible(!title_);
    // The parameters varied: an axis standing in for one never varied
    // names nothing.
    QStringList varied;
    if (results) {
        // Two varied axes give "A  ×  B", one gives "A", and none, or no results, an empty
        // caption.
        for (const OptimizationParameterAxis *axis : {&results->xAxis(), &results->yAxis()}) {
            if (!axis->isStandIn())
                varied.append(fullDesktopText(axis->label()));
        }
    }
    caption_->setText(varied.join(u"  ×  "_s));
    metricButton_->setText(fullDesktopText(label(parameters_.metric)) + u"  \u25BE"_s);
    metricButton_->setToolTip(fullDesktopText(u"优化指标"_s));
    resetButton_->setToolTip(fullDesktopText(u"重置视角"_s));
    rebuildMenu();
}

void OptimizationSurface3D::rebuildMenu()
{
    // A replay's terrain gives new parameters at every morph frame; the
    // same items in the same words stay as they are.
    MenuShown shown{parameters_.metrics, parameters_.metric, {}};
    // Compared as translated, so a language change alone also remakes the items.
    for (const OptimizationMetric metric : parameters_.metrics)
        shown.labels << fullDesktopText(label(metric));
    // A pick the host did not take leaves the item it ticked: then the
    // items are made anew.
    const QList<QAction *> items = metricMenu_->actions();
    // The items are in no exclusive group and toggle themselves when picked. If A is chosen and
    // the host ignores a pick of B, both stay ticked, which fails this test at the next call.
    const bool ticksHold = std::all_of(items.begin(), items.end(), [&](const QAction *item) {
        return item->isChecked() == (item->data().toInt() == static_cast<int>(parameters_.metric));
    });
    if (menuShown_ == shown && ticksHold)
        return;
    menuShown_ = std::move(shown);
    // The host may answer a pick with new parameters while the picked
    // item is still being triggered: old items go later, not at once.
    for (QAction *old : metricMenu_->actions()) {
        // Taken out at once, so that the menu never lists old and new items together.
        metricMenu_->removeAction(old);
        old->deleteLater();
    }
    for (const OptimizationMetric metric : parameters_.metrics) {
        QAction *item = metricMenu_->addAction(fullDesktopText(label(metric)));
        item->setCheckable(true);
        item->setChecked(metric == parameters_.metric);
        item->setData(static_cast<int>(metric));
        connect(item, &QAction::triggered, this, [this, metric] {
            // A copy: the host's answer may replace the parameters.
            if (const auto callback = parameters_.onMetricChanged)
                callback(metric);
        });
    }
}

void OptimizationSurface3D::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The metric button, caption and menu hold translated words, and the picture's inputs
        // carry the language code.
        retranslate();
        rebuild();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        restyle();
        // A picture of the other scheme stands on the other ground.
        rebuild();
    }
}

void OptimizationSurface3D::pressed(QPointF position)
{
    // Only remembers the place; whether this becomes a drag or a click is settled by moved() and
    // released().
    pressPosition_ = position;
}

void OptimizationSurface3D::moved(QPointF position, bool buttonDown)
{
    if (buttonDown && pressPosition_) {
        // The drag begins once the pointer has left the press by the
        // platform's drag distance, and counts from the press.
        if (!state_.dragOrigin && (position - *pressPosition_).manhattanLength() >= QApplication::startDragDistance())
            state_.startDrag(*pressPosition_);
        if (state_.dragOrigin) {
            state_.dragTo(position);
            rebuild();
            return;
        }
    }
    if (state_.dragOrigin || !parameters_.results)
        return;
    // Made only for this hit test and never paints. It uses the current view, which may be ahead
    // of the picture on screen, and the frames' mesh cache.
    OptimizationSurfacePainter painter(currentInputs());
    painter.setMeshCache(frames_->meshes());
    const OptimizationResultPoint *found = painter.findPointAt(position, plot_->size(), kHoverDistance);
    // The id is kept, not the pointer, because the host may replace the result set between moves.
    const std::optional<QString> id = found ? std::optional<QString>(found->id()) : std::nullopt;
    if (id != state_.hoveredPointId) {
        state_.hoveredPointId = id;
        rebuild();
    }
}

void OptimizationSurface3D::released(QPointF position)
{
    pressPosition_.reset();
    // A drag ends here without a hit test, so letting go over a marker after turning the surface
    // selects nothing.
    if (state_.dragOrigin) {
        state_.endDrag();
        rebuild();
        return;
    }
    if (!parameters_.results || !parameters_.onPointSelected)
        return;
    // Copies: the host's answer may replace the parameters and the set.
    const auto callback = parameters_.onPointSelected;
    const std::shared_ptr<const OptimizationResults> results = parameters_.results;
    OptimizationSurfacePainter painter(currentInputs());
    painter.setMeshCache(frames_->meshes());
    // The point belongs to the result set, which the local copy keeps alive even if the callback
    // calls setParameters().
    if (const OptimizationResultPoint *found = painter.findPointAt(position, plot_->size(), kClickDistance))
        callback(*found);
}

void OptimizationSurface3D::wheeled(double verticalDelta)
{
    state_.wheel(verticalDelta);
    rebuild();
}

void OptimizationSurface3D::left()
{
    // No further move arrives once the pointer is outside, so the tooltip would otherwise stay. A
    // drag in progress is left as it is.
    state_.hoveredPointId.reset();
    rebuild();
}

} // namespace tavrin
