#pragma once

namespace tavrin {

class BackendRouteTable;
struct BackendState;

// The uploads of area "public": "upload-image", "upload-audio" and
// "upload-video" take a multipart form with one part "file" and answer its
// FileInfoDTO; "upload-batch" takes parts "files" and the query
// "fileType" (0 image, 1 video, 2 audio, 3 pdf) and answers one FileInfoDTO
// per part, in order. The back end keeps no file: it answers what the
// store would, with an address under the demo file host.
class PublicUploadEndpoints {
public:
    static void install(BackendRouteTable &routes, BackendState &state);
};

} // namespace tavrin
