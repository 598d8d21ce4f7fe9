#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>

namespace tavrin {

// The common face of the ids that are one text with a meaning: made only
// explicitly, compared only with their own kind, hashed for maps. `Self`
// is the id's own class, so an order id and a node id never mix.
template <class Self>
class TypedId {
public:
    TypedId() = default; // the empty id
    explicit TypedId(QString text) : text_(std::move(text)) {}

    const QString &text() const noexcept { return text_; }
    bool isEmpty() const noexcept { return text_.isEmpty(); }

    friend bool operator==(const Self &a, const Self &b) { return a.text_ == b.text_; }
    friend std::strong_ordering operator<=>(const Self &a, const Self &b)
    {
        const int order = QString::compare(a.text_, b.text_);
        return order < 0 ? std::strong_ordering::less
                         : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    friend size_t qHash(const Self &id, size_t seed = 0) noexcept { return qHash(id.text_, seed); }

private:
    QString text_;
};

} // namespace tavrin
