#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tavrin {

// The engine's side of the framed pipe protocol: one request body in, one
// response body out. It never throws: a request it cannot read or serve is
// answered with ok:false and a body {"code", "path"}; a request whose id
// cannot be read is answered with the id null.
class QuantEngineServer {
public:
    QByteArray respond(QByteArrayView request) const;

    // The answers to frames that carry no request at all.
    static QByteArray emptyFrame();
    static QByteArray oversizedFrame();
};

} // namespace tavrin
