#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tavrin {

// The values of a container being parsed, waiting for it to close. They
// leave by their bytes: no alternative of a JSON value (a QString, a
// container handle, a number's shared text) points into itself, so copying
// a value's bytes elsewhere moves it, and the bytes left behind are dropped
// without a destructor (the relocation Qt's own containers do for such
// types). That saves a move and a destructor for every value of a document.
template <typename T>
class JsonScratch {
public:
    JsonScratch() noexcept = default;
    JsonScratch(const JsonScratch &) = delete;
    JsonScratch &operator=(const JsonScratch &) = delete;
    ~JsonScratch()
    {
        clear();
        std::free(data_);
    }

    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    T *data() noexcept { return data_; }
    T &operator[](std::size_t index) noexcept { return data_[index]; }
    const T &operator[](std::size_t index) const noexcept { return data_[index]; }
    T &back() noexcept { return data_[size_ - 1]; }

    T &emplaceBack()
    {
        if (size_ == capacity_)
            grow();
        return *new (data_ + size_++) T();
    }

    // Moves every value to out (room for size() values) and empties the
    // scratch.
    void relocateTo(T *out) noexcept
    {
        if (size_ != 0)
            std::memcpy(static_cast<void *>(out), static_cast<const void *>(data_), size_ * sizeof(T));
        size_ = 0;
    }

    // Destroys the values from count on.
    void truncate(std::size_t count) noexcept
    {
        for (std::size_t i = count; i < size_; ++i)
            data_[i].~T();
        size_ = count;
    }
    void clear() noexcept { truncate(0); }

    // Empties the scratch and gives its memory back when it holds more than
    // kept values.
    void trim(std::size_t kept) noexcept
    {
        clear();
        if (capacity_ > kept) {
            std::free(data_);
            data_ = nullptr;
            capacity_ = 0;
        }
    }

private:
    void grow()
    {
        const std::size_t capacity = capacity_ ? capacity_ * 2 : 16;
        void *memory = std::malloc(capacity * sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        if (size_ != 0)
            std::memcpy(memory, static_cast<const void *>(data_), size_ * sizeof(T));
        std::free(data_);
        data_ = static_cast<T *>(memory);
        capacity_ = capacity;
    }

    T *data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace tavrin
