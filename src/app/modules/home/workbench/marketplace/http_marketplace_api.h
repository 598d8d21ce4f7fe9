#pragma once

#include "app/modules/home/workbench/marketplace/marketplace_session.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace tavrin {

class MarketplaceTransferThread;

// The marketplace service's HTTP client: one request routine over a client
// of its own (no retries, no cookies, no redirects, no sign-in handling).
// Every request is bounded in time (the head, then each silence between
// body chunks, on the clock service) and in size, and its answer is
// dropped when the signed-in identity changed while it ran. Called on the
// UI thread; the transfers themselves run on a thread of their own and
// long answers are parsed on a worker, so the UI thread only ever holds
// the parsed value.
class HttpMarketplaceApi {
public:
    static constexpr qsizetype maxBodyBytes = 25165824;
    static constexpr std::chrono::milliseconds headTimeout{25000};
    static constexpr std::chrono::milliseconds silenceTimeout{25000};
    // Answers longer than this are parsed on a worker thread.
    static constexpr qsizetype workerParseBytes = 65536;

    // ArgumentError "Use HTTPS or a loopback marketplace origin" unless the
    // origin is https, or http on 127.0.0.1, localhost or ::1, with a host
    // and without user info, query or fragment.
    HttpMarketplaceApi(const QUrl &origin, MarketplaceSessionProvider session);
    ~HttpMarketplaceApi();
    HttpMarketplaceApi(const HttpMarketplaceApi &) = delete;
    HttpMarketplaceApi &operator=(const HttpMarketplaceApi &) = delete;

    // The session's user id when it carries authorization, else "".
    QString identity() const;
    MarketplaceSession session() const { return session_(); }

    // The envelope's "data" (null when absent). Fails with
    // MarketplaceRequestFailure, ArgumentError (method or path), or the
    // HTTP client's HttpFailure (time-out, connection, closed client).
    QCoro::Task<JsonValue> request(QByteArray method, QString path, std::optional<JsonObject> body = std::nullopt);

    // The address a path goes to ("/catalogue" -> origin + base path +
    // "/app-api/v1/marketplace/catalogue"); ArgumentError for a bad path.
    QUrl target(const QString &path) const;

    // Closes the client: running requests fail, none may follow.
    void close();
    bool isClosed() const { return transfers_ == nullptr; }

    // An id as one path segment: its UTF-8 bytes percent-encoded with
    // upper-case digits, except letters, digits and - _ . ! ~ * ' ( ).
    static QString encodeId(const QString &id);

private:
    QUrl origin_;
    QString basePath_;
    MarketplaceSessionProvider session_;
    std::unique_ptr<MarketplaceTransferThread> transfers_;
};

} // namespace tavrin
