#include "app/dataSdk/model/envelope_read_failure.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"
#include "app/utils/log/log_excerpt.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(EnvelopeReadFailureTest, AnAnswerOfManyKeysIsNamedByTheFirstFew)
{
    if (!Log::passes(Log::Level::Warning))
        GTEST_SKIP() << "this build prints no warnings";
    JsonObject answer;
    QStringList keys;
    for (int i = 0; i < 10'000; ++i) {
        keys.append(QStringLiteral("k%1").arg(i));
        answer.append(keys.last(), JsonValue());
    }
    const FormatException error(QStringLiteral("missing \"") + QString(100'000, u'y') + u'"');
    test::LogCapture log;
    logEnvelopeReadFailure(QStringLiteral("Reader"), answer, error);
    EXPECT_EQ(test::LogCapture::lines(),
              QStringList{QStringLiteral("Reader: the answer could not be read (keys: %1) | %2")
                              .arg(logExcerpt(keys.join(QStringLiteral(", "))), logExcerpt(error.toString()))});
}

} // namespace
} // namespace tavrin
