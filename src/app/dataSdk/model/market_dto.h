#pragma once

#include "app/dataSdk/model/json_data.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/model_reader.h"

#include <QList>
#include <QStringView>

#include <array>
#include <type_traits>

namespace tavrin {

// One value per market type, under the keys "forex", "spot", "crypto",
// "stock", "etf", "fund" and "indices", in that order (the order of
// MarketTypeEnum).
template <typename T>
struct MarketDTO {
    T forex{};
    T spot{};
    T crypto{};
    T stock{};
    T etf{};
    T fund{};
    T indices{};

    static constexpr std::array<QStringView, 7> keys{u"forex", u"spot", u"crypto", u"stock",
                                                     u"etf",   u"fund", u"indices"};
    static constexpr std::array<T MarketDTO::*, 7> entries{&MarketDTO::forex, &MarketDTO::spot,
                                                          &MarketDTO::crypto, &MarketDTO::stock,
                                                          &MarketDTO::etf, &MarketDTO::fund,
                                                          &MarketDTO::indices};

    // Calls the entry reader for each of the seven keys, also when the key is
    // absent (it then gets null). The reader takes the key and the value, or
    // the value alone.
    template <typename Factory>
    static MarketDTO fromJson(const JsonObject &json, Factory &&factory)
    {
        MarketDTO holder;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const JsonValue *found = json.find(keys[i]);
            const JsonValue &value = found ? *found : null();
            if constexpr (std::is_invocable_v<Factory &, QStringView, const JsonValue &>)
                holder.*entries[i] = factory(keys[i], value);
            else
                holder.*entries[i] = factory(value);
        }
        return holder;
    }

    // The seven keys in order, each value as it is held: a model by its
    // writer, a list by its items, a JSON value or a boolean unchanged.
    JsonObject toJson() const
    {
        JsonObject object;
        object.reserve(qsizetype(keys.size()));
        for (std::size_t i = 0; i < keys.size(); ++i)
            object.append(keys[i].toString(), JsonData<T>::to(this->*entries[i]));
        return object;
    }

private:
    static const JsonValue &null()
    {
        static const JsonValue value;
        return value;
    }
};

// Entry readers for MarketDTO::fromJson that require every market: a
// market that is missing or null fails the whole read, like a wrong type.

// A JSON object read by X's reader.
template <typename X>
X marketObjectEntry(QStringView key, const JsonValue &value)
{
    return ModelReader(JsonObject{{key.toString(), value}}).model<X>(key).required();
}

// A JSON array of integers.
QList<qint64> marketIntegerListEntry(QStringView key, const JsonValue &value);

} // namespace tavrin
