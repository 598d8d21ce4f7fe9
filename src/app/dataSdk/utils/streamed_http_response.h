#pragma once

#include "app/dataSdk/utils/http_headers.h"

#include <QByteArray>
#include <QCoroTask>
#include <QNetworkReply>
#include <QPointer>

#include <chrono>
#include <memory>

class QNetworkAccessManager;


namespace tavrin {

// An answer whose head has arrived and whose body is still coming: what a
// request function of the shared transport starts, unread. It owns the
// reply; destroying it (or `cancel`) stops an unfinished body, which
// releases the connection. `cancel` ends the answer: `body()` is null
// afterwards, and it is not called while `readAll` runs.
class StreamedHttpResponse {
public:
    // Waits for the head of the reply; fails with an HttpFailure when the
    // reply ends without one (refused or broken connection, TLS). No time
    // limit. The client is kept alive for as long as the answer lives.
    static QCoro::Task<std::unique_ptr<StreamedHttpResponse>> open(QNetworkReply *reply,
                                                                   std::shared_ptr<QNetworkAccessManager> client);
    ~StreamedHttpResponse();
    StreamedHttpResponse(const StreamedHttpResponse &) = delete;
    StreamedHttpResponse &operator=(const StreamedHttpResponse &) = delete;

    int status() const noexcept { return status_; }
    const QByteArray &reason() const noexcept { return reason_; }
    const HttpHeaders &headers() const noexcept { return headers_; }
    // The body as it arrives (readyRead, then finished).
    QNetworkReply *body() const { return reply_.data(); }

    // The whole body; fails with an HttpFailure of the receive time-out
    // kind when reading it takes longer than the limit (zero: no limit),
    // or with the connection's failure when it breaks.
    QCoro::Task<QByteArray> readAll(std::chrono::milliseconds limit);
    void cancel();

private:
    StreamedHttpResponse(QNetworkReply *reply, std::shared_ptr<QNetworkAccessManager> client);

    QPointer<QNetworkReply> reply_;
    std::shared_ptr<QNetworkAccessManager> client_;
    int status_ = 0;
    QByteArray reason_;
    HttpHeaders headers_;
};

} // namespace tavrin
