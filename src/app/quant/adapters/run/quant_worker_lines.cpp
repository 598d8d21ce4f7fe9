#include "app/quant/adapters/run/quant_worker_lines.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {

std::optional<JsonObject> QuantWorkerLines::next()
{
    const qsizetype end = buffer_.indexOf('\n', scanned_);
    if (end > maxLineBytes || (end < 0 && buffer_.size() > maxLineBytes))
        throw StateError(QStringLiteral("Python 协议消息过长"));
    if (end < 0) {
        scanned_ = buffer_.size();
        return std::nullopt;
    }
    const QByteArray line = buffer_.left(end);
    buffer_.remove(0, end + 1);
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
