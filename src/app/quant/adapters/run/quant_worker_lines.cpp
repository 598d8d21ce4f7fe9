/*
 * Cuts an incoming byte stream into lines and parses each one. append() adds bytes behind the
 * unread ones, and next() is then called until it yields nothing. start_ moves past a line before
 * it is parsed, so a line that fails is used up too.
 */
#include "app/quant/adapters/run/quant_worker_lines.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {

void QuantWorkerLines::append(QByteArrayView bytes)
{
    if (start_ == buffer_.size()) {
        // Keeps the allocation for the next lines.
        buffer_.truncate(0);
        start_ = 0;
    } else if (start_ > 65536 && start_ * 2 > buffer_.size()) {
        // With start_ at 70000 of 100000 bytes, 30000 are moved down; fewer bytes move than are
        // dropped.
        buffer_.remove(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes);
}

std::optional<JsonObject> QuantWorkerLines::next()
{
    // Continues behind the bytes already searched.
    const qsizetype found = buffer_.indexOf('\n', start_ + scanned_);
    const qsizetype length = found < 0 ? buffer_.size() - start_ : found - start_;
    if (length > maxLineBytes)
        throw StateError(QStringLiteral("Python 协议消息过长"));
    if (found < 0) {
        scanned_ = length;
        return std::nullopt;
    }
    const QByteArrayView line(buffer_.constData() + start_, length);
    start_ = found + 1;
    scanned_ = 0;
    JsonValue message;
    try {
        message = Json::parse(line, JsonParseOptions{.maxDepth = 64, .maxBytes = maxLineBytes});
    } catch (const FormatException &fault) {
        throw StateError(QStringLiteral("Python 协议消息无效：") + fault.toString());
    }
    if (!message.isObject() || !message.asObject().value(u"type").isString())
        throw StateError(QStringLiteral("Python 协议消息无效：不是消息对象"));
    return message.asObject();
}

} // namespace tavrin
