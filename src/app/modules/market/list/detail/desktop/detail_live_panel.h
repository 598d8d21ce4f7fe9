#pragma once

#include "app/modules/market/list/detail/desktop/detail_tap_areas.h"
#include "app/utils/clock/frame_repaint_gate.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/paint_cache/cached_picture.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace tavrin {

// A painted panel of the market detail page that reads live values: it
// rebuilds its content when a value it reads changes, at most once per
// display frame however fast the values come (the last change of a frame
// is always shown), and paints that content on its card. Taps land on the
// areas the last paint marked.
class DetailLivePanel : public QWidget {
public:
    enum class Surface { plain, highlighted, bare };
    static constexpr double padding = 18;
    static constexpr double radius = 20;

    explicit DetailLivePanel(Surface surface, QWidget *parent = nullptr);

    // How often the content was rebuilt and painted.
    int refreshCount() const noexcept { return refreshes_; }
    int paintCount() const noexcept { return paints_; }

    // A value the panel reads has changed.
    void requestRefresh()
    {
        rebuildDue_ = true;
        gate_.request();
    }
    // What the panel shows moves on while its values stay (a step of an
    // animation on the panel or on a child view over it): a repaint in the
    // panel's next frame, so that steps and rebuilds share one paint.
    void requestRepaint()
    {
        wholeDue_ = true;
        gate_.request();
    }
    // The same for a step that moves only what lies in the area.
    void requestRepaintIn(const QRegion &area)
    {
        stepArea_ += area;
        gate_.request();
    }

    // Taps the area that the last paint marked with the name (tests and
    // keyboard-free checks); false when no enabled area has that name.
    bool tapArea(const QString &name) { return areas_.tap(name); }
    bool hasArea(const QString &name) const { return areas_.has(name); }
    bool isAreaEnabled(const QString &name) const { return areas_.isEnabled(name); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Reads the values again into the panel's own content.
    virtual void rebuild() = 0;
    // The content's height at an inner width.
    virtual double contentHeight(double innerWidth) const = 0;
    virtual void paintContent(QPainter &painter, const QRectF &inner) = 0;
    // Puts the child views (if any) in their places in the inner box.
    virtual void placeChildren(const QRectF &inner) { Q_UNUSED(inner); }
    QRectF innerRect() const;
    // The card inside the view: all of it, less the room for the shadow
    // around a plain or highlighted card.
    QRectF cardRect() const;
    // What the view adds around its content: the padding and the shadow's
    // room, across and down.
    double chromeWidth() const;
    double chromeHeight() const;

    // Called from rebuild: of what the panel shows, only what lies in the
    // area changed (none when it is empty), so the frame repaints that and
    // leaves the rest as painted. A rebuild that says nothing repaints the
    // whole panel, as does a rebuild that shares its frame with a repaint.
    void repaintOnlyIn(const QRegion &area) { changedArea_ = area; }

    // Called from paintContent: a tappable area.
    void markArea(const QString &name, const QRectF &area, std::function<void()> onTap, bool enabled = true);

    // Subscriptions that live as long as the panel.
    void keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

    // Rebuilds when the part of the value that the panel reads changes, not
    // on every change of the rest (a record that every quote replaces).
    template <typename T, typename Part>
    void refreshOnChangeOf(const Observable<T> &source, Part part)
    {
        using Read = std::decay_t<std::invoke_result_t<Part, const T &>>;
        keep(source.subscribe([this, part, last = Read(part(source.value()))](const T &value) mutable {
            Read now = part(value);
            if (now == last)
                return;
            last = std::move(now);
            requestRefresh();
        }));
    }

    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void frameDue();
    void repaintWhatChanged(bool rebuilt);
    // Rebuilds and places the children; true when the height changed.
    bool refreshNow();
    void paintCard(QPainter &painter);

    QMarginsF shadowRoom() const;

    Surface surface_;
    // The card under the content, drawn once per size and look: panels
    // repaint on every quote, and antialiased rounded fills are the dearest
    // part of a paint.
    CachedPicture card_;
    FrameRepaintGate gate_;
    DetailTapAreas areas_;
    std::vector<Subscription> subscriptions_;
    int refreshes_ = 0;
    int paints_ = 0;
    bool built_ = false;
    bool rebuildDue_ = false;
    // Whether the next frame repaints all of the panel, whatever its
    // rebuild says changed.
    bool wholeDue_ = true;
    std::optional<QRegion> changedArea_;
    QRegion stepArea_;
    double laidOutHeight_ = -1;
};

} // namespace tavrin
