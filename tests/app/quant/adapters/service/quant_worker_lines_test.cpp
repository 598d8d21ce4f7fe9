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
        {"deep nesting", {QByteArray(100, '[') + QByteArray(100, ']') + "\n"},
         "!Python 协议消息无效：FormatException: Nesting deeper than 64 levels (at offset 64)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.chunks), c.seen) << c.name;
}

} // namespace
} // namespace tavrin
