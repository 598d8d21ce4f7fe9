/*
 * Turns the engine's column announcements and value lists into samples that share one column
 * table. `announce` builds the table once, `read` pairs a value list with it by position, and
 * `map` turns those pairs back into a keyed map. A sample holds its table by shared pointer, so
 * its keys stay valid after a later announcement.
 */
#include "app/quant/presentation/live/quant_live_chart_values.h"

#include "app/quant/ziv/result_projection.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/utils/chart_study_columns.h"

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

QString valueKey(const JsonObject &column)
{
    return resultText(column.value(u"node")) + u'.' + resultText(column.value(u"port"));
}

} // namespace

qsizetype QuantLiveChartColumns::find(const QString &key) const
{
    const auto found = index.constFind(key);
    return found == index.cend() ? -1 : *found;
}

// An entry that is no map equals a held empty column, because `announce` stores such an entry as
// an empty object.
bool QuantLiveChartColumns::same(const JsonArray &list) const
{
    if (std::size_t(list.size()) != columns.size())
        return false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonValue &entry = list.at(i);
        const JsonObject &held = columns[std::size_t(i)];
        if (!(entry.isObject() ? entry.asObject() == held : held.isEmpty()))
            return false;
    }
    return true;
}

std::shared_ptr<const QuantLiveChartColumns> QuantLiveChartColumns::announce(const JsonArray &list)
{
    auto announced = std::make_shared<QuantLiveChartColumns>();
    announced->columns.reserve(std::size_t(list.size()));
    announced->keys.reserve(std::size_t(list.size()));
    for (const JsonValue &entry : list) {
        JsonObject column = entry.isObject() ? entry.asObject() : JsonObject();
        // The size is read before the key is pushed, so it is the key's own place. For keys a.x,
        // b.x, a.x the index gives 2 for a.x, while `keys` still lists three.
        announced->index.insert(valueKey(column), qsizetype(announced->keys.size()));
        announced->keys.push_back(valueKey(column));
        announced->columns.push_back(std::move(column));
    }
    return announced;
}

NativeStudyValues QuantLiveChartSample::map() const
{
    NativeStudyValues out;
    if (!columns)
        return out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out[columns->keys[i]] = values[i];
    return out;
}

QuantLiveChartSample QuantLiveChartSample::read(std::shared_ptr<const QuantLiveChartColumns> columns, const JsonValue &list,
                                                bool exact)
{
    const std::size_t count = columns->keys.size();
    const qsizetype given = list.isArray() ? list.asArray().size() : 0;
    // Anything but a list counts as zero values. Without `exact`, five values for three columns
    // pass and the last two are ignored.
    if (std::size_t(given) < count || (exact && std::size_t(given) != count))
        throw StateError(u"原生指标观测列不完整"_s);
    QuantLiveChartSample sample{std::move(columns), {}};
    sample.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonValue &value = list.asArray().at(qsizetype(i));
        sample.values.push_back(value.isBool() ? std::nullopt : ChartStudyColumns::read(value));
    }
    return sample;
}

} // namespace tavrin
