#include "backend/endpoints/uploaded_file_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/server/backend_route_table.h"

#include "app/utils/json/json_value.h"

namespace tavrin {

void UploadedFileEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    routes.addFallback(UploadedFiles::prefix(), [&state](const BackendRequest &request) {
        const std::optional<UploadedFile> file =
            request.method == "GET" ? state.uploads.find(request.path) : std::nullopt;
        const std::optional<QByteArray> bytes = file ? UploadedFiles::bytes(*file) : std::nullopt;
        // A miss answers like every other unknown path: a JSON refusal.
        if (!bytes)
            return BackendResponse::json(
                JsonObject{{QStringLiteral("code"), 404}, {QStringLiteral("msg"), QStringLiteral("Not found")}}, 404);
        return BackendResponse{200, file->contentType, *bytes};
    });
}

} // namespace tavrin
