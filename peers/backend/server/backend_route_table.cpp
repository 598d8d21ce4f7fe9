/*
 * Maps a request's method and path to a handler by linear search through two lists. Exact routes
 * are kept unique by add, so find and replace may stop at the first match; fallbacks are consulted
 * only when no exact route fits.
 */
#include "backend/server/backend_route_table.h"

#include "app/utils/errors/exceptions.h"

#include <utility>

namespace tavrin {

void BackendRouteTable::add(QByteArray method, QString path, BackendHandler handler)
{
    for (const Route &route : routes_) {
        if (route.method == method && route.path == path)
            throw StateError(QStringLiteral("Route %1 %2 is already served")
                                 .arg(QString::fromLatin1(method), path));
    }
    routes_.push_back({std::move(method), std::move(path), std::move(handler)});
}

BackendHandler BackendRouteTable::replace(const QByteArray &method, const QString &path, BackendHandler handler)
{
    for (Route &route : routes_) {
        if (route.method == method && route.path == path) {
            // The swap moves the old handler into the parameter, so a caller can put it back with
            // a second replace.
            std::swap(route.handler, handler);
            return handler;
        }
    }
    throw StateError(QStringLiteral("Route %1 %2 is not served").arg(QString::fromLatin1(method), path));
}

void BackendRouteTable::addFallback(QString prefix, BackendHandler handler)
{
    fallbacks_.push_back({std::move(prefix), std::move(handler)});
}

// The pointer leads into the table's own vector: adding a route or fallback may move the elements
// and leave it dangling.
const BackendHandler *BackendRouteTable::find(const QByteArray &method, const QString &path) const
{
    for (const Route &route : routes_) {
        if (route.method == method && route.path == path)
            return &route.handler;
    }
    const Fallback *best = nullptr;
    for (const Fallback &fallback : fallbacks_) {
        // For "/a/b/c" the prefix "/a/b/" beats "/a/"; of two equal prefixes the one added first
        // stays.
        if (path.startsWith(fallback.prefix)
            && (!best || fallback.prefix.size() > best->prefix.size()))
            best = &fallback;
    }
    return best ? &best->handler : nullptr;
}

QList<QPair<QByteArray, QString>> BackendRouteTable::served() const
{
    QList<QPair<QByteArray, QString>> served;
    for (const Route &route : routes_)
        served.append({route.method, route.path});
    return served;
}

QStringList BackendRouteTable::fallbackPrefixes() const
{
    QStringList prefixes;
    for (const Fallback &fallback : fallbacks_)
        prefixes.append(fallback.prefix);
    return prefixes;
}

} // namespace tavrin
