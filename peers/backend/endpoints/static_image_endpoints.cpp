/*
 * Serves a fixed set of PNG images from the Qt resources. Each entry of paths() is both the file's
 * place under the resource root and the end of its URL, so one list keeps the two in step.
 */
#include "backend/endpoints/static_image_endpoints.h"

#include "backend/server/backend_paths.h"
#include "backend/server/backend_route_table.h"

#include <QFile>

// The images live in a static library: nothing else would pull their
// resource into the binary.
static void initStaticImages()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this global function.
    Q_INIT_RESOURCE(static_images);
}

namespace tavrin {

QStringList StaticImageEndpoints::paths()
{
    return {QStringLiteral("/default/manAvatar.png"), QStringLiteral("/default/profileBackground.png"),
            QStringLiteral("/demo/avatar_1.png"),     QStringLiteral("/demo/avatar_2.png"),
            QStringLiteral("/demo/avatar_3.png"),     QStringLiteral("/demo/notice_banner.png")};
}

void StaticImageEndpoints::install(BackendRouteTable &routes)
{
    // Must run before the loop: without the resource the files would not open.
    initStaticImages();
    for (const QString &path : paths()) {
        QFile file(QStringLiteral(":/backend_images") + path);
        // Read once at installation; a file that does not open gives empty bytes, which the
        // handler answers with 404.
        const QByteArray image = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        routes.add("GET", BackendPaths::staticImages() + path, [image](const BackendRequest &) {
            BackendResponse response;
            response.status = image.isEmpty() ? 404 : 200;
            response.contentType = "image/png";
            response.body = image;
            return response;
        });
    }
}

} // namespace tavrin
