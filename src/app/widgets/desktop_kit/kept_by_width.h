#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace tavrin {

// What a painted widget worked out for the last few widths it was asked
// about (its rows laid out, their heights). A layout pass asks the same
// widths again and again, in turns, and the working out is the dear part;
// a width not kept drops the oldest.
template <typename T, std::size_t Count = 2>
class KeptByWidth {
public:
    // The value kept for the width, else the one make(width) gives (as a
    // unique_ptr), kept.
    template <typename Make>
    const T &at(int width, Make &&make)
    {
        for (const Kept &kept : kept_) {
            if (kept.value && kept.width == width)
                return *kept.value;
        }
        for (std::size_t n = Count - 1; n > 0; --n)
            kept_[n] = std::move(kept_[n - 1]);
        kept_[0] = Kept{width, make(width)};
        return *kept_[0].value;
    }

    void clear()
    {
        for (Kept &kept : kept_)
            kept.value.reset();
    }

private:
    struct Kept {
        int width = -1;
        std::unique_ptr<T> value;
    };
    std::array<Kept, Count> kept_;
};

} // namespace tavrin
