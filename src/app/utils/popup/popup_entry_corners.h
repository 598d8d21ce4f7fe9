#pragma once

namespace tavrin {

// Which corners of an entry's tap area are rounded in a row of menu
// entries: the first entry's left corners, the last entry's right ones. A
// lone entry counts as the first only.
struct PopupEntryCorners {
    bool left = false;
    bool right = false;

    static PopupEntryCorners of(int index, int count);

    friend bool operator==(const PopupEntryCorners &, const PopupEntryCorners &) = default;
};

} // namespace tavrin
