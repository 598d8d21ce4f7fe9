#pragma once

// Table-driven checks of the API models: JSON in, the model's reader, its
// writer, and the exact compact JSON text out.

#include "app/utils/decimal/decimal.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tavrin::test {

inline JsonObject jsonObject(const char *text)
{
    return Json::parse(QByteArrayView(text)).asObject();
}

inline std::string jsonText(const JsonObject &object)
{
    return Json::compact(object).toStdString();
}

// The compact JSON text that a model's writer gives.
template <typename Model>
std::string written(const Model &model)
{
    return jsonText(model.toJson());
}

// The out text of a row whose read must fail with FormatException.
inline constexpr const char *kReadFails = nullptr;

// One row of a model's table: the JSON read, and the compact JSON written
// back (kReadFails: the read fails).
struct JsonCase {
    const char *in;
    const char *out;
};

template <typename Model>
void expectJsonTable(std::initializer_list<JsonCase> cases)
{
    for (const JsonCase &row : cases) {
        SCOPED_TRACE(row.in);
        if (!row.out) {
            EXPECT_THROW(Model::fromJson(jsonObject(row.in)), FormatException);
            continue;
        }
        try {
            EXPECT_EQ(written(Model::fromJson(jsonObject(row.in))), row.out);
        } catch (const FormatException &e) {
            ADD_FAILURE() << "read failed: " << e.toString().toStdString();
        }
    }
}

// Short forms for building request and view models in tables.
inline Decimal dec(const char *text)
{
    return Decimal::parse(QByteArrayView(text));
}

inline QDateTime epochMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

inline QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace tavrin::test
