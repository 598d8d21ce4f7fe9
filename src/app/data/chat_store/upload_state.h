#pragma once

namespace tavrin {

// The state of a media upload task of a chat message.
enum class UploadState {
    waiting,
    uploading,
    success,
    failed,
};

} // namespace tavrin
