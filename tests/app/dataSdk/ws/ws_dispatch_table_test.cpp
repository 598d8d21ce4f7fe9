#include "app/dataSdk/ws/ws_dispatch_table.h"

#include "app/utils/log/log_excerpt.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(WsDispatchTableTest, ActionWarningsQuoteOnlyTheStartOfWhatThePeerSent)
{
    if (!Log::passes(Log::Level::Warning))
        GTEST_SKIP() << "this build prints no warnings";
    const QString pad(100'000, u'x');
    const QString longName = QStringLiteral("QUOTE") + pad;
    struct Row {
        QString frame;
        QString warning;
    };
    const QString unknown = QStringLiteral(R"({"action":7,"pad":"%1"})").arg(pad);
    const QString unsupported = QStringLiteral(R"({"action":"%1"})").arg(longName);
    const Row rows[] = {
        {unknown, QStringLiteral("[WS Raw] unknown action=7 payload=") + logExcerpt(unknown)},
        {unsupported,
         QStringLiteral("[WS Raw] unsupported action=") + logExcerpt(longName) + QStringLiteral(" payload=") +
             logExcerpt(unsupported)},
    };
    const WsDispatchTable table;
    for (const Row &row : rows) {
        test::LogCapture log;
        table.dispatch(row.frame);
        EXPECT_EQ(test::LogCapture::lines(), QStringList{row.warning});
        EXPECT_LT(row.warning.size(), 3 * kLogExcerptLength);
    }
}

} // namespace
} // namespace tavrin
