#include "app/quant/adapters/run/quant_worker_lines.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The messages read from the chunks, one compact text a line, then "!" and
// the failure.
std::string read(const QList<QByteArray> &chunks)
{
    QuantWorkerLines lines;
    QByteArray seen;
    try {
        for (const QByteArray &chunk : chunks) {
            lines.append(chunk);
            while (const std::optional<JsonObject> message = lines.next())
                seen += Json::compact(*message) + '\n';
        }
    } catch (const StateError &failure) {
        seen += "!" + failure.message().toUtf8();
    }
    return seen.toStdString();
}

TEST(QuantWorkerLinesTest, WholeObjectsWithATypeOrTheReasonTheRunFails)
{
    const QByteArray longLine = QByteArray(QuantWorkerLines::maxLineBytes + 1, 'x');
    // Some 100 KB of short lines, in chunks that end mid-line: the reader
    // drops what it has read while a line is still open.
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += "{\"type\":\"m\",\"n\":" + QByteArray::number(i) + "}\n";
    QList<QByteArray> manyChunks;
    for (qsizetype at = 0; at < many.size(); at += 7001)
        manyChunks.append(many.mid(at, 7001));
    // The longest line there may be, after all of them: its length counts
    // from its own start.
    const QByteArray prefix = "{\"type\":\"x\",\"pad\":\"";
    const QByteArray longest =
        prefix + QByteArray(QuantWorkerLines::maxLineBytes - prefix.size() - 2, 'p') + "\"}";
    QList<QByteArray> manyThenLongest = manyChunks;
    manyThenLongest.append(longest + "\n");
    struct Case {
        const char *name;
        QList<QByteArray> chunks;
        std::string seen;
    };
    const Case cases[] = {
        {"two messages in one chunk", {"{\"type\":\"a\"}\n{\"type\":\"b\",\"n\":1}\n"},
         "{\"type\":\"a\"}\n{\"type\":\"b\",\"n\":1}\n"},
        {"a message split anywhere", {"{\"ty", "pe\":\"done\",\"callback_id\":\"c", "\"}", "\n"},
         "{\"type\":\"done\",\"callback_id\":\"c\"}\n"},
        {"a line not yet ended waits", {"{\"type\":\"a\"}"}, ""},
        {"not JSON", {"garbage\n"}, "!Python 协议消息无效：FormatException: Invalid literal (at offset 0)"},
        {"invalid UTF-8", {"{\"type\":\"\xff\"}\n"}, "!Python 协议消息无效：FormatException: Invalid UTF-8 (at offset 9)"},
        {"a list", {"[1]\n"}, "!Python 协议消息无效：不是消息对象"},
        {"no text type", {"{\"type\":1}\n"}, "!Python 协议消息无效：不是消息对象"},
        {"an over-long line without its end", {longLine}, "!Python 协议消息过长"},
        {"an over-long line with its end", {longLine + "\n"}, "!Python 协议消息过长"},
        {"many lines across chunks", manyChunks, many.toStdString()},
        {"the longest line after many", manyThenLongest, (many + longest + "\n").toStdString()},
        {"deep nesting", {QByteArray(100, '[') + QByteArray(100, ']') + "\n"},
         "!Python 协议消息无效：FormatException: Nesting deeper than 64 levels (at offset 64)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.chunks), c.seen) << c.name;
}

} // namespace
} // namespace tavrin
