#pragma once

#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace tavrin {

class DraggableHomeCollapse;

// The pinned bar of a collapsing home page: the header filling it, the
// strip with rounded top corners along its bottom, and the toolbar with
// the leading view and the centred title. It alone follows the collapsed
// flag: collapsed, it shows the leading view and fades the title in over
// 100 ms; expanded, it hides the leading view and fades the title out.
class DraggableHomeBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int stripHeight = 20;
    static constexpr int stripRadius = 20;
    static constexpr std::chrono::milliseconds fadeDuration{100};

    DraggableHomeBar(const DraggableHomeCollapse &collapse, QWidget *leading, QWidget *title, QWidget *header,
                     QWidget *parent = nullptr);

    // Lays the bar out for the scroll offset: as tall as the part of the
    // expanded header still in view, never below the collapsed height.
    void placeFor(double scrollOffset);

    double titleOpacity() const { return titleOpacity_; }
    bool leadingShown() const;
    // How often the flag has restyled the bar.
    int rebuildCount() const { return rebuilds_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow(bool collapsed);
    void stepFade();
    void setTitleOpacity(double opacity);
    void layoutChildren();

    const DraggableHomeCollapse &collapse_;
    QWidget *leading_;
    QWidget *title_;
    QWidget *header_;
    QWidget *strip_;
    QGraphicsOpacityEffect *titleEffect_ = nullptr;
    Subscription collapsedSubscription_;
    Timer fade_;
    qint64 fadeStartMs_ = 0;
    double fadeFrom_ = 0;
    double fadeTo_ = 0;
    double titleOpacity_ = 0;
    int rebuilds_ = 0;
};

} // namespace tavrin
