#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QUrl>

namespace tavrin::test {

// One answer of the back end: the HTTP status and the JSON body.
struct BackendAnswer {
    int status = 0;
    JsonValue body;
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Talks to a back end over real loopback HTTP, never through a proxy.
class BackendClient {
public:
    explicit BackendClient(QUrl origin);

    // path may end in "?" and a query.
    QCoro::Task<BackendAnswer> send(QByteArray method, QString path, QByteArray body = {},
                                    HeaderList headers = {});

private:
    QUrl origin_;
    QNetworkAccessManager manager_;
};

} // namespace tavrin::test
