/*
 * Turns bar records, given as JSON maps or as rows of text fields, into ten column values plus two
 * instants, and back into maps. Both readers fill the columns first and derive the instants from
 * them afterwards. The list class holds its bars through a shared pointer, so copies share one
 * vector until an append to a shared one clones it.
 */
#include "app/quant/presentation/replay/replay_bar.h"

#include "app/quant/presentation/replay/replay_instant.h"
#include "app/quant/presentation/replay/replay_json_text.h"
#include "app/utils/async/released_on_worker.h"
#include "app/utils/memory/huge_page_advice.h"

#include <future>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// A long run's bars take tens of milliseconds to free: the list that
// drops them last frees them on a worker.
std::shared_ptr<std::vector<ReplayBar>> sharedBars(std::vector<ReplayBar> bars)
{
    return sharedReleasedOnWorker(new std::vector<ReplayBar>(std::move(bars)),
                                  +[](const std::vector<ReplayBar> &held) { return held.size() >= 10000; });
}

// A null column gives no instant; a value that is not a string is turned into text first, so both
// kinds go through the same parser.
std::optional<qint64> instantOf(const JsonValue &value)
{
    if (value.isNull())
        return std::nullopt;
    return replayInstantMicros(value.isString() ? value.asString() : replayJsonText(value));
}

} // namespace

const QStringList &ReplayBar::columnNames()
{
    static const QStringList names{u"instrument_id"_s, u"timeframe"_s, u"open_time"_s, u"close_time"_s, u"open"_s,
                                   u"high"_s,          u"low"_s,       u"close"_s,     u"volume"_s,     u"is_closed"_s};
    return names;
}

ReplayBar ReplayBar::fromMap(const JsonObject &bar)
{
    ReplayBar out;
    out.readMap(bar);
    return out;
}

void ReplayBar::readMap(const JsonObject &bar)
{
    ReplayBar &out = *this;
    const QStringList &names = columnNames();
    // Each member read once: bars are mostly written in the columns' order,
    // so a key is first tried as the column after the one before.
    qsizetype next = 0;
    for (const JsonMember &member : bar) {
        // After "open_time" (column 2) next is 3, so "close_time" matches without a search. After
        // "is_closed" next is 10, and the bound check keeps names.at from reading past the end. An
        // unknown key leaves next as it was.
        const qsizetype column = next < columnCount && member.key == names.at(next) ? next : names.indexOf(member.key);
        if (column < 0)
            continue;
        out.columns[size_t(column)] = member.value;
        next = column + 1;
    }
    out.openMicros = instantOf(out.columns[openTime]);
    out.closeMicros = instantOf(out.columns[closeTime]);
}

std::vector<ReplayBar> ReplayBar::emptyBars(size_t count)
{
    std::vector<ReplayBar> bars;
    bars.reserve(count);
    adviseHugePages(bars.data(), count * sizeof(ReplayBar));
    constexpr size_t shares = 4;
    // For 10 bars the share is 3: workers start at 3, 6 and 9 with 3, 3 and 1 bars, and the
    // calling thread takes the first 3. The added 1 keeps the step above zero for small counts.
    const size_t share = count / shares + 1;
    {
        // The futures of std::async wait in their destructors, so closing this scope joins the
        // workers before resize constructs bars in the same memory.
        std::vector<std::future<void>> touched;
        for (size_t from = share; from < count; from += share) {
            touched.push_back(std::async(std::launch::async, [&bars, from, part = std::min(share, count - from)] {
                populatePages(bars.data() + from, part * sizeof(ReplayBar));
            }));
        }
        populatePages(bars.data(), std::min(share, count) * sizeof(ReplayBar));
    }
    // Stays within the reserved capacity, so the vector keeps the block whose pages were just
    // prepared.
    bars.resize(count);
    return bars;
}

void ReplayBar::readTexts(std::span<const QStringView> row, JsonTextBlock &texts)
{
    // A short row leaves its remaining columns untouched, and fields beyond the tenth are ignored.
    for (size_t c = 0; c < size_t(columnCount) && c < row.size(); ++c)
        columns[c] = texts.fromUtf16(row[c].utf16(), row[c].size());
    openMicros = instantOf(columns[openTime]);
    closeMicros = instantOf(columns[closeTime]);
}

JsonValue ReplayBar::value(QStringView column) const
{
    const qsizetype at = columnNames().indexOf(column);
    return at < 0 ? JsonValue() : columns[size_t(at)];
}

JsonObject ReplayBar::toMap() const
{
    JsonObject map;
    map.reserve(columnCount);
    const QStringList &names = columnNames();
    for (qsizetype c = 0; c < columnCount; ++c) {
        // A member that was explicitly null in the source map is dropped here just like an absent
        // one.
        if (!columns[size_t(c)].isNull())
            map.append(names.at(c), columns[size_t(c)]);
    }
    return map;
}

ReplayBarList::ReplayBarList(std::vector<ReplayBar> bars)
    : bars_(sharedBars(std::move(bars)))
{
}

ReplayBarList::ReplayBarList(const std::vector<JsonObject> &bars)
{
    std::vector<ReplayBar> read;
    read.reserve(bars.size());
    for (const JsonObject &bar : bars)
        read.push_back(ReplayBar::fromMap(bar));
    bars_ = sharedBars(std::move(read));
}

// Appending to a shared list copies all its bars first; an unshared list grows in place.
void ReplayBarList::push_back(ReplayBar bar)
{
    // Copies made before keep the bars they were made with.
    if (!bars_)
        bars_ = sharedBars({});
    else if (bars_.use_count() > 1)
        bars_ = sharedBars(*bars_);
    bars_->push_back(std::move(bar));
}

std::vector<JsonObject> ReplayBarList::toMaps() const
{
    std::vector<JsonObject> maps;
    maps.reserve(size());
    for (const ReplayBar &bar : span())
        maps.push_back(bar.toMap());
    return maps;
}

} // namespace tavrin
