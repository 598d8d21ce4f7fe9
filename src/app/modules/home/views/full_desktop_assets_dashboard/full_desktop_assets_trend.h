#pragma once

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_controller.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_geometry.h"
#include "app/utils/reactive/subscription.h"

#include <QPointer>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class ChromeLabel;
class ProgressRing;
class RefreshWhenShown;

// The line of the equity chart: it draws the geometry of the visible
// points and picks the point under the pointer.
class AssetsTrendChart : public QWidget {
    Q_OBJECT

public:
    AssetsTrendChart(QList<AssetsTrendPoint> points, QString coinName, QWidget *parent = nullptr);

    void setPoints(QList<AssetsTrendPoint> points, QString coinName);
    const QList<AssetsTrendPoint> &points() const noexcept { return points_; }
    // The pointer's position, as a hover would set it.
    void pointAt(std::optional<QPointF> pointer);
    std::optional<QPointF> pointer() const noexcept { return pointer_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QList<AssetsTrendPoint> points_;
    // Each point's plotted equity, kept for the points a new list still has.
    QList<double> plotted_;
    QString coinName_;
    std::optional<QPointF> pointer_;
    void paintLayer(QImage &layer, const AssetsTrendGeometry &g) const;

    std::optional<AssetsTrendGeometry> geometry_;
    QSize geometrySize_;
    qreal geometryRatio_ = 1;
    // The pointer's pick over the laid-out geometry, once per pointer move.
    std::optional<AssetsTrendGeometry::Pick> pick_;
    bool picked_ = false;
    // The grid, labels and line as last drawn, for as long as the points, the
    // size, the pixel ratio and the colours stay: a repaint copies it and adds
    // the pointer's pick.
    QImage layer_;
    QList<QRgb> layerKey_;
    // New points came since the layer was drawn.
    bool layerStale_ = true;
};

// The "资产趋势" panel: the latest equity and the change over the selected
// range, the range menu, and the chart of the controller's visible points,
// or the waiting, empty and error states. It follows the controller.
class FullDesktopAssetsTrend : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumBoxHeight = 145;

    FullDesktopAssetsTrend(AssetsTrendController &trend, std::function<void()> retry, QString coinName,
                           QWidget *parent = nullptr);
    ~FullDesktopAssetsTrend() override;

    void setCoinName(QString coinName);

    QString equityText() const;
    QString changeText() const;
    QString recordStartText() const;
    QMenu *rangeMenu() const noexcept { return rangeMenu_; }
    AssetsTrendChart *chart() const noexcept { return chart_; }
    QString emptyText() const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void buildMenu();
    void updateMenu();
    void fitBox();

    AssetsTrendController &trend_;
    std::function<void()> retry_;
    QString coinName_;
    RefreshWhenShown *shownRebuild_ = nullptr;
    Subscription subscription_;
    QScrollArea *scroll_;
    QWidget *box_;
    ChromeLabel *equity_;
    ChromeLabel *change_;
    ProgressRing *spinner_;
    QToolButton *refreshButton_;
    QToolButton *range_;
    QMenu *rangeMenu_;
    QVBoxLayout *bodyLayout_;
    QPointer<QWidget> body_;
    QPointer<AssetsTrendChart> chart_;
    ChromeLabel *emptyLabel_ = nullptr;
};

// The range's label, translated.
QString assetsTrendRangeLabel(AssetsTrendRange range);

} // namespace tavrin
