#pragma once

#include "app/dataSdk/model/json_data.h"
#include "app/utils/model/model_writer.h"

#include <functional>

namespace tavrin {

// One value per market type.
template <typename T>
struct MarketDTO {
    T forex;
    T spot;
    T crypto;
    T stock;
    T etf;
    T fund;
    T indices;

    // Each value through `factory` of the key's value (null when absent).
    static MarketDTO fromJson(const JsonObject &json, const std::function<T(const JsonValue &)> &factory)
    {
        T forex = factory(json.value(u"forex"));
        T spot = factory(json.value(u"spot"));
        T crypto = factory(json.value(u"crypto"));
        T stock = factory(json.value(u"stock"));
        T etf = factory(json.value(u"etf"));
        T fund = factory(json.value(u"fund"));
        T indices = factory(json.value(u"indices"));
        return MarketDTO{std::move(forex), std::move(spot), std::move(crypto), std::move(stock),
                         std::move(etf),   std::move(fund), std::move(indices)};
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.put(u"forex", JsonData<T>::to(forex))
            .put(u"spot", JsonData<T>::to(spot))
            .put(u"crypto", JsonData<T>::to(crypto))
            .put(u"stock", JsonData<T>::to(stock))
            .put(u"etf", JsonData<T>::to(etf))
            .put(u"fund", JsonData<T>::to(fund))
            .put(u"indices", JsonData<T>::to(indices));
        return w.object();
    }
};

} // namespace tavrin
