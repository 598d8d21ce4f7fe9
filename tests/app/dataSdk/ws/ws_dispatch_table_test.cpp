/*
 * Checks how the dispatch table routes a frame to a shortcut, to a handler or to a warning, and
 * that text and bytes lead to the same outcome. Log lines are captured and compared whole, so an
 * extra line fails as surely as a missing one.
 */
#include "app/dataSdk/ws/ws_dispatch_table.h"

#include "app/utils/log/log_excerpt.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <QList>

#include <stdexcept>

namespace tavrin {
namespace {

TEST(WsDispatchTableTest, ActionWarningsQuoteOnlyTheStartOfWhatThePeerSent)
{
    // Where warnings are filtered out, the expected lines could not appear and the test would fail
    // for no fault of the table.
    if (!Log::passes(Log::Level::Warning))
        GTEST_SKIP() << "this build prints no warnings";
    const QString pad(100'000, u'x');
    const QString longName = QStringLiteral("QUOTE") + pad;
    struct Row {
        QString frame;
        QString warning;
    };
    // Here the padding sits in another member, so only the payload is long. In the next frame the
    // action name itself is long, and both the name and the payload have to be cut.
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
        // A new capture for each row keeps the earlier row's warning out of the comparison.
        test::LogCapture log;
        table.dispatch(row.frame);
        EXPECT_EQ(test::LogCapture::lines(), QStringList{row.warning});
        // The longer warning quotes two excerpts, which leaves one excerpt's length for the fixed
        // words around them.
        EXPECT_LT(row.warning.size(), 3 * kLogExcerptLength);
    }
}


// What one way of dispatching showed: the frames each handler took and the
// log lines.
struct Seen {
    QList<JsonObject> frames;
    QStringList log;
    // Compares frames and log lines with their order, so the same frames in another order are not
    // equal.
    friend bool operator==(const Seen &, const Seen &) = default;
};

// Builds a new table and a new record for each call, so two runs share nothing. The handler for
// action 4 throws, and nothing here catches it: dispatching has to contain the failure itself.
template <typename Dispatch>
Seen seenWhen(Dispatch dispatch)
{
    Seen seen;
    WsDispatchTable table({{3, [&seen](const JsonObject &frame) { seen.frames.append(frame); }},
                           {4, [](const JsonObject &) { throw std::runtime_error("order frame refused"); }}});
    test::LogCapture log;
    dispatch(table);
    seen.log = test::LogCapture::lines();
    return seen;
}

TEST(WsDispatchTableTest, BinaryMessagesReachHandlersAsTheirDecodedTextWould)
{
    // The row with the zero byte states its length, 12 characters and the zero, because a plain
    // literal would end before it. Rows 0 and 2 are used again by index below, so new rows belong
    // after them.
    const QByteArray rows[] = {
        R"({"action":3,"content":{"ticker":"BTC","bid":"64899.9"}})",
        R"( {"action":"market_data","content":{"name":"Zürich 株式 🚀"}} )",
        // Invalid UTF-8 inside a text: decoding replaces it, the frame stands.
        "{\"action\":3,\"content\":{\"name\":\"bad \xC3\x28 byte \xFF\"}}",
        "{\"action\":3,\"content\":{\"cut\":\"\xE6\x97\"}}",
        // Invalid UTF-8 outside any text, a byte order mark, a zero byte.
        "{\"action\":3,\xFF\"content\":{}}",
        "\xEF\xBB\xBF{\"action\":3}",
        QByteArray("{\"action\":3}\0", 13),
        R"({"action":7,"content":{}})",
        R"({"action":"QUOTE","content":{}})",
        R"({"action":4,"content":{}})",
        R"({"action":null})",
        R"([3])",
        R"({"action":3,"content":)",
        "",
    };
    for (const QByteArray &bytes : rows) {
        const Seen asText = seenWhen([&](const WsDispatchTable &table) { table.dispatch(QString::fromUtf8(bytes)); });
        const Seen asBytes = seenWhen([&](const WsDispatchTable &table) { table.dispatchUtf8(bytes); });
        EXPECT_EQ(asBytes, asText) << bytes.toHex(' ').toStdString();
    }
    // The table really routes: the valid rows reached the handler.
    const Seen first = seenWhen([&](const WsDispatchTable &table) { table.dispatchUtf8(rows[0]); });
    ASSERT_EQ(first.frames.size(), 1);
    EXPECT_EQ(first.frames[0].value(u"content").toObject().value(u"bid").toString(), QStringLiteral("64899.9"));
    const Seen replaced = seenWhen([&](const WsDispatchTable &table) { table.dispatchUtf8(rows[2]); });
    // Two ways that both took nothing would also be equal, so the decoded text is checked itself:
    // 0xC3 is not continued by 0x28 and becomes U+FFFD, the 0x28 stays as a bracket, and 0xFF
    // becomes another U+FFFD.
    ASSERT_EQ(replaced.frames.size(), 1);
    EXPECT_EQ(replaced.frames[0].value(u"content").toObject().value(u"name").toString(),
              QStringLiteral("bad \uFFFD( byte \uFFFD"));
}


// The bytes the recording shortcut was last given; it takes frames that
// carry "take".
QList<QByteArray> shortcutSaw;
// Records before it decides, so frames it leaves are listed too. The view does not own its bytes,
// hence the copy.
bool recordingShortcut(QByteArrayView utf8)
{
    shortcutSaw.append(utf8.toByteArray());
    return utf8.contains("\"take\"");
}

TEST(WsDispatchTableTest, AsciiTextFramesGoByTheShortcutsAsTheirBytes)
{
    // The list is global and would keep entries when the test runs again in one process.
    shortcutSaw.clear();
    QList<QString> handled;
    const WsDispatchTable table(
        {{3, [&handled](const JsonObject &frame) { handled.append(QString::fromUtf8(Json::compact(frame))); }}},
        {{3, &recordingShortcut}});

    table.dispatch(QStringLiteral(R"({"action":3,"take":1})"));
    EXPECT_EQ(shortcutSaw, QList<QByteArray>{R"({"action":3,"take":1})"});
    EXPECT_TRUE(handled.isEmpty());

    table.dispatch(QStringLiteral(R"({"action":3,"keep":1})"));
    EXPECT_EQ(shortcutSaw.size(), 2);
    EXPECT_EQ(handled, QList<QString>{QStringLiteral(R"({"action":3,"keep":1})")});

    // Text beyond ASCII is not its units narrowed: it is parsed as text.
    table.dispatch(QStringLiteral(R"({"action":3,"take":"é"})"));
    // This frame contains "take", so the shortcut would have taken it if asked; the unchanged
    // count shows it was not. Narrowed, é would be the single byte 0xE9, while its UTF-8 form is
    // 0xC3 0xA9.
    EXPECT_EQ(shortcutSaw.size(), 2);
    EXPECT_EQ(handled.size(), 2);
    EXPECT_EQ(handled.last(), QStringLiteral(R"({"action":3,"take":"é"})"));
}

} // namespace
} // namespace tavrin
