#include "app/utils/log/log.h"

#include "app/utils/errors/exceptions.h"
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

} // namespace
} // namespace tavrin
