#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace tavrin {

// The release check's HTTP client: single GET requests without redirects,
// a bounded body and time limits on the clock service, and a forced close
// that aborts what is in flight. UI thread only.
class PythonSdkReleaseFetch {
public:
    // The response head waits at most this long; then the body as long.
    static constexpr std::chrono::milliseconds headLimit{20000};
    static constexpr std::chrono::milliseconds bodyLimit{20000};

    struct Answer {
        int status = 0;
        // The response's ETag header, when it has one.
        std::optional<QString> etag;
        QByteArray body;
        // The body went past the byte limit and was not read to its end.
        bool cutOff = false;
    };

    PythonSdkReleaseFetch();
    ~PythonSdkReleaseFetch();
    PythonSdkReleaseFetch(const PythonSdkReleaseFetch &) = delete;
    PythonSdkReleaseFetch &operator=(const PythonSdkReleaseFetch &) = delete;

    // The answer of one GET, reading at most byteLimit bytes of its body.
    // Throws StateError when there is no answer: no connection, a time
    // limit, a closed client, an address other than https (or http to a
    // loopback host).
    QCoro::Task<Answer> get(QUrl url, QList<QPair<QByteArray, QByteArray>> headers, qsizetype byteLimit);

    // Aborts every request in flight (their gets fail) and refuses later
    // ones.
    void close();

private:
    struct Client;
    std::shared_ptr<Client> client_;
};

} // namespace tavrin
