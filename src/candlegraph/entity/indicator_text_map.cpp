/*
 * Builds, searches and merges ordered text maps kept inside a JSON object. Everything here relies
 * on each stored value being a text: insert adds only texts, and fromJson checks a foreign object
 * before adopting it.
 */
#include "candlegraph/entity/indicator_text_map.h"

namespace tavrin {

IndicatorTextMap::IndicatorTextMap(std::initializer_list<Entry> entries)
{
    // A key listed twice keeps its first place and takes its last value.
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

std::optional<IndicatorTextMap> IndicatorTextMap::fromJson(const JsonObject &json)
{
    for (const JsonMember &member : json) {
        if (!member.value.isString())
            return std::nullopt;
    }
    IndicatorTextMap map;
    map.entries_ = json;
    return map;
}

const QString *IndicatorTextMap::find(QStringView key) const
{
    const JsonValue *value = entries_.find(key);
    // The pointer leads into the map's own storage, so don't hold it across a change to the map.
    return value ? &value->asString() : nullptr;
}

QString IndicatorTextMap::value(QStringView key, const QString &fallback) const
{
    const QString *found = find(key);
    return found ? *found : fallback;
}

QStringList IndicatorTextMap::values() const
{
    QStringList values;
    values.reserve(size());
    for (const auto &[key, value] : *this)
        values.append(value);
    return values;
}

void IndicatorTextMap::insertAll(const IndicatorTextMap &other)
{
    for (const auto &[key, value] : other)
        insert(key, value);
}

IndicatorTextMap IndicatorTextMap::overlaidBy(const IndicatorTextMap &top) const
{
    // Defaults a=1, b=2 under a top of b=5, c=7 give a=1, b=5, c=7: known keys keep their place
    // and new ones follow.
    IndicatorTextMap merged = *this;
    merged.insertAll(top);
    return merged;
}

} // namespace tavrin
