#pragma once

#include "candlegraph/chart_colors.h"
#include "candlegraph/chart_translations.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace tavrin {

// The rows of the chart's info window for one candle, and where the
// window sits, without a window.
class ChartInfoRows {
public:
    static constexpr double rowHeight = 14;
    static constexpr double margin = 4;
    static constexpr double topGap = 25;
    static constexpr double sideGap = 4;

    struct Row {
        QString label;
        QString value;
        // ARGB of the value: up for a "+" value, down for a "-" one.
        quint32 valueColor;
    };

    ChartInfoRows() = delete;

    // Date, open, high, low, close, change, change % and, when the candle
    // has one, its amount.
    static std::vector<Row> rows(const KLineEntity &candle, int fixedLength, const ChartTranslations &labels,
                                 const ChartColors &colors);
    // The candle's local date: four-digit year, month and day.
    static QString getDate(qint64 timeMs);
    // A third of the view wide, in the half away from the selection.
    static QRectF placement(double viewWidth, bool selectionRight, std::size_t rowCount);
};

} // namespace tavrin
