#pragma once

#include <QString>
#include <QUrl>

namespace tavrin {

class JsonObject;
struct BackendSettings;

// The terminal's settings file ("tavrin-trader.json") that points it at a
// running back end: its origin for the API, the authorisation server, the
// socket, the help site and the community service, and the client's Basic
// credentials. Written by `tavrin-backend --terminal-config` for `make run`.
class TerminalConfig {
public:
    static JsonObject forServer(const QUrl &origin, const BackendSettings &settings);

    // Writes forServer() to path (through a temporary file), creating the
    // folder when missing. Answers an error text, empty on success.
    static QString write(const QString &path, const QUrl &origin, const BackendSettings &settings);
};

} // namespace tavrin
