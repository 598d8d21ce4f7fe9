#include "backend/endpoints/app/public_upload_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/server/app_refusal.h"
#include "backend/server/app_routes.h"
#include "backend/server/backend_codes.h"
#include "backend/server/multipart_body.h"

#include <QUrl>

namespace tavrin {

namespace {

[[noreturn]] void refuse(const QString &msg) { throw AppRefusal{BackendCode::badRequest, msg, 200}; }

QList<MultipartPart> fileParts(const AppCall &call, const QString &name)
{
    const std::optional<QList<MultipartPart>> parts =
        MultipartBody::parse(call.request.header("Content-Type"), call.request.body);
    if (!parts)
        refuse(QStringLiteral("The body must be a multipart form"));
    QList<MultipartPart> files;
    for (const MultipartPart &part : *parts) {
        if (part.name == name)
            files.append(part);
    }
    if (files.isEmpty())
        refuse(QStringLiteral("The form has no part \"%1\"").arg(name));
    return files;
}

JsonObject fileInfo(const AppCall &call, const MultipartPart &part, const QString &type)
{
    const QString fileId = QStringLiteral("F%1").arg(++call.state.uploadCount, 6, 10, QLatin1Char('0'));
    const QString fileName = part.fileName.isEmpty() ? fileId : part.fileName;
    const QString objectKey = QStringLiteral("%1/%2/%3").arg(type, fileId, fileName);
    JsonObject info;
    // Served back by this server, under its own origin: a client's Host
    // header names nothing in a link.
    const QString served = UploadedFiles::prefix() + objectKey;
    QUrl url = call.state.publicOrigin;
    url.setPath(url.path() + served);
    const QByteArray contentType = part.contentType.isEmpty() ? QByteArray("application/octet-stream") : part.contentType;
    if (!call.state.uploads.keep(served, contentType, part.data, call.user))
        throw AppRefusal{BackendCode::internalError, QStringLiteral("The file could not be kept"), 500};
    info.append(QStringLiteral("url"), QString::fromLatin1(url.toEncoded()));
    info.append(QStringLiteral("fileId"), fileId);
    info.append(QStringLiteral("objectKey"), objectKey);
    info.append(QStringLiteral("mimeType"), QString::fromLatin1(contentType));
    info.append(QStringLiteral("fileSize"), qint64(part.data.size()));
    info.append(QStringLiteral("type"), type);
    return info;
}

JsonValue uploadOne(const AppCall &call, const QString &type)
{
    const QList<MultipartPart> files = fileParts(call, QStringLiteral("file"));
    if (files.size() != 1)
        refuse(QStringLiteral("Send one part \"file\""));
    return fileInfo(call, files.first(), type);
}

JsonValue uploadBatch(const AppCall &call)
{
    static const QStringList types{QStringLiteral("image"), QStringLiteral("video"), QStringLiteral("audio"),
                                   QStringLiteral("pdf")};
    bool ok = false;
    const int fileType = call.request.query.queryItemValue(QStringLiteral("fileType")).toInt(&ok);
    if (!ok || fileType < 0 || fileType >= types.size())
        refuse(QStringLiteral("The query \"fileType\" must be 0 to 3"));
    JsonArray infos;
    for (const MultipartPart &part : fileParts(call, QStringLiteral("files")))
        infos.append(fileInfo(call, part, types.at(fileType)));
    return infos;
}

} // namespace

void PublicUploadEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    AppRoutes app(routes, state);
    app.signedIn(QStringLiteral("public/upload-image"),
                 [](const AppCall &call) { return uploadOne(call, QStringLiteral("image")); });
    app.signedIn(QStringLiteral("public/upload-audio"),
                 [](const AppCall &call) { return uploadOne(call, QStringLiteral("audio")); });
    app.signedIn(QStringLiteral("public/upload-video"),
                 [](const AppCall &call) { return uploadOne(call, QStringLiteral("video")); });
    app.signedIn(QStringLiteral("public/upload-batch"), uploadBatch);
}

} // namespace tavrin
