#pragma once

#include "app/utils/json/json_text_block.h"
#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavrin {

// One bar of a replay, read once: the values of the ten columns of a frozen
// stream as its record held them, and its two instants. A long run is
// played from hundreds of thousands of these, so a bar holds no map and
// every reader finds its column by position and its times as integers.
struct ReplayBar {
    // The columns, in the CSV order of a frozen stream.
    enum Column { instrumentId, timeframe, openTime, closeTime, open, high, low, close, volume, isClosed, columnCount };

    // Null where the record has no such member.
    std::array<JsonValue, columnCount> columns;
    // The instants of "open_time" and "close_time" in microseconds since
    // the epoch (a time without a zone is UTC), none for a time that is
    // no date-time.
    std::optional<qint64> openMicros;
    std::optional<qint64> closeMicros;

    // A bar map's members; other members are not kept.
    static ReplayBar fromMap(const JsonObject &bar);
    // The same, read into this empty bar in place.
    void readMap(const JsonObject &bar);
    // count empty bars to be read in place, possibly from several threads:
    // the first touch of their memory (a long run's is hundreds of
    // megabytes) is shared out between threads.
    static std::vector<ReplayBar> emptyBars(size_t count);
    // Reads a CSV record of the ten columns into this empty bar, in place
    // (a long run's bars are read straight into their list), its texts
    // written into the shared blocks of texts (no allocation a field).
    void readTexts(std::span<const QStringView> row, JsonTextBlock &texts);

    const JsonValue &operator[](Column column) const { return columns[size_t(column)]; }
    // The member of the bar map under a column's name, null for another
    // name or an absent member.
    JsonValue value(QStringView column) const;
    // The bar as a map of its present columns, in CSV order.
    JsonObject toMap() const;

    // The column names, in CSV order.
    static const QStringList &columnNames();
};

// The bars of a replay, read-only and cheap to copy (copies share them). A
// list of bar maps reads into one, each map once.
class ReplayBarList {
public:
    ReplayBarList() = default;
    ReplayBarList(std::vector<ReplayBar> bars);
    ReplayBarList(const std::vector<JsonObject> &bars);

    // Appends; copies made before keep the bars they had.
    void push_back(ReplayBar bar);
    void push_back(const JsonObject &bar) { push_back(ReplayBar::fromMap(bar)); }

    size_t size() const noexcept { return bars_ ? bars_->size() : 0; }
    bool empty() const noexcept { return size() == 0; }
    const ReplayBar &operator[](size_t index) const { return (*bars_)[index]; }
    const ReplayBar &front() const { return bars_->front(); }
    const ReplayBar &back() const { return bars_->back(); }
    std::span<const ReplayBar> span() const noexcept
    {
        return bars_ ? std::span<const ReplayBar>(*bars_) : std::span<const ReplayBar>();
    }
    auto begin() const noexcept { return span().begin(); }
    auto end() const noexcept { return span().end(); }

    // The bars as maps, for readers of the record's form.
    std::vector<JsonObject> toMaps() const;
    operator std::vector<JsonObject>() const { return toMaps(); }

private:
    std::shared_ptr<std::vector<ReplayBar>> bars_;
};

} // namespace tavrin
