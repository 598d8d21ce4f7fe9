/*
 * Builds JSON values for tests from text or from key and value pairs.
 */
#include "support/json_literals.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

namespace tavrin::test {

JsonValue json(QByteArrayView text)
{
    try {
        return Json::parse(text);
    } catch (const FormatException &error) {
        // ADD_FAILURE records the failure without leaving the function, so the test goes on with
        // the null returned below.
        ADD_FAILURE() << "bad test JSON: " << error.toString().toStdString();
        return {};
    }
}

JsonObject object(std::initializer_list<std::pair<const char *, JsonValue>> members)
{
    JsonObject result;
    for (const auto &[key, value] : members)
        result.insert(QString::fromLatin1(key), value);
    return result;
}

} // namespace tavrin::test
