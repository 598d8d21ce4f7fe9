#pragma once

// Table-driven checks of the API models: JSON text in, the model's reader,
// its writer, the exact compact JSON text out.

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <initializer_list>
#include <string>

namespace tavrin::test {

// "Now" of every reader that falls back to the current time:
// 2024-05-29T16:26:40.123Z.
inline constexpr qint64 kModelNowMs = 1717000000123;

inline QDateTime modelNow()
{
    return QDateTime::fromMSecsSinceEpoch(kModelNowMs, Qt::UTC);
}

inline std::string compactText(const JsonValue &value)
{
    return Json::compact(value).toStdString();
}

// M's reader on the JSON object text; readers that take the current time
// get modelNow.
template <typename M>
M readModel(const char *json)
{
    const JsonObject object = Json::parse(QByteArrayView(json)).asObject();
    if constexpr (requires { M::fromJson(object, NowSource()); })
        return M::fromJson(object, NowSource(&modelNow));
    else
        return M::fromJson(object);
}

// What the model writes after reading json, or the failure of the read as
// "FormatException: <message>".
template <typename M>
std::string readWrite(const char *json)
{
    try {
        return compactText(readModel<M>(json).toJson());
    } catch (const FormatException &e) {
        return e.toString().toStdString();
    }
}

struct ReadCase {
    const char *in;
    const char *out; // the written text, or the failure
};

template <typename M>
void expectReadWrite(std::initializer_list<ReadCase> cases)
{
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(readWrite<M>(c.in), c.out);
    }
}

// One writer case: a model built in the test and the text it must write.
struct WriteCase {
    const char *what;
    JsonObject written;
    const char *out;
};

inline void expectWritten(std::initializer_list<WriteCase> cases)
{
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compactText(c.written), c.out);
    }
}

} // namespace tavrin::test
