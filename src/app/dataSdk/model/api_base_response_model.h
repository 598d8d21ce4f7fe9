#pragma once

#include "app/dataSdk/model/envelope_read_failure.h"
#include "app/dataSdk/model/json_data.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/model_reader.h"
#include "app/utils/model/model_writer.h"

#include <QString>

#include <functional>

namespace tavrin {

// The answer envelope of the application API and of the authorisation
// server's token answer: {"code", "data", "msg"}; code 0 is success, and
// an answer without "code" reads 100000 (unsuccessful). The reader does not
// judge the code.
template <typename T>
struct ApiBaseResponseModel {
    qint64 code = 100000;
    T data;
    QString msg;

    using ObjectFactory = std::function<T(const JsonObject &)>;
    using ListFactory = std::function<T(const JsonArray &)>;

    // "data" through `factory` (it must then be a JSON object), else a list
    // through `listFactory`, else the value itself, which must be of type T.
    // A failure is logged (without the answer's values) and passed on.
    static ApiBaseResponseModel fromJson(const JsonObject &json, const ObjectFactory &factory = {},
                                         const ListFactory &listFactory = {})
    {
        try {
            const JsonValue raw = json.value(u"data");
            T data = [&]() -> T {
                if (factory) {
                    if (!raw.isObject())
                        throwDataTypeError(u"object", raw);
                    return factory(raw.asObject());
                }
                if (raw.isArray() && listFactory)
                    return listFactory(raw.asArray());
                return JsonData<T>::from(raw);
            }();
            const ModelReader r(json);
            const qint64 code = r.integer(u"code").integerOnly().orDefault(100000);
            QString msg = r.text(u"msg").stringOnly().orDefault(QString());
            return ApiBaseResponseModel{code, std::move(data), std::move(msg)};
        } catch (const std::exception &error) {
            logEnvelopeReadFailure(QStringLiteral("ApiBaseResponseModel"), json, error);
            throw;
        }
    }

    JsonObject toJson() const
    {
        ModelWriter w;
        w.integer(u"code", code).put(u"data", JsonData<T>::to(data)).text(u"msg", msg);
        return w.object();
    }
};

} // namespace tavrin
