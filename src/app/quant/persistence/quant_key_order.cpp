#include "app/quant/persistence/quant_key_order.h"

#include <algorithm>

namespace tavrin {

namespace {

bool isHigh(char16_t c)
{
    return c >= 0xd800 && c <= 0xdbff;
}

bool isLow(char16_t c)
{
    return c >= 0xdc00 && c <= 0xdfff;
}

// The code point starting at i and the number of units it takes.
char32_t codePointAt(QStringView s, qsizetype i, qsizetype &units)
{
    const char16_t c = s[i].unicode();
    if (isHigh(c) && i + 1 < s.size() && isLow(s[i + 1].unicode())) {
        units = 2;
        return 0x10000 + (char32_t(c - 0xd800) << 10) + (s[i + 1].unicode() - 0xdc00);
    }
    units = 1;
    return c;
}

} // namespace

int QuantKeyOrder::compare(QStringView a, QStringView b) noexcept
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    // Code units differ at i. Below the surrogates and private use area the
    // unit order is the code point order; otherwise decode from the start of
    // the code point that holds i (a pair may have begun at i - 1).
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if (x < 0xd800 && y < 0xd800)
        return x < y ? -1 : 1;
    if (i > 0 && isHigh(a[i - 1].unicode()))
        --i;
    while (i < a.size() && i < b.size()) {
        qsizetype ua;
        qsizetype ub;
        const char32_t ca = codePointAt(a, i, ua);
        const char32_t cb = codePointAt(b, i, ub);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += ua; // equal code points take equal units
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void QuantKeyOrder::sort(const JsonMember **members, qsizetype count)
{
    const auto before = [](const JsonMember *x, const JsonMember *y) {
        return compare(x->key, y->key) < 0;
    };
    if (count <= 16) {
        // Insertion sort: the common small map needs no more.
        for (qsizetype i = 1; i < count; ++i) {
            const JsonMember *m = members[i];
            qsizetype j = i;
            for (; j > 0 && before(m, members[j - 1]); --j)
                members[j] = members[j - 1];
            members[j] = m;
        }
        return;
    }
    std::sort(members, members + count, before);
}

QuantSortedMembers::QuantSortedMembers(const JsonObject &object)
{
    if (object.size() > qsizetype(std::size(inline_))) {
        heap_.resize(std::size_t(object.size()));
        members_ = heap_.data();
    }
    for (const JsonMember &member : object)
        members_[count_++] = &member;
    QuantKeyOrder::sort(members_, count_);
}

} // namespace tavrin
