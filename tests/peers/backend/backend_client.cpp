#include "backend_client.h"

#include <QCoroNetworkReply>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace tavrin::test {

BackendClient::BackendClient(QUrl origin) : origin_(std::move(origin))
{
    manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

QCoro::Task<BackendAnswer> BackendClient::send(QByteArray method, QString path, QByteArray body,
                                               HeaderList headers)
{
    QUrl url = origin_;
    // A query after "?" goes to the URL's query, not into the path.
    const qsizetype question = path.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        url.setQuery(path.mid(question + 1));
        path.truncate(question);
    }
    url.setPath(path);
    QNetworkRequest request(url);
    // A server that never answers fails the test instead of hanging it.
    request.setTransferTimeout(10000);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = manager_.sendCustomRequest(request, method, body);
    co_await reply;
    reply->deleteLater();
    BackendAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Images, web pages and other bodies that are not JSON leave the body null.
    const QByteArray content = reply->readAll();
    const QByteArray type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (!type.startsWith("image/") && !type.startsWith("text/html"))
        answer.body = Json::parse(QByteArrayView(content));
    co_return answer;
}

} // namespace tavrin::test
