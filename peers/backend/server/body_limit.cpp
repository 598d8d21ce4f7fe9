#include "backend/server/body_limit.h"

#include "backend/server/app_routes.h"

namespace tavrin {

qsizetype BodyLimit::forPath(const QString &path)
{
    return path.startsWith(AppRoutes::path(QStringLiteral("public/upload-"))) ? kUploadBytes : kBodyBytes;
}

} // namespace tavrin
