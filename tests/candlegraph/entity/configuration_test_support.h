#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>
#include <string>

namespace tavrin::test {

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A validation result as text for readable failures: "" when valid.
inline std::string errorText(const std::optional<QString> &error)
{
    return error.value_or(QString()).toStdString();
}

inline JsonValue parsed(const char *json)
{
    return Json::parse(QByteArrayView(json));
}

inline std::string compactText(const JsonValue &value)
{
    return Json::compact(value).toStdString();
}

} // namespace tavrin::test
