#pragma once

#include "app/dataSdk/utils/http_headers.h"
#include "app/dataSdk/utils/http_multipart_form.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace tavrin {

// The entries that the interceptors read and write on one request. A retry
// copies them, so a request's retry state lives here and nowhere else.
struct HttpRequestExtra {
    // The session stamp current when the request entered the client.
    std::optional<QString> accountSession;
    // The request belongs to a previous session.
    bool accountSessionExpired = false;
    // Never send this request again after a time-out (callers whose
    // request must not be repeated, such as the placing of an order).
    bool noRetry = false;
    // Show no error notice for this request.
    bool silentError = false;
    // Time-out retries made so far.
    int retryCount = 0;
};

// No body, a JSON object (written as JSON, or as a URL-encoded form when
// the content type says so), a multipart form, or bytes as they are.
using HttpBody = std::variant<std::monostate, JsonObject, HttpMultipartForm, QByteArray>;

// Reads a decoded answer (see HttpResponse::data) further, on a worker
// thread, into what its caller wants of it (the caller alone knows the
// type). It must not throw: a failure to read is part of what it gives.
using HttpWorkerReader = std::function<std::shared_ptr<const void>(const JsonValue &answer)>;

// Everything about one request that a caller and the interceptors choose.
struct HttpRequestOptions {
    QByteArray method = "GET";
    // The client's base address at the time the request entered it; a
    // retry keeps it.
    QString baseUrl;
    // Relative to the base address. Outside text inside it (an e-mail
    // address, a phone number) must already be percent-encoded.
    QString path;
    HttpBody body;
    QList<std::pair<QString, QString>> queryParameters;
    HttpHeaders headers;
    // The content type; the client's default when unset.
    std::optional<QByteArray> contentType;
    HttpRequestExtra extra;
    // Called while the body is sent: bytes sent so far, bytes in total.
    std::function<void(qint64, qint64)> onSendProgress;
    // When set, the body of an answer is decoded on a worker thread and read
    // there by this reader, before any interceptor sees the answer: an answer
    // of thousands of items takes longer than a display frame to read. What
    // it gives comes back in the answer's workerRead.
    HttpWorkerReader workerReader;

    // The base address joined with the path (a path that is a whole
    // "http:" or "https:" address stands alone), with the query parameters.
    QUrl url() const;
};

} // namespace tavrin
