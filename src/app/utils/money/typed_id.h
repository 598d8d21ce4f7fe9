#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <concepts>
#include <optional>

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
    // An id equals the text it was read from; this makes no id of the text.
    friend bool operator==(const Self &a, const QString &b) { return a.text_ == b; }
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

// The text of an optional id, or the fallback without one.
template <class Id>
    requires requires(const Id &id) { { id.text() } -> std::convertible_to<const QString &>; }
QString textOr(const std::optional<Id> &id, QString fallback = {})
{
    return id ? id->text() : fallback;
}

} // namespace tavrin
