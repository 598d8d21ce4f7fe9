#pragma once

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_trend_controller.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace tavrin {

// The header texts of the trend: the latest equity and the change over
// the visible points.
struct AssetsTrendSummary {
    QString equity;
    QString change;
    // The change (or its absence) reads as a gain.
    bool up = true;

    static AssetsTrendSummary of(const QList<AssetsTrendPoint> &visible, const QString &coinName);
};

// Where everything of the equity chart goes in a box of a given size: one
// pure function of the visible points, so that painting only draws it.
struct AssetsTrendGeometry {
    struct AxisLabel {
        QRectF box;
        QString text;
        Qt::Alignment alignment;
    };
    struct Pick {
        qsizetype index = -1;
        QPointF at;
        QRectF tooltip;
        QString text;
    };

    QRectF plot;
    double minValue = 0;
    double maxValue = 0;
    double timeSpan = 1; // seconds
    QList<double> gridY;
    QList<AxisLabel> valueLabels;
    QList<AxisLabel> timeLabels;
    // The value labels' font size factor when they had to shrink.
    double valueLabelScale = 1;
    // The line as drawn: every point, except that within one device pixel
    // column only the lowest and highest stay (the shape is the same), and
    // the series' first and last point.
    QList<QPointF> line;
    // The x and y of every visible point, for picking.
    QList<double> pointX;
    QList<double> pointY;
    bool dots = false;
    std::optional<Pick> pick;

    static constexpr double pickDistance = 10;
    static constexpr double tooltipMaxWidth = 120;
    static constexpr double timeAxisHeight = 20;

    // The pointer, when given, picks the point nearest in x within 10 px;
    // the font measures the labels and the tooltip; the pixel ratio says
    // how many device pixel columns a logical one holds.
    static AssetsTrendGeometry of(const QList<AssetsTrendPoint> &visible, const QSizeF &size, const QFont &font,
                                  const QString &coinName, std::optional<QPointF> pointer = std::nullopt,
                                  double pixelRatio = 1);
    // The same, given each visible point's plotted equity (plotted(point)),
    // which a chart may keep for the points it still shows.
    static AssetsTrendGeometry of(const QList<AssetsTrendPoint> &visible, const QList<double> &plottedEquities,
                                  const QSizeF &size, const QFont &font, const QString &coinName,
                                  std::optional<QPointF> pointer = std::nullopt, double pixelRatio = 1);
    // A point's equity as the chart plots it, in floating point.
    static double plotted(const AssetsTrendPoint &point);
    // The same pick over a laid-out geometry of those points, so that a
    // moving pointer does not lay the chart out again.
    static std::optional<Pick> pickAt(const AssetsTrendGeometry &g, const QList<AssetsTrendPoint> &visible,
                                      const QSizeF &size, const QFont &font, const QString &coinName, QPointF pointer);
};

} // namespace tavrin
