#include "backend/endpoints/uploaded_file_endpoints.h"

#include "backend/demo/backend_state.h"
#include "backend/server/backend_route_table.h"

namespace tavrin {

void UploadedFileEndpoints::install(BackendRouteTable &routes, BackendState &state)
{
    routes.addFallback(UploadedFiles::prefix(), [&state](const BackendRequest &request) {
        BackendResponse response;
        const std::optional<UploadedFile> file =
            request.method == "GET" ? state.uploads.find(request.path) : std::nullopt;
        response.status = file ? 200 : 404;
        if (file) {
            response.contentType = file->contentType;
            response.body = file->bytes;
        }
        return response;
    });
}

} // namespace tavrin
