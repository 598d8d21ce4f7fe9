#pragma once

#include "app/quant/presentation/replay/replay_bar.h"
#include "app/utils/json/json_value.h"
#include "candlegraph/entity/k_line_entity.h"

#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tavrin {

// The values a run's own indicator nodes computed at every bar (the
// engine's chart trace) and a Python strategy's plotted series and
// markers, grouped into the sets drawn together (a crossing with its two
// inputs, one node with all its outputs), projected onto the replay's
// candles one group at a time. Filled once per loaded run, then read.
class ZivChartTrace {
public:
    // The trace columns: {node, port, kind, settings, inputs, unit}.
    const std::vector<JsonObject> &nodes() const noexcept { return nodes_; }
    // Per bar, keyed by its close time in nanoseconds as decimal text: one
    // value per column (null where there is none). Written out when first
    // asked for after a change.
    const QHash<QString, std::vector<JsonValue>> &values() const;
    // Column indices drawn together, in the order found.
    const std::vector<std::vector<int>> &groups() const noexcept { return groups_; }
    int selectedGroup() const noexcept { return selectedGroup_; }
    // The Python markers, one per marker_id.
    const std::vector<JsonObject> &markers() const noexcept { return markers_; }

    // Appends every row of a table {columns, rows}.
    void load(const JsonValue &table);
    // Adopts the columns on first use and stores one row {timestamp_ns,
    // values} whose values has one entry per column; other rows are
    // skipped.
    void append(const JsonArray &columns, const JsonObject &row);
    // Adds a plot record's series (a group each), rows (keyed by their
    // ISO 8601 timestamp; a text without a zone is UTC) and markers.
    void appendPython(const JsonObject &record);
    // Shows another group (clamped to the groups there are).
    void selectGroup(int group);
    // Writes each candle's strategy indicator values (the selected group)
    // and its note; bars holds, at the same positions, the bars whose
    // close times key the values. FormatException for a close time that
    // is no date-time.
    void project(KLineList &candles, const ReplayBarList &bars) const;

    // The display label of a column ("MACD(12,26,9) Histogram 2.0× · m1").
    static QString label(const JsonObject &column);

private:
    void buildGroups();
    // A row of values: the row's own list (shared with its table, not
    // copied) and its width, the columns it spans; past its list each
    // value is null.
    struct Row {
        JsonArray values;
        size_t width = 0;
        const JsonValue &at(size_t column) const;
        void set(size_t column, const JsonValue &value);
    };
    // The row under a key, made (empty) when there is none.
    Row &rowFor(const QString &key);
    // The row held under an instant, or none; from is where the search
    // starts and is left past the row found.
    const Row *rowAt(qint64 instant, size_t &from) const;

    // The rows, each under one key: a key that is the exact nanosecond text
    // of a whole microsecond (every bar close) is held as that instant, so
    // a bar finds its row without writing its key; other keys as text.
    // The instants are kept sorted: rows arrive in time order, so each one
    // is appended, and the bars, in time order too, walk them.
    std::vector<Row> rows_;
    std::vector<std::pair<qint64, int>> byInstant_;
    QHash<QString, int> byText_;
    mutable std::optional<QHash<QString, std::vector<JsonValue>>> values_;

    std::vector<JsonObject> nodes_;
    std::vector<std::vector<int>> groups_;
    int selectedGroup_ = 0;
    std::vector<JsonObject> markers_;
};

} // namespace tavrin
