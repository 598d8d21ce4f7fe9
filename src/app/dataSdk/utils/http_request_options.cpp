/*
 * Joins base address, path and query parameters into the address a request is sent to.
 */
#include "app/dataSdk/utils/http_request_options.h"

namespace tavrin {

QUrl HttpRequestOptions::url() const
{
    QString address = path;
    if (!address.startsWith(QLatin1String("http:")) && !address.startsWith(QLatin1String("https:"))) {
        QString base = baseUrl;
        // Leaves exactly one slash at the joint: "/api//" with "orders" or "/orders" gives
        // "/api/orders".
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        address = base + (address.startsWith(QLatin1Char('/')) ? address : QLatin1Char('/') + address);
    }
    QUrl result(address, QUrl::StrictMode);
    if (!queryParameters.isEmpty()) {
        // Starts from the query already in the path: "x=1" with y set to "b c" gives
        // "x=1&y=b%20c". Encoding each name and value keeps an "&" or "=" inside them from
        // splitting a parameter.
        QByteArray query = result.query(QUrl::FullyEncoded).toLatin1();
        for (const auto &[name, value] : queryParameters) {
            if (!query.isEmpty())
                query += '&';
            query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        result.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return result;
}

} // namespace tavrin
