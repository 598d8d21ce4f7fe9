#include "app/dataSdk/model/envelope_read_failure.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavrin {

namespace {

// The failure's text without the texts of the answer that readers quote
// ("found string "..."" names the type only): a mistyped field may hold a
// token.
QString withoutQuotedValues(const std::exception &error)
{
    QString text = exceptionText(error);
    static const QRegularExpression quoted(QStringLiteral(R"(string "(?:[^"\\]|\\.)*")"));
    return text.replace(quoted, QStringLiteral("string"));
}

} // namespace

void logEnvelopeReadFailure(const QString &reader, const JsonObject &answer, const std::exception &error)
{
    // A hostile answer may have a million keys, and a reader's failure may
    // quote one of them.
    Log::w(QStringLiteral("%1: the answer could not be read (keys: %2) | %3")
               .arg(reader, logExcerpt(answer.keys().join(QStringLiteral(", "))),
                    logExcerpt(withoutQuotedValues(error))));
}

} // namespace tavrin
