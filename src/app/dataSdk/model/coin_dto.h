#pragma once

#include "app/dataSdk/model/json_data.h"
#include "app/utils/model/model_writer.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// One value per account currency.
template <typename T>
struct CoinDTO {
    T usd;
    T usdt;

    using Factory = std::function<T(const JsonValue &)>;
    // Given the key when the object holds it (nothing otherwise) and the value.
    using KeyedFactory = std::function<T(const std::optional<QString> &, const JsonValue &)>;

    // Each value through `factory` of the key's value (null when absent),
    // or through `keyedFactory` instead when given.
    static CoinDTO fromJson(const JsonObject &json, const Factory &factory, const KeyedFactory &keyedFactory = {})
    {
        const auto read = [&](const QString &key) -> T {
            const JsonValue value = json.value(key);
            if (keyedFactory)
                return keyedFactory(json.contains(key) ? std::optional<QString>(key) : std::nullopt, value);
            return factory(value);
        };
        T usd = read(QStringLiteral("usd"));
        T usdt = read(QStringLiteral("usdt"));
        return CoinDTO{std::move(usd), std::move(usdt)};
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.put(u"usd", JsonData<T>::to(usd)).put(u"usdt", JsonData<T>::to(usdt));
        return w.object();
    }
};

} // namespace tavrin
