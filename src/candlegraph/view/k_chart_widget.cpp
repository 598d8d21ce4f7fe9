/*
 * Keeps the chart's zoom, scroll and selection, changes them on pointer, key, wheel and pinch
 * input, and paints the result. notifyChanged() drops any prepared frame and asks for a full
 * repaint, while new candles under an unchanged look go through notifyCandlesChanged(), which
 * repaints only what differs from the last frame. paintEvent() lays out a painter, or takes the
 * prepared one, and leaves it in painter_, whose geometry the input handlers use for hit tests.
 * The painter reports the selection through addInfo(), and deliverInfo() later passes it to the
 * info window and the host.
 */
#include "candlegraph/view/k_chart_widget.h"

#include "app/utils/clock/clock.h"
#include "candlegraph/renderer/row_bands.h"
#include "candlegraph/view/chart_info_window.h"
#include "candlegraph/view/chart_zoom_scroll.h"

#include <QEasingCurve>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace tavrin {

namespace {

// One notch of a mouse wheel (120 eighths of a degree) zooms like a
// vertical scroll of 100 pixels; a notch away from the user (positive
// angle) is a scroll up, which zooms in.
constexpr double wheelDeltaPerNotch = 100;

// A notch away from the user has an angle of 120 and gives -100, which wheelZoom() turns into a
// zoom by about 1.105.
double wheelDy(const QWheelEvent &event)
{
    return -event.angleDelta().y() * wheelDeltaPerNotch / 120.0;
}

// Candles are compared by pointer, so a new object with equal prices counts as a change.
bool sameInfo(const InfoWindowEntity &a, const InfoWindowEntity &b)
{
    return a.candle == b.candle && a.selectionRight == b.selectionRight;
}

// Everything of the inputs that the painter or the info window draws from,
// but the candles and the front margin: the frames' comparison sees a new
// margin in their layout, and a margin that shrinks by the slots of the
// candles appended leaves every earlier candle where it was.
bool sameLook(const KChartInputs &a, const KChartInputs &b)
{
    // Callbacks and input settings such as canScale or flingRatio are left out as well, since they
    // act on events and not on the picture. A new input that painterSetup() passes on belongs in
    // this list; otherwise a change of it alone is handled as a change of candles.
    return a.chartStyle == b.chartStyle && a.chartColors == b.chartColors && a.surfaceColor == b.surfaceColor &&
           a.isLine == b.isLine &&
           a.mainState == b.mainState && a.secondaryState == b.secondaryState &&
           a.secondaryState2 == b.secondaryState2 && a.showInfoDialog == b.showInfoDialog &&
           a.volHidden == b.volHidden && a.drawController == b.drawController && a.fixedLength == b.fixedLength &&
           a.hideGrid == b.hideGrid && a.isTapShowInfoDialog == b.isTapShowInfoDialog && a.maDayList == b.maDayList &&
           a.maVisibleList == b.maVisibleList && a.showNowPrice == b.showNowPrice &&
           a.timeViewport == b.timeViewport && a.tradeMarkerTextStyle == b.tradeMarkerTextStyle &&
           a.tradeMarkers == b.tradeMarkers && a.translations == b.translations &&
           a.verticalTextAlignment == b.verticalTextAlignment;
}

} // namespace

KChartWidget::KChartWidget(KChartInputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("kline-chart"));
    // Tab focus alone does not take focus on a click; onTapUp() sets it for a tap in the main
    // pane.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, Qt reports moves only while a button is held, and onHover() would miss the
    // free pointer.
    setMouseTracking(true);
    grabGesture(Qt::PinchGesture);
    if (inputs_.showInfoDialog)
        infoWindow_ = new ChartInfoWindow(this);
    followOpacity();
    followDrawController();
    notifyChanged();
}

KChartWidget::~KChartWidget() = default;

double KChartWidget::scrollX() const
{
    // During a fling the offset comes from the animation's current value, as scrollX_ changes only
    // when a fling step arrives.
    return fling_.isRunning() ? ChartFling::tick(fling_.value(), maxScrollOffset_).scrollX : scrollX_;
}

void KChartWidget::setInputs(KChartInputs inputs)
{
    // Compared before inputs_ is replaced. Until a frame has been painted there is no record to
    // compare with, so the full path is taken.
    const bool candlesOnly = painted_ && sameLook(inputs_, inputs);
    inputs_ = std::move(inputs);
    if (inputs_.showInfoDialog && !infoWindow_) {
        infoWindow_ = new ChartInfoWindow(this);
    } else if (!inputs_.showInfoDialog && infoWindow_) {
        // Deleting a child widget also removes it from its parent; the pointer is cleared because
        // refreshInfoWindow() and deliverInfo() test it.
        delete infoWindow_;
        infoWindow_ = nullptr;
    }
    followOpacity();
    followDrawController();
    if (candlesOnly)
        notifyCandlesChanged();
    else
        notifyChanged();
}

void KChartWidget::resetView()
{
    // The open press ends first, as ending a long press still goes through onLongPressEnd(); the
    // fling then stops without a repaint of its own, since the call at the end asks for one.
    cancelPointer();
    stopAnimation(false);
    isOnTap_ = false;
    isLongPress_ = false;
    isScaling_ = false;
    isDragging_ = false;
    zoomX_ = 1;
    scaleBase_ = 1;
    scrollX_ = 0;
    selectX_ = 0;
    selectY_ = 0;
    hoverPosition_.reset();
    addInfo({});
    notifyChanged();
}

void KChartWidget::followOpacity()
{
    // An opaque background covers the whole view, so nothing under it needs
    // painting; a see-through one (the desktop charts') shows the host's
    // surface, which Qt must paint first unless the view paints it itself.
    const auto &colors = inputs_.chartColors.backgroundColors;
    // std::all_of is true for an empty range, so the test for an empty list is what makes a chart
    // without background colours count as see-through.
    groundOpaque_ = !colors.empty() && std::all_of(colors.begin(), colors.end(), [](quint32 argb) {
        return qAlpha(argb) == 255;
    });
    const bool paintsSurface = !groundOpaque_ && inputs_.surfaceColor && qAlpha(*inputs_.surfaceColor) == 255;
    // The attribute promises Qt that each paint covers its region fully. On a see-through ground
    // paintEvent() keeps that promise by filling the surface colour first, so the two conditions
    // must stay in step.
    setAttribute(Qt::WA_OpaquePaintEvent, groundOpaque_ || paintsSurface);
}

void KChartWidget::followDrawController()
{
    ChartDrawController *controller = inputs_.drawController.get();
    // New inputs with the same controller keep the running subscription instead of subscribing
    // again.
    if (controller == followed_)
        return;
    followed_ = controller;
    drawSubscription_ = controller ? controller->changed().subscribe([this] { notifyChanged(); }) : Subscription();
}

QSize KChartWidget::sizeHint() const
{
    return {640, 400};
}

QSize KChartWidget::minimumSizeHint() const
{
    return {0, 0};
}

qint64 KChartWidget::candleCount() const
{
    return inputs_.candles ? static_cast<qint64>(inputs_.candles->size()) : 0;
}

// The path for a change that may touch the whole frame. An empty candle list also resets zoom,
// scroll and selection, whereas an absent list leaves them as they are.
void KChartWidget::notifyChanged()
{
    if (inputs_.candles && inputs_.candles->empty()) {
        selectX_ = 0;
        scrollX_ = 0;
        zoomX_ = 1;
    }
    refreshInfoWindow();
    // A prepared frame was laid out from the earlier state, and paintEvent() would paint it as it
    // stands if it were kept.
    dropPrepared();
    panesValid_ = false;
    update();
}

void KChartWidget::dropPrepared()
{
    prepared_.reset();
    preparedRecord_.reset();
}

ChartFrameRecord KChartWidget::recordOf(const ChartPainter &painter)
{
    ++framesRecorded_;
    return ChartFrameRecord::of(painter);
}

void KChartWidget::notifyCandlesChanged()
{
    // An empty list needs the reset in notifyChanged(), and without a painted frame there is
    // nothing to compare with.
    if (!painted_ || (inputs_.candles && inputs_.candles->empty())) {
        notifyChanged();
        return;
    }
    refreshInfoWindow();
    // The next frame laid out without painting, compared with the last;
    // the frame paints it as it stands unless something else changes first.
    prepared_ = std::make_unique<ChartPainter>(painterSetup());
    prepared_->prepare(QSizeF(size()));
    ++framesLaidOut_;
    // The layout holds for this size only; paintEvent() discards the frame if the widget has been
    // resized since.
    preparedSize_ = size();
    preparedRecord_ = recordOf(*prepared_);
    const std::optional<ChartFrameChange> changed = painted_->changes(*preparedRecord_);
    // No result means that the difference cannot be given as regions, so the panes image is remade
    // and the whole view repainted.
    if (!changed) {
        panesValid_ = false;
        update();
        return;
    }
    // Damage is added up, not replaced, because several candle updates can come before one paint
    // event. The view region is what to repaint in the window, the panes region what to repaint in
    // the kept image.
    panesDamage_ += changed->panes;
    if (!changed->view.isEmpty())
        update(changed->view);
}

void KChartWidget::refreshInfoWindow()
{
    if (infoWindow_) {
        // The look goes first, since present() returns early for an unchanged event and could not
        // bring new labels or colours by itself.
        infoWindow_->setLook({inputs_.fixedLength, inputs_.translations, inputs_.chartColors});
        infoWindow_->present(latestInfo_, isLongPress_ || isOnTap_, inputs_.isLine, viewWidth_);
    }
}

ChartPainterSetup KChartWidget::painterSetup()
{
    ChartViewState view;
    view.mainState = inputs_.mainState;
    view.secondaryState = inputs_.secondaryState;
    view.secondaryState2 = inputs_.secondaryState2;
    view.volHidden = inputs_.volHidden;
    view.isTapShowInfoDialog = inputs_.isTapShowInfoDialog;
    // A fixed window only overrides what the painter is told. zoomX_ and scrollX_ keep their
    // values and apply again once the inputs carry no time window.
    const bool fixedWindow = inputs_.timeViewport.has_value();
    view.zoomX = fixedWindow ? 1 : zoomX_;
    view.scrollX = fixedWindow ? 0 : scrollX_;
    view.selectX = selectX_;
    view.isLongPress = isLongPress_;
    view.isOnTap = isOnTap_;
    view.isLine = inputs_.isLine;
    view.maVisibleList = inputs_.maVisibleList;
    view.timeViewport = inputs_.timeViewport;
    view.xFrontPadding = inputs_.xFrontPadding;
    ChartPainterSetup setup;
    setup.candles = inputs_.candles;
    setup.chartStyle = inputs_.chartStyle;
    setup.chartColors = inputs_.chartColors;
    setup.view = std::move(view);
    setup.fixedLength = inputs_.fixedLength;
    setup.priceDecimals = priceDecimals_;
    setup.dateTexts = dateTexts_;
    setup.axisLabels = axisLabels_;
    setup.maDayList = inputs_.maDayList;
    setup.hideGrid = inputs_.hideGrid;
    setup.verticalTextAlignment = inputs_.verticalTextAlignment;
    setup.showNowPrice = inputs_.showNowPrice;
    setup.tradeMarkers = inputs_.tradeMarkers;
    setup.tradeMarkerTextStyle = inputs_.tradeMarkerTextStyle;
    setup.hoverPosition = hoverPosition_;
    if (const ChartDrawController *controller = inputs_.drawController.get()) {
        setup.drawings.assign(controller->drawings().begin(), controller->drawings().end());
        setup.previewObject = controller->previewObject();
        setup.hoverAnchor = controller->hoverAnchor();
        setup.tool = controller->tool();
    }
    // The sink captures this, which holds because the widget itself owns the painters made from
    // the setup, both the painted and the prepared one.
    setup.infoSink = [this](const InfoWindowEntity &info) { addInfo(info); };
    return setup;
}

void KChartWidget::paintEvent(QPaintEvent *event)
{
    std::optional<ChartFrameRecord> recorded;
    if (prepared_ && preparedSize_ == size()) {
        // The frame compared is the frame painted: its record stands.
        painter_ = std::move(prepared_);
        recorded = std::move(preparedRecord_);
    } else {
        painter_ = std::make_unique<ChartPainter>(painterSetup());
        painter_->prepare(QSizeF(size()));
        ++framesLaidOut_;
    }
    // Also throws away a frame that was prepared for another size.
    dropPrepared();
    // The handlers use the tool as it was when this frame was painted, in step with the geometry
    // in painter_ that they test against.
    toolActive_ = inputs_.drawController && inputs_.drawController->tool() != ChartDrawTool::none;
    ChartFrameRecord record = recorded ? std::move(*recorded) : recordOf(*painter_);
    // A frame always painted whole (a live line's every frame) keeps no
    // panes image for a later frame to patch: on an opaque ground it is
    // painted straight into the window over the kept ground.
    if (record.paintedWhole() && groundOpaque_) {
        {
            QPainter canvas(this);
            ground_.paintFrame(canvas, *painter_, size(), event->region());
        }
        // This frame did not go through panes_, so the image must be remade before a later frame
        // patches it.
        panesValid_ = false;
        finishFrame(std::move(record));
        return;
    }
    paintPanes(event->region());
    {
        QPainter canvas(this);
        // The host's surface, as its own paint would have left it here.
        if (!groundOpaque_ && testAttribute(Qt::WA_OpaquePaintEvent)) {
            // followOpacity() sets the attribute on a see-through ground only when surfaceColor
            // has an opaque value, so the optional is filled here.
            const QColor surface = QColor::fromRgba(*inputs_.surfaceColor);
            for (const QRect &shown : event->region())
                canvas.fillRect(shown, surface);
        }
        // Rectangle by rectangle, in row bands: one blit of the whole image
        // through a clip region costs as much as the image, and a tall blit
        // is split over the raster engine's threads, which a frame pays for
        // in waking them.
        const qreal ratio = panes_.devicePixelRatio();
        const int band = int(rowBandHeight(canvas));
        for (const QRect &shown : event->region()) {
            forEachRowBand(shown, band, [&](const QRect &part) {
                // The target is in widget units and the source in image pixels: at ratio 2 a part
                // of 30 x 5 at (10, 20) reads 60 x 10 pixels at (20, 40).
                canvas.drawImage(part, panes_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
            });
        }
        canvas.setRenderHint(QPainter::Antialiasing);
        // Overlays are drawn into the window and not into panes_, so the kept image can be patched
        // later without having to remove them.
        painter_->paintPrepared(canvas, QSizeF(size()), ChartPaintArea(event->region(), QRectF(rect())),
                                ChartLayers::overlays);
    }
    finishFrame(std::move(record));
}

void KChartWidget::finishFrame(ChartFrameRecord record)
{
    // From here on this is the frame that notifyCandlesChanged() compares with.
    painted_ = std::move(record);
    // Without a new limit the former one stays in force for drags and flings.
    if (const std::optional<double> limit = painter_->maxScrollOffset())
        maxScrollOffset_ = *limit;
    // Queued so that a change the controller announces reaches notifyChanged() after this paint
    // event and not within it.
    if (pendingHoverAnchor_)
        QMetaObject::invokeMethod(this, [this] { runDrawHoverUpdate(); }, Qt::QueuedConnection);
}

// Brings panes_ up to date in one of three ways: remade whole when the full view is exposed,
// marked stale and painted only where it shows when part is hidden, or patched where damage was
// recorded.
void KChartWidget::paintPanes(const QRegion &exposed)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Taken and cleared at once. If the image is remade whole, this damage is covered by that and
    // needs no patch.
    QRegion damage = panesDamage_;
    panesDamage_ = QRegion();
    // The panes over the kept ground: the backgrounds and the grid are the
    // ground's pixels, in a whole frame and in a live candle's few strips.
    const auto paintOverGround = [&](const QRegion &area) {
        QPainter canvas(&panes_);
        canvas.setClipRegion(area);
        canvas.setRenderHint(QPainter::Antialiasing);
        painter_->paintPrepared(canvas, QSizeF(size()), ChartPaintArea(area, QRectF(rect())),
                                ChartLayers::panesOverGround);
    };
    const auto ground = [&]() -> const QImage & {
        return ground_.imageFor(*painter_, painter_->ground(QSizeF(size())), pixels, ratio);
    };
    const bool remade = !panesValid_ || panes_.size() != pixels || panes_.devicePixelRatio() != ratio;
    if (remade && !(QRegion(rect()) - exposed).isEmpty()) {
        // A view partly scrolled or clipped out of sight paints only what
        // shows; the rest is painted when it comes into view.
        if (panes_.size() != pixels)
            panes_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        panes_.setDevicePixelRatio(ratio);
        panesValid_ = true;
        // With 500 of 800 columns exposed, the code below paints those 500 now, and the other 300
        // stay in panesStale_ until a paint event exposes them.
        panesStale_ = QRegion(rect());
    } else if (remade) {
        panesStale_ = QRegion();
        // The whole view: the backgrounds and the grid come from the kept
        // ground while it is the frame's (a live line's every frame).
        const QRegion whole(rect());
        const QImage &kept = ground();
        if (panes_.size() != pixels)
            panes_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        panes_.setDevicePixelRatio(ratio);
        // Copies the raw pixels, so the kept ground and panes_ must agree in size, pixel format
        // and line length; a change of format on one side has to be made on the other.
        std::memcpy(panes_.bits(), kept.constBits(), std::size_t(kept.sizeInBytes()));
        panesValid_ = true;
        paintOverGround(whole);
        return;
    }
    // Stale parts that have come into view join the recorded damage and are then no longer stale.
    damage += panesStale_ & exposed;
    panesStale_ -= exposed;
    if (damage.isEmpty())
        return;
    // The result is not needed, but the call must come before copyInto(), which is not given the
    // frame whose ground it copies.
    ground();
    {
        QPainter canvas(&panes_);
        // Source mode replaces the old pixels together with their alpha. Blending a see-through
        // ground over them would leave the former candles showing.
        ground_.copyInto(canvas, damage, QPainter::CompositionMode_Source);
    }
    paintOverGround(damage);
}

void KChartWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Set before notifyChanged(), which hands the width on to the info window.
    viewWidth_ = width();
    notifyChanged();
}

// The newest event is stored at once, so refreshInfoWindow() sees it before the queued delivery
// runs. With this as the context object, Qt drops a delivery still waiting when the widget is
// destroyed.
void KChartWidget::addInfo(InfoWindowEntity info)
{
    latestInfo_ = info;
    // Listeners hear the stream after the current step, as a frame is
    // being painted when most events arrive.
    QMetaObject::invokeMethod(this, [this, info = std::move(info)] { deliverInfo(info); }, Qt::QueuedConnection);
}

void KChartWidget::deliverInfo(const InfoWindowEntity &info)
{
    // The window takes the newest event, not the one being delivered, so it does not step through
    // outdated ones when several are queued.
    if (infoWindow_)
        infoWindow_->present(latestInfo_, isLongPress_ || isOnTap_, inputs_.isLine, viewWidth_);
    // Every frame of a selection repeats its event; the host hears a
    // change only, so that a host that rebuilds the chart on each one does
    // not repaint it forever.
    if (deliveredInfo_ && sameInfo(*deliveredInfo_, info))
        return;
    // Stored before the host is called, so that a delivery started from within the callback
    // already compares with this event.
    deliveredInfo_ = info;
    if (inputs_.onSelectedChanged)
        inputs_.onSelectedChanged(info.candle);
}

void KChartWidget::emitSelectedEntity()
{
    const qint64 count = candleCount();
    if (count == 0 || !inputs_.onSelectedChanged || !painter_)
        return;
    // The geometry belongs to the last painted frame, the count to the current inputs. If 100
    // candles have become 80 since then, index 95 is brought down to 79 and at() does not throw.
    const qint64 index = std::clamp<qint64>(painter_->frame().calculateSelectedX(selectX_), 0, count - 1);
    inputs_.onSelectedChanged(inputs_.candles->at(static_cast<std::size_t>(index)));
}

// Starts the pointer's state machine. A press becomes a drag, a long press or an ignored move, or
// it ends as a tap; the state it has reached decides what the release does.
void KChartWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !inputs_.gesturesEnabled) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    pointer_ = Pointer::pressed;
    pressPoint_ = lastPoint_ = event->position();
    velocity_.reset();
    velocity_.add(static_cast<qint64>(event->timestamp()), event->position().x());
    // The timer starts the long press at the point first pressed, and only if no move has turned
    // the press into something else.
    longPressTimer_ = Clock::current().singleShot(longPressDelay, [this] {
        if (pointer_ != Pointer::pressed)
            return;
        pointer_ = Pointer::longPress;
        onLongPressStart(pressPoint_);
    });
}

void KChartWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF point = event->position();
    // Without the left button, or after the press was cancelled, a move counts as hovering.
    if (!(event->buttons() & Qt::LeftButton) || pointer_ == Pointer::idle) {
        onHover(point);
        return;
    }
    event->accept();
    const int slop = QGuiApplication::styleHints()->startDragDistance();
    switch (pointer_) {
    case Pointer::pressed: {
        const QPointF moved = point - pressPoint_;
        // With a drag distance of 10, a move of (12, 5) starts a drag, while (5, 12) goes to the
        // branch below and is ignored until the release.
        if (std::abs(moved.x()) >= slop && std::abs(moved.x()) >= std::abs(moved.y())) {
            longPressTimer_.cancel();
            pointer_ = Pointer::dragging;
            onDragDown();
            velocity_.add(static_cast<qint64>(event->timestamp()), point.x());
            // lastPoint_ is still the press point here, so the first step includes the distance
            // needed to start the drag and the chart catches up with the pointer.
            onDragUpdate(point.x() - lastPoint_.x());
            lastPoint_ = point;
        } else if (moved.manhattanLength() >= slop) {
            // A vertical move is neither a tap nor a long press.
            longPressTimer_.cancel();
            pointer_ = Pointer::ignored;
        }
        break;
    }
    case Pointer::dragging:
        velocity_.add(static_cast<qint64>(event->timestamp()), point.x());
        onDragUpdate(point.x() - lastPoint_.x());
        lastPoint_ = point;
        break;
    case Pointer::longPress:
        onLongPressMove(point);
        break;
    case Pointer::idle:
    case Pointer::ignored:
        break;
    }
}

void KChartWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || pointer_ == Pointer::idle) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    longPressTimer_.cancel();
    // The state is idle before a handler runs, so a host callback that resets the view finds no
    // press left to end.
    const Pointer ended = std::exchange(pointer_, Pointer::idle);
    switch (ended) {
    case Pointer::pressed:
        onTapUp(event->position());
        break;
    case Pointer::dragging:
        velocity_.add(static_cast<qint64>(event->timestamp()), event->position().x());
        onFling(velocity_.velocity());
        break;
    case Pointer::longPress:
        onLongPressEnd();
        break;
    case Pointer::idle:
    case Pointer::ignored:
        break;
    }
}

// Ends a press without its release: no tap is reported and no fling starts, but a long press still
// closes its selection.
void KChartWidget::cancelPointer()
{
    longPressTimer_.cancel();
    const Pointer ended = std::exchange(pointer_, Pointer::idle);
    if (ended == Pointer::dragging)
        isDragging_ = false;
    else if (ended == Pointer::longPress)
        onLongPressEnd();
}

void KChartWidget::onTapUp(QPointF point)
{
    if (!painter_)
        return;
    // An active tool takes the tap wholly: outside the main pane nothing happens, and the
    // sub-chart callback is not called either.
    if (toolActive_) {
        if (painter_->isInMainRect(point)) {
            if (const std::optional<ChartDrawAnchor> anchor = painter_->createDrawAnchor(point))
                inputs_.drawController->handleTap(*anchor);
        }
        return;
    }
    if (inputs_.onSecondaryTap && painter_->frame().isInSecondaryRect(point))
        inputs_.onSecondaryTap();
    if (!painter_->frame().isInMainRect(point))
        return;
    isOnTap_ = true;
    setFocus(Qt::MouseFocusReason);
    if (inputs_.isTapShowInfoDialog) {
        // Set before emitSelectedEntity(), which finds the candle from selectX_.
        selectX_ = point.x();
        emitSelectedEntity();
        notifyChanged();
    }
}

void KChartWidget::onDragDown()
{
    isOnTap_ = false;
    addInfo({});
    // Must come before isDragging_ is set, because stopping a running fling clears that flag.
    stopAnimation();
    isDragging_ = true;
}

void KChartWidget::onDragUpdate(double delta)
{
    if (isScaling_ || isLongPress_)
        return;
    scrollX_ = ChartZoomScroll::dragScroll(scrollX_, delta, zoomX_, maxScrollOffset_);
    notifyChanged();
}

void KChartWidget::onFling(double velocity)
{
    const double start = scrollX_;
    // isDragging_ stays set from the drag through the fling until it finishes or is stopped, which
    // holds off pinch zoom and hover selection meanwhile.
    fling_.onStep([this](double value) { onFlingTick(value); });
    fling_.onFinished([this] {
        isDragging_ = false;
        notifyChanged();
    });
    fling_.start(start, ChartFling::target(start, velocity, inputs_.flingRatio));
    // The first tick carries the start value.
    if (fling_.isRunning())
        onFlingTick(start);
}

void KChartWidget::onFlingTick(double value)
{
    scrollX_ = value;
    const ChartFling::Tick tick = ChartFling::tick(scrollX_, maxScrollOffset_);
    if (tick.reachedEnd) {
        // The offset is brought back to the end that was passed. Stopping the fling below keeps
        // later steps from reporting the same end again.
        scrollX_ = tick.scrollX;
        if (inputs_.onLoadMore)
            inputs_.onLoadMore(*tick.reachedEnd);
        stopAnimation();
    }
    notifyChanged();
}

void KChartWidget::stopAnimation(bool needNotify)
{
    // Returning here leaves isDragging_ alone when no fling runs, so a drag in progress is not
    // ended. Callers that repaint anyway pass false.
    if (!fling_.isRunning())
        return;
    fling_.stop();
    isDragging_ = false;
    if (needNotify)
        notifyChanged();
}

void KChartWidget::onLongPressStart(QPointF point)
{
    if (toolActive_)
        return;
    isOnTap_ = false;
    isLongPress_ = true;
    if (point.x() != selectX_ || point.y() != selectY_) {
        selectX_ = point.x();
        emitSelectedEntity();
    }
    notifyChanged();
}

void KChartWidget::onLongPressMove(QPointF point)
{
    if (toolActive_)
        return;
    if (point.x() == selectX_ && point.y() == selectY_)
        return;
    selectX_ = point.x();
    selectY_ = point.y();
    emitSelectedEntity();
    notifyChanged();
}

void KChartWidget::onLongPressEnd()
{
    if (toolActive_)
        return;
    // Cleared before the empty event is queued, so that its delivery finds no selection mode on
    // and hides the panel.
    isLongPress_ = false;
    addInfo({});
    notifyChanged();
}

void KChartWidget::onPinchStart()
{
    isScaling_ = true;
}

void KChartWidget::onPinchUpdate(double scale)
{
    if (!inputs_.canScale || isDragging_ || isLongPress_)
        return;
    // The scale counts from the start of the pinch, so scaleBase_ stays fixed until the end: a
    // base of 1.5 at scale 1.2 gives 1.8, and at scale 2 the result is held at 2.2.
    zoomX_ = ChartZoomScroll::clampZoom(scaleBase_ * scale);
    notifyChanged();
}

void KChartWidget::onPinchEnd()
{
    isScaling_ = false;
    // The next pinch continues from the zoom reached, after any bound was applied.
    scaleBase_ = zoomX_;
}

void KChartWidget::wheelEvent(QWheelEvent *event)
{
    const double dy = wheelDy(*event);
    if (!inputs_.canScale || !inputs_.mouseWheelZoom || candleCount() == 0 || dy == 0) {
        // Left unaccepted, the wheel event goes on to the parent, so an enclosing scroll area can
        // scroll.
        event->ignore();
        return;
    }
    // Claimed: no enclosing scroll area handles the same wheel step.
    event->accept();
    const ChartZoomScroll::Series series{viewWidth_, static_cast<double>(candleCount()),
                                         inputs_.chartStyle.candleSpacing, inputs_.xFrontPadding};
    const std::optional<ChartZoomScroll::Zoomed> zoomed =
        ChartZoomScroll::wheelZoom(series, zoomX_, scrollX_, dy, event->position().x());
    if (!zoomed)
        return;
    // A fling still running would overwrite the new offset at its next step.
    stopAnimation(false);
    scrollX_ = zoomed->scrollX;
    // scaleBase_ follows, so a later pinch starts from the wheel's zoom and does not jump back.
    scaleBase_ = zoomX_ = zoomed->zoomX;
    notifyChanged();
}

void KChartWidget::keyPressEvent(QKeyEvent *event)
{
    const qint64 count = candleCount();
    const std::optional<int> direction =
        inputs_.gesturesEnabled ? ChartKeySelection::direction(*event, inputs_.selectionKeyDirection) : std::nullopt;
    if (!direction || count == 0 || !inputs_.isTapShowInfoDialog || !painter_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const ChartFrameGeometry &frame = painter_->frame();
    // The selection is kept as a view position, so the step goes through an index: view x to
    // candle, one step along, then that candle's x back to the view. The geometry is that of the
    // last painted frame.
    const qint64 target = ChartKeySelection::target(frame.calculateSelectedX(selectX_), *direction, count);
    selectX_ = frame.toViewX(frame.getX(target));
    isOnTap_ = true;
    emitSelectedEntity();
    notifyChanged();
    event->accept();
}

void KChartWidget::onHover(QPointF point)
{
    // On a line chart the pointer moves a selection that a tap or key has begun; hovering alone
    // does not begin one.
    if (inputs_.gesturesEnabled && inputs_.isLine && inputs_.isTapShowInfoDialog && isOnTap_ && !toolActive_
        && !isDragging_ && !isScaling_ && painter_ && painter_->isInMainRect(point) && point.x() != selectX_) {
        selectX_ = point.x();
        notifyChanged();
        emitSelectedEntity();
    }
    // The position is recorded only when there are trade markers, which spares charts without them
    // a repaint on each move.
    if (!inputs_.tradeMarkers.empty() && hoverPosition_ != point) {
        hoverPosition_ = point;
        notifyChanged();
    }
    if (toolActive_ && painter_ && painter_->isInMainRect(point))
        scheduleDrawHoverUpdate(painter_->createDrawAnchor(point));
    else
        scheduleDrawHoverUpdate(std::nullopt);
}

void KChartWidget::leaveEvent(QEvent *event)
{
    if (hoverPosition_) {
        hoverPosition_.reset();
        notifyChanged();
    }
    scheduleDrawHoverUpdate(std::nullopt);
    QWidget::leaveEvent(event);
}

void KChartWidget::scheduleDrawHoverUpdate(std::optional<ChartDrawAnchor> anchor)
{
    // Asks for no frame: the anchor waits for the next one that is drawn.
    pendingHoverAnchor_ = anchor;
}

void KChartWidget::runDrawHoverUpdate()
{
    // There are two levels of optional: an empty outer one means nothing is waiting, while a
    // filled outer one with an empty anchor tells the controller that the pointer is off the main
    // pane.
    if (!pendingHoverAnchor_)
        return;
    const std::optional<ChartDrawAnchor> anchor = *pendingHoverAnchor_;
    // Cleared before the controller is told, so that a frame painted because of this update does
    // not schedule the same update again.
    pendingHoverAnchor_.reset();
    if (inputs_.drawController)
        inputs_.drawController->updateHover(anchor);
}

bool KChartWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Gesture: {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            if (!inputs_.gesturesEnabled)
                return true;
            switch (pinch->state()) {
            case Qt::GestureStarted:
                onPinchStart();
                break;
            case Qt::GestureUpdated:
                onPinchUpdate(pinch->totalScaleFactor());
                break;
            case Qt::GestureFinished:
            case Qt::GestureCanceled:
                onPinchEnd();
                break;
            case Qt::NoGesture:
                break;
            }
            gestures->accept(pinch);
            return true;
        }
        break;
    }
    case QEvent::NativeGesture: {
        auto *native = static_cast<QNativeGestureEvent *>(event);
        if (!inputs_.gesturesEnabled)
            break;
        switch (native->gestureType()) {
        case Qt::BeginNativeGesture:
            nativePinchScale_ = 1;
            onPinchStart();
            return true;
        case Qt::ZoomNativeGesture:
            // Each event carries only its own increment, so they are multiplied up to the total
            // onPinchUpdate() expects: two values of 0.1 give 1.21.
            nativePinchScale_ *= 1 + native->value();
            onPinchUpdate(nativePinchScale_);
            return true;
        case Qt::EndNativeGesture:
            onPinchEnd();
            return true;
        default:
            break;
        }
        break;
    }
    // Once the mouse grab is lost the release may not arrive, so an open press ends here. After a
    // normal release the pointer is idle and no handler runs.
    case QEvent::UngrabMouse:
        cancelPointer();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace tavrin
