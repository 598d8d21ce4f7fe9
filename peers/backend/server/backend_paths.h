#pragma once

#include <QString>

namespace tavrin {

// The services the back end stands in for, each under its own path prefix
// of the one origin (the terminal derives the same prefixes from its
// "apiOrigin" setting).
struct BackendPaths {
    // Authorisation server.
    static QString auth() { return QStringLiteral("/tavrin-auth"); }
    // Application API ("/app-api/v1/...", "/api/mob/...").
    static QString app() { return QStringLiteral("/tavrin-bff-app"); }
    // WebSocket ticket service and the socket itself.
    static QString socket() { return QStringLiteral("/tavrin-bff-socket"); }
    // Static images (default and demo avatars) lie at the origin's root,
    // as on the operator's static resource origin: "/default/...",
    // "/demo/...".
    static QString staticImages() { return QString(); }
    // Where the answers place the demo data's pictures (none is served:
    // each answers 404).
    static QString demoPictures() { return QStringLiteral("/demo-pictures"); }
};

} // namespace tavrin
