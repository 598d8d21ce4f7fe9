#pragma once

#include "app/dataSdk/model/json_data.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/model/model_writer.h"

#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// A token with attached information: the answer of the one-time-code
// checks.
template <typename T>
struct TokenDTO {
    // The text form of "token" ("null" when it is missing).
    QString token;
    // The decoder's result on "info"; absent when "info" is absent or null.
    std::optional<T> info;

    static TokenDTO fromJson(const JsonObject &json, const std::function<T(const JsonValue &)> &factory)
    {
        QString token = jsonTextForm(json.value(u"token"));
        std::optional<T> info;
        if (const JsonValue *raw = json.find(u"info"); raw && !raw->isNull())
            info = factory(*raw);
        return TokenDTO{std::move(token), std::move(info)};
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.text(u"token", token).put(u"info", info ? JsonData<T>::to(*info) : JsonValue());
        return w.object();
    }
};

} // namespace tavrin
