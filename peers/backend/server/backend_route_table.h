#pragma once

#include "backend/server/backend_request.h"
#include "backend/server/backend_response.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tavrin {

using BackendHandler = std::function<BackendResponse(const BackendRequest &)>;

// The back end's routes: exact paths per method, and fallbacks that answer
// every other path below a prefix. Endpoints add themselves here.
class BackendRouteTable {
public:
    void add(QByteArray method, QString path, BackendHandler handler);
    // Serves an exact route by handler from now on and answers the handler
    // it replaced, for a test that changes some answers of an endpoint and
    // passes the rest on. Throws when no exact route serves the path: a
    // misspelt path would otherwise leave the endpoint's own answers in place.
    BackendHandler replace(const QByteArray &method, const QString &path, BackendHandler handler);
    // Answers any method on any path that starts with prefix and has no
    // exact route.
    void addFallback(QString prefix, BackendHandler handler);

    // The exact route, else the fallback of the longest matching prefix,
    // else nullptr.
    const BackendHandler *find(const QByteArray &method, const QString &path) const;

    // Every exact route as (method, path) and every fallback prefix, in the
    // order added: for tests that call each operation.
    QList<QPair<QByteArray, QString>> served() const;
    QStringList fallbackPrefixes() const;

private:
    struct Route {
        QByteArray method;
        QString path;
        BackendHandler handler;
    };
    struct Fallback {
        QString prefix;
        BackendHandler handler;
    };

    std::vector<Route> routes_;
    std::vector<Fallback> fallbacks_;
};

} // namespace tavrin
