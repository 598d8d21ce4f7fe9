#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace tavrin {

class JsonValue;

// One answer of the scripted TCP peer, as bytes on the wire, and how the
// peer delivers it: whole, only up to some byte and then silence with the
// connection held open, or up to some byte and then closing the
// connection. What Qt HttpServer cannot do: stall before the answer, stall
// in the middle of a body, close early.
struct ScriptedReply {
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    QByteArray bytes;
    // Bytes written before the peer stops; -1 writes everything.
    qsizetype stopAfter = -1;
    // At the stop, close the connection instead of holding it open.
    bool closeAtStop = false;

    // An answer with a body and "Content-Length"; the connection closes
    // after it ("Connection: close").
    static ScriptedReply answer(int status, const QByteArray &contentType, const QByteArray &body,
                                const HeaderList &headers = {});
    static ScriptedReply json(int status, const JsonValue &body, const HeaderList &headers = {});

    // Writes nothing: the request is read and never answered.
    ScriptedReply stallingBeforeAnswer() const;
    // Writes the head and the first bytes of the body, then stays silent.
    ScriptedReply stallingInBody(qsizetype bodyBytes) const;
    // Writes the head and the first bytes of the body, then closes.
    ScriptedReply closingInBody(qsizetype bodyBytes) const;

    // The length of the head, its blank line included.
    qsizetype headLength() const;
};

} // namespace tavrin
