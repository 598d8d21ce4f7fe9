#pragma once

#include "app/utils/json/json_value.h"

#include <QStringView>

#include <vector>

namespace tavrin {

// The key order of canonical JSON: keys compared by Unicode code point (the
// order of their UTF-8 encodings), not by UTF-16 code unit. A high surrogate
// followed by a low surrogate counts as one code point; an unpaired
// surrogate counts as its own value. A key sorts before any longer key it
// is a prefix of.
class QuantKeyOrder {
public:
    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(QStringView a, QStringView b) noexcept;
    // Sorts members by key in this order.
    static void sort(const JsonMember **members, qsizetype count);
};

// An object's members in that order, as pointers into the object; objects
// of a state are small, so the pointers usually live on the stack.
class QuantSortedMembers {
public:
    explicit QuantSortedMembers(const JsonObject &object);
    QuantSortedMembers(const QuantSortedMembers &) = delete;
    QuantSortedMembers &operator=(const QuantSortedMembers &) = delete;

    qsizetype size() const noexcept { return count_; }
    const JsonMember &operator[](qsizetype i) const noexcept { return *members_[i]; }

private:
    const JsonMember *inline_[16];
    std::vector<const JsonMember *> heap_;
    const JsonMember **members_ = inline_;
    qsizetype count_ = 0;
};

} // namespace tavrin
