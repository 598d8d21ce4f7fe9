#pragma once

#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"
#include "candlegraph/renderer/chart_frame_record.h"
#include "candlegraph/renderer/chart_painter.h"
#include "candlegraph/view/chart_fling.h"
#include "candlegraph/view/chart_ground_layer.h"
#include "candlegraph/view/k_chart_inputs.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavrin {

class ChartInfoWindow;

// The interactive candlestick chart. It owns no candles and computes no
// indicator: each frame it builds a new painter from its inputs and its
// gesture state, paints it and keeps it for the hit tests of the next
// input. Horizontal drags and flings scroll, pinches and (when allowed)
// the wheel zoom, a long press, taps, keys and in line mode the hovering
// pointer move the selection, which goes to the host and into the info
// window.
class KChartWidget : public QWidget {
public:
    // How long a press must rest to start a long-press selection.
    static constexpr std::chrono::milliseconds longPressDelay{500};

    explicit KChartWidget(KChartInputs inputs, QWidget *parent = nullptr);
    ~KChartWidget() override;

    // New inputs from the host; zoom, scroll and selection carry over. When
    // only candles changed, only the parts of the view they change are
    // painted again.
    void setInputs(KChartInputs inputs);
    // Back to the view a new widget starts with: no zoom, scroll, fling,
    // selection or pointer in progress.
    void resetView();
    const KChartInputs &inputs() const noexcept { return inputs_; }

    double zoomX() const noexcept { return zoomX_; }
    // During a fling, where the fling stands at this instant; the frame
    // shown lags it by less than a display frame.
    double scrollX() const;
    double selectX() const noexcept { return selectX_; }
    bool isLongPress() const noexcept { return isLongPress_; }
    bool isOnTap() const noexcept { return isOnTap_; }
    bool isDragging() const noexcept { return isDragging_; }
    // The largest scroll offset of this view's own series, from its last
    // frame; each chart keeps its own.
    double maxScrollOffset() const noexcept { return maxScrollOffset_; }
    // The last pointer position over the view while trade markers exist.
    const std::optional<QPointF> &hoverPosition() const noexcept { return hoverPosition_; }
    // The painter of the last frame; null before the first one.
    const ChartPainter *painter() const noexcept { return painter_.get(); }
    // How many frames the view has laid out (a frame's geometry, price
    // range and renderers), painted or not.
    quint64 framesLaidOut() const noexcept { return framesLaidOut_; }
    // How many frames the view has recorded for a later frame's comparison
    // (each frame laid out once is recorded once).
    quint64 framesRecorded() const noexcept { return framesRecorded_; }
    // How many times the view has laid out the value axis labels of its
    // price pane or of its lower panes: a frame that labels a pane's scale
    // as the frame before takes that pane's labels from it.
    qint64 axisLabelsLaidOut() const noexcept { return axisLabels_->laidOut(); }
    // Null when the inputs ask for no info window.
    const ChartInfoWindow *infoWindow() const noexcept { return infoWindow_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Pointer { idle, pressed, dragging, longPress, ignored };

    qint64 candleCount() const;
    // Marks the view for a new frame and refreshes the info window.
    void notifyChanged();
    // Marks only what changed since the last frame, when only candles
    // changed; the whole view when that cannot be told.
    void notifyCandlesChanged();
    void refreshInfoWindow();
    // Brings the panes' image up to the current painter, which is laid out.
    // Brings the panes image up to date where the paint shows it.
    void paintPanes(const QRegion &exposed);
    // Keeps what the frame drew from, for the next frame and the hit tests.
    void finishFrame(ChartFrameRecord record);
    ChartFrameRecord recordOf(const ChartPainter &painter);
    // Drops the prepared frame and its record.
    void dropPrepared();
    ChartPainterSetup painterSetup();
    void followOpacity();
    void followDrawController();
    void addInfo(InfoWindowEntity info);
    void deliverInfo(const InfoWindowEntity &info);
    void emitSelectedEntity();

    void onTapUp(QPointF point);
    void onDragDown();
    void onDragUpdate(double delta);
    void onFling(double velocity);
    void onFlingTick(double value);
    void stopAnimation(bool needNotify = true);
    void onLongPressStart(QPointF point);
    void onLongPressMove(QPointF point);
    void onLongPressEnd();
    void onPinchStart();
    void onPinchUpdate(double scale);
    void onPinchEnd();
    void onHover(QPointF point);
    // Hands the anchor to the drawing controller after the next frame;
    // of several requests before a frame only the last arrives.
    void scheduleDrawHoverUpdate(std::optional<ChartDrawAnchor> anchor);
    void runDrawHoverUpdate();
    void cancelPointer();

    KChartInputs inputs_;

    double zoomX_ = 1;
    double scrollX_ = 0;
    double selectX_ = 0;
    double selectY_ = 0;
    double viewWidth_ = 0;
    double scaleBase_ = 1;
    double maxScrollOffset_ = 0;
    bool isScaling_ = false;
    bool isDragging_ = false;
    bool isLongPress_ = false;
    bool isOnTap_ = false;
    std::unique_ptr<ChartPainter> painter_;
    // The next frame as a change of candles laid it out, for the paint that
    // follows; dropped by any other change.
    std::unique_ptr<ChartPainter> prepared_;
    // What the prepared frame draws from: recorded when it was laid out, to
    // compare it with the last frame, and kept for the next frame's
    // comparison when it is painted.
    std::optional<ChartFrameRecord> preparedRecord_;
    QSize preparedSize_;
    quint64 framesLaidOut_ = 0;
    quint64 framesRecorded_ = 0;
    std::shared_ptr<SeriesPriceDecimalsMemo> priceDecimals_ = std::make_shared<SeriesPriceDecimalsMemo>();
    std::shared_ptr<ChartDateTexts> dateTexts_ = std::make_shared<ChartDateTexts>();
    std::shared_ptr<ChartAxisLabelMemo> axisLabels_ = std::make_shared<ChartAxisLabelMemo>();
    // What the last frame drew from.
    std::optional<ChartFrameRecord> painted_;
    // The panes' ink of the last frame on a clear image of the view: a
    // frame of live candles draws only the changed columns into it, shows
    // it and draws the labels over it. Invalid after any other change.
    QImage panes_;
    bool panesValid_ = false;
    QRegion panesDamage_;
    // The part of the panes image not painted since it was last remade.
    QRegion panesStale_;
    // The panes' backgrounds and grid alone: a whole frame starts from a
    // copy of it, and a frame always painted whole is painted straight
    // over it.
    ChartGroundLayer ground_;
    // Every colour of the panes' background is opaque.
    bool groundOpaque_ = false;
    // A drawing tool was active at the last frame: taps and the hover go
    // to the drawing controller.
    bool toolActive_ = false;
    Subscription drawSubscription_;
    ChartDrawController *followed_ = nullptr;
    std::optional<QPointF> hoverPosition_;
    // The hover anchor waiting for the next frame; a newer request
    // replaces it, so only the last before a frame arrives.
    std::optional<std::optional<ChartDrawAnchor>> pendingHoverAnchor_;

    // The info stream: the latest event, and the last one the host heard.
    InfoWindowEntity latestInfo_;
    std::optional<InfoWindowEntity> deliveredInfo_;
    ChartInfoWindow *infoWindow_ = nullptr;

    ClockAnimation fling_{ChartFling::duration, QEasingCurve::OutQuad};

    Pointer pointer_ = Pointer::idle;
    QPointF pressPoint_;
    QPointF lastPoint_;
    Timer longPressTimer_;
    ChartDragVelocity velocity_;
    // Trackpad pinches arrive as steps of a scale change.
    double nativePinchScale_ = 1;
};

} // namespace tavrin
