/*
 * Chooses the limit by path prefix alone, so HttpConnection can apply it before the body arrives.
 */
#include "backend/server/body_limit.h"

#include "backend/endpoints/marketplace/marketplace_endpoints.h"
#include "backend/server/app_routes.h"

namespace tavrin {

qsizetype BodyLimit::forPath(const QString &path)
{
    // The slash keeps paths that merely begin with the same letters out.
    if (path.startsWith(MarketplaceEndpoints::prefix() + QLatin1Char('/')))
        return kMarketplaceBytes;
    return path.startsWith(AppRoutes::path(QStringLiteral("public/upload-"))) ? kUploadBytes : kBodyBytes;
}

} // namespace tavrin
