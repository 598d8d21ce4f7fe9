#include "backend/scripted/scripted_reply.h"

#include "app/utils/json/json_value.h"

namespace tavrin {

ScriptedReply ScriptedReply::answer(int status, const QByteArray &contentType, const QByteArray &body,
                                    const HeaderList &headers)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    return ScriptedReply{head + "\r\n" + body};
}

ScriptedReply ScriptedReply::json(int status, const JsonValue &body, const HeaderList &headers)
{
    return answer(status, "application/json", Json::compact(body), headers);
}

ScriptedReply ScriptedReply::stallingBeforeAnswer() const
{
    ScriptedReply reply = *this;
    reply.stopAfter = 0;
    reply.closeAtStop = false;
    return reply;
}

ScriptedReply ScriptedReply::stallingInBody(qsizetype bodyBytes) const
{
    ScriptedReply reply = *this;
    reply.stopAfter = headLength() + bodyBytes;
    reply.closeAtStop = false;
    return reply;
}

ScriptedReply ScriptedReply::closingInBody(qsizetype bodyBytes) const
{
    ScriptedReply reply = *this;
    reply.stopAfter = headLength() + bodyBytes;
    reply.closeAtStop = true;
    return reply;
}

qsizetype ScriptedReply::headLength() const
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    return end < 0 ? bytes.size() : end + 4;
}

} // namespace tavrin
