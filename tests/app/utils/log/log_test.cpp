#include "app/utils/log/log.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log_excerpt.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(Log, ThresholdIsWarningInDevelopmentBuildsAndNothingInRelease)
{
    test::LogCapture capture;
    const StateError error(QStringLiteral("closed"));
    Log::d(QStringLiteral("debug line"));
    Log::i(QStringLiteral("info line"));
    Log::w(QStringLiteral("warning line"));
    Log::e(QStringLiteral("error line"), &error);
#ifdef TAVRIN_DEVELOPMENT_BUILD
    EXPECT_EQ(test::LogCapture::lines(),
              QStringList({QStringLiteral("warning line"), QStringLiteral("error line | Bad state: closed")}));
#else
    EXPECT_TRUE(test::LogCapture::lines().isEmpty());
#endif
}

TEST(Log, AnAttachedFailureIsQuotedShortAndTheMessageWhole)
{
    if (!Log::passes(Log::Level::Warning))
        GTEST_SKIP() << "this build prints no warnings";
    test::LogCapture capture;
    const QString message(1000, u'm');
    const StateError error(QString(100'000, u'x'));
    Log::w(message, &error);
    EXPECT_EQ(test::LogCapture::lines(), QStringList{message + QStringLiteral(" | ") + logExcerpt(error.toString())});
}

} // namespace
} // namespace tavrin
