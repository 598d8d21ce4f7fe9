#pragma once

namespace tavrin {

// Where a shown profile image stands.
enum class ProfileImageStatus {
    loading,
    shown,
    // No address, or one that gave no image.
    unavailable,
};

} // namespace tavrin
