#include "app/dataSdk/ws/ws_dispatch_table.h"

#include "app/data/chat_store/chat_integer.h"
#include "app/utils/log/log.h"
#include "app/utils/log/log_excerpt.h"
#include "app/utils/model/json_text_form.h"

#include <cmath>
#include <exception>
#include <string>

namespace tavrin {

namespace {

std::optional<qint64> actionByName(const QString &raw)
{
    QString name = raw.trimmed().toUpper();
    name.replace(u'-', u'_');
    name.replace(u' ', u'_');
    static const std::map<QString, qint64> names{
        {QStringLiteral("CONNECTED"), 0},    {QStringLiteral("CONNECT"), 0}, {QStringLiteral("KEEP"), 1},
        {QStringLiteral("PING"), 1},         {QStringLiteral("CONNECT_FAIL"), 2},
        {QStringLiteral("MARKET_DATA"), 3},  {QStringLiteral("MARKET"), 3}, {QStringLiteral("ORDER"), 4},
        {QStringLiteral("ACCOUNT"), 5},      {QStringLiteral("SOCIAL"), 6}, {QStringLiteral("SYSTEM"), 7},
        {QStringLiteral("APP_SYSTEM"), 8},   {QStringLiteral("AGENT"), 9},
    };
    const auto found = names.find(name);
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

// Writes each unit as a byte, and whether every unit was ASCII. A frame's
// every unit passes here: the loop is kept plain, with no aliasing
// between units and bytes, so that the compiler runs it in vectors.
bool narrowAscii(const char16_t *__restrict units, char *__restrict bytes, qsizetype size) noexcept
{
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        seen |= units[i];
        bytes[i] = char(units[i]);
    }
    return seen < 0x80;
}

// The bytes of an ASCII text (its UTF-8 form is its units narrowed), in a
// buffer kept per thread; nothing for any other text.
std::optional<QByteArrayView> asciiBytes(const QString &text)
{
    static thread_local std::string narrowed;
    constexpr std::size_t keptBytes = 64 * 1024;
    if (narrowed.capacity() > keptBytes)
        std::string().swap(narrowed);
    narrowed.resize(std::size_t(text.size()));
    if (!narrowAscii(reinterpret_cast<const char16_t *>(text.utf16()), narrowed.data(), text.size()))
        return std::nullopt;
    return QByteArrayView(narrowed.data(), qsizetype(narrowed.size()));
}

} // namespace

void WsDispatchTable::set(qint64 action, FrameHandler handler)
{
    handlers_[action] = std::move(handler);
    shortcuts_.erase(action);
}

bool WsDispatchTable::takeByShortcut(QByteArrayView bytes) const
{
    for (const auto &entry : shortcuts_) {
        if (entry.second(bytes))
            return true;
    }
    return false;
}

void WsDispatchTable::dispatch(const QString &text) const
{
    // A text frame in ASCII is its own UTF-8 bytes: the shortcuts read it
    // exactly as they read a binary one.
    if (!shortcuts_.empty()) {
        if (const std::optional<QByteArrayView> bytes = asciiBytes(text); bytes && takeByShortcut(*bytes))
            return;
    }
    JsonValue decoded;
    try {
        decoded = Json::parse(QStringView(text));
    } catch (...) {
        // Not JSON: nothing to route.
        return;
    }
    route(decoded, [&text] { return text; });
}

void WsDispatchTable::dispatchUtf8(QByteArrayView bytes) const
{
    if (takeByShortcut(bytes))
        return;
    JsonValue decoded;
    try {
        decoded = Json::parse(bytes);
    } catch (...) {
        // Decoding replaces invalid sequences, so the decoded text may
        // still be a frame.
        dispatch(QString::fromUtf8(bytes));
        return;
    }
    route(decoded, [bytes] { return QString::fromUtf8(bytes); });
}

void WsDispatchTable::route(const JsonValue &decoded, const std::function<QString()> &payload) const
{
    if (!decoded.isObject())
        return;
    const JsonObject &frame = decoded.asObject();
    const JsonValue *raw = frame.find(u"action");
    if (!raw || raw->isNull())
        return;
    const std::optional<qint64> code = parseActionValue(*raw);
    if (!code) {
        Log::w(QStringLiteral("[WS Raw] unsupported action=%1 payload=%2")
                   .arg(logExcerpt(jsonTextForm(*raw)), logExcerpt(payload())));
        return;
    }
    const auto handler = handlers_.find(*code);
    if (handler == handlers_.end() || !handler->second) {
        Log::w(QStringLiteral("[WS Raw] unknown action=%1 payload=%2").arg(*code).arg(logExcerpt(payload())));
        return;
    }
    // One frame that its handler cannot take must not end the connection.
    try {
        handler->second(frame);
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("[WS Raw] the handler of action=%1 failed, frame dropped").arg(*code), &error);
    } catch (...) {
        Log::w(QStringLiteral("[WS Raw] the handler of action=%1 failed with an unknown error, frame dropped").arg(*code));
    }
}

std::optional<qint64> WsDispatchTable::parseActionValue(const JsonValue &value)
{
    if (value.isInteger()) {
        if (const std::optional<qint64> integer = value.asNumber().toInt64())
            return integer;
    }
    if (value.isNumber()) {
        const double number = std::trunc(value.asNumber().toDouble());
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value.isString()) {
        if (const std::optional<qint64> integer = parseChatInteger(value.asString()))
            return integer;
        return actionByName(value.asString());
    }
    return std::nullopt;
}

} // namespace tavrin
