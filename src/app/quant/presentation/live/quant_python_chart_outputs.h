#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavrin {

// What a live Python strategy draws: the points of its named plot series
// and its markers. They become the run's chart data: a column per series
// on each bar's engine reply, with the series' value at that bar, and a
// "python_chart" record of the rows and markers changed since the previous
// bar. Times are normalised to UTC ("2024-05-06T07:08:09.000Z"), so two
// notations of one instant share a row; a time without a zone is UTC, as
// the engine's bars are. UI thread only.
class QuantPythonChartOutputs {
public:
    // One runtime request: "context.plot" ({"series_id", "timestamp",
    // "value"}, all texts) or "context.marker" (a map with a text
    // "marker_id", kept whole); other methods are ignored. A plot whose
    // fields are not texts or whose time is no date and time fails after
    // what it did before (the series, then an empty row); a failing marker
    // records nothing.
    void commit(const QString &method, const JsonObject &payload);

    QStringList series() const { return seriesIds_; }

    // Adds the plot columns, their values at the bar time (microseconds
    // since the epoch) and the record of what changed to one bar's reply,
    // keeping column i paired with value i. Fails for a "chart_columns"
    // that is no list, a "chart_sample" that is no map, or its "values" no
    // list.
    void decorate(JsonObject &reply, qint64 barTimeMicros);

    // {"series", "rows", "markers"}: every series, then the rows and
    // markers written since the previous delta, which empties the changes.
    JsonObject delta();

private:
    QStringList seriesIds_;
    QHash<QString, JsonObject> rows_;
    QHash<QString, JsonObject> markers_;
    QStringList changedRows_;
    QSet<QString> changedRowSet_;
    QStringList changedMarkers_;
    QSet<QString> changedMarkerSet_;
};

} // namespace tavrin
