#pragma once

#include "app/dataSdk/model/envelope_read_failure.h"
#include "app/dataSdk/model/json_data.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

#include <QString>

#include <functional>

namespace tavrin {

// The answer envelope of the older API (paths under "/api/mob/"):
// {"code", "data", "message", "success"}, every key required. "data" must
// be a JSON object, which the reader unwraps: an object of one key gives
// that key's value.
template <typename T>
struct ApiBaseResponseModelOld {
    qint64 code = 0;
    T data;
    QString message;
    bool success = false;

    using ObjectFactory = std::function<T(const JsonObject &)>;
    using ListFactory = std::function<T(const JsonArray &)>;

    static ApiBaseResponseModelOld fromJson(const JsonObject &json, const ObjectFactory &factory = {},
                                            const ListFactory &listFactory = {})
    {
        try {
            const JsonValue raw = json.value(u"data");
            if (!raw.isObject())
                throwDataTypeError(u"object", raw);
            const JsonObject &wrapped = raw.asObject();
            T data = [&]() -> T {
                if (wrapped.size() >= 2)
                    return factory ? factory(wrapped) : JsonData<T>::from(raw);
                if (wrapped.size() == 1) {
                    const JsonValue &only = wrapped.begin()->value;
                    if (only.isArray() && listFactory)
                        return listFactory(only.asArray());
                    if (only.isObject() && factory)
                        return factory(only.asObject());
                    return JsonData<T>::from(only);
                }
                return JsonData<T>::from(raw);
            }();
            const ModelReader r(json);
            const qint64 code = r.integer(u"code").integerOnly().required();
            QString message = r.text(u"message").stringOnly().required();
            const bool success = r.boolean(u"success").required();
            return ApiBaseResponseModelOld{code, std::move(data), std::move(message), success};
        } catch (const std::exception &error) {
            logEnvelopeReadFailure(QStringLiteral("ApiBaseResponseModelOld"), json, error);
            throw;
        }
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.integer(u"code", code)
            .put(u"data", JsonData<T>::to(data))
            .text(u"message", message)
            .boolean(u"success", success);
        return w.object();
    }
};

} // namespace tavrin
