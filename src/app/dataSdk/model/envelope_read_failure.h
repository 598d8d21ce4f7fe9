#pragma once

#include <QString>

#include <exception>

namespace tavrin {

class JsonObject;

// Reports an answer that an envelope reader could not read. The answer is
// never printed whole (it may carry tokens or personal data): the line
// names the reader, the answer's top-level keys and the failure.
void logEnvelopeReadFailure(const QString &reader, const JsonObject &answer, const std::exception &error);

} // namespace tavrin
