#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <optional>
#include <vector>

#include <ostream>

// Readable failure messages: JSON as its compact text, texts as UTF-8.
void PrintTo(const QString &text, std::ostream *out);

namespace tavrin {
void PrintTo(const JsonValue &value, std::ostream *out);
void PrintTo(const JsonObject &value, std::ostream *out);
void PrintTo(const JsonArray &value, std::ostream *out);
} // namespace tavrin

namespace tavrin::test {

// A bar record of texts: time, open, high, low, close, volume.
JsonObject bar(const QString &time, const QString &open, const QString &high, const QString &low,
               const QString &close, const QString &volume);
// An object of texts, keys and values in the given order.
JsonObject texts(std::initializer_list<std::pair<const char *, const char *>> members);
// A study record.
JsonObject study(const QString &id, const QString &kind, const JsonObject &parameters = {});

// The decoded answer of "chart.calculate" for the bars (sent as JSON text,
// as the chart sends them) and studies.
JsonObject calculate(const JsonArray &bars, const JsonArray &studies);

// One column of an answer, by study id and port: each value's text or
// nothing for null. Fails the test when the column is missing.
std::vector<std::optional<QString>> columnOf(const JsonObject &answer, const QString &id, const QString &port);

// {code, path} of a refusal, to compare with refusalOf.
QStringList refusal(const char *code, const char *path);
// The code and path of the EngineFailure that the call throws (a test
// failure when it throws none).
QStringList refusalOf(const std::function<void()> &call);

} // namespace tavrin::test
