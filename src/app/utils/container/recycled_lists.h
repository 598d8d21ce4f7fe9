#pragma once

#include <QList>

#include <array>
#include <cstddef>

namespace tavrin {

// Lists handed out in turn from a ring, for a producer that makes one list
// after another at a high rate (a book's levels, a table's rows) whose
// consumers let each go after a short while. By the time a list comes
// round again its holders are nearly always gone, and its buffer (and the
// elements in it, which the producer overwrites) is taken as it is, with
// no allocation; one still held is left to its holder and replaced. Keep
// one per thread.
template <typename T, std::size_t Count>
class RecycledLists {
public:
    // A list of size elements to fill, unshared, holding whatever its last
    // round left in it; a copy of it goes out.
    QList<T> &take(qsizetype size)
    {
        QList<T> &spare = take();
        spare.resize(size);
        return spare;
    }
    // The same list with the size its last round left it, for a producer
    // that overwrites elements in place as it learns how many it has.
    QList<T> &take()
    {
        QList<T> &spare = ring_[next_];
        next_ = (next_ + 1) % Count;
        if (!spare.isDetached())
            spare = QList<T>(); // still held: let the holder keep that one
        return spare;
    }

private:
    std::array<QList<T>, Count> ring_;
    std::size_t next_ = 0;
};

} // namespace tavrin
