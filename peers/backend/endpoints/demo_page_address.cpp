#include "backend/endpoints/demo_page_address.h"

#include "backend/server/backend_request.h"

#include <QRegularExpression>

namespace tavrin {

QString demoPageAddress(const BackendRequest &request, const QString &path)
{
    const QString host = QString::fromLatin1(request.header("Host")).trimmed();
    // A host name or address with an optional port, nothing else.
    static const QRegularExpression plainHost(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([A-Za-z0-9.\-]+(:\d{1,5})?|\[[0-9A-Fa-f:]+\](:\d{1,5})?)")));
    if (!plainHost.match(host).hasMatch())
        return {};
    return QStringLiteral("http://") + host + path;
}

} // namespace tavrin
