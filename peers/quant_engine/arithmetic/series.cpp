/*
 * Stores one value per index in two parallel arrays, a state and a 128-bit slot, with a map for
 * values too wide for the slot. The state decides where a value is read from, and a map entry
 * exists only while its state is Big, so leaving that state erases the entry. Both arrays are
 * resized and trimmed together, which keeps their indices in step. For JSON, jsonRoom gives the
 * room a caller must provide before writeJson fills it.
 */
#include "quant_engine/arithmetic/series.h"

#include <cstring>

namespace tavrin {

Series::Series(qsizetype size)
    : small_(size_t(size), 0)
    , state_(size_t(size), State::Absent)
{
}

void Series::get(qsizetype index, mpz_class &out) const
{
    if (state_[size_t(index)] == State::Big)
        out = big_.at(index);
    else
        FixedDecimal::fromInt128(small_[size_t(index)], out);
}

void Series::set(qsizetype index, const mpz_class &value)
{
    Int128 small = 0;
    if (FixedDecimal::toInt128(value, small)) {
        if (state_[size_t(index)] == State::Big)
            big_.erase(index);
        small_[size_t(index)] = small;
        state_[size_t(index)] = State::Small;
    } else {
        big_[index] = value;
        state_[size_t(index)] = State::Big;
    }
}

void Series::clear(qsizetype index)
{
    if (state_[size_t(index)] == State::Big)
        big_.erase(index);
    state_[size_t(index)] = State::Absent;
}

void Series::shrink(qsizetype size)
{
    // Clearing first removes the map entries past the new end, which resizing the two arrays would
    // leave behind.
    for (qsizetype index = size; index < this->size(); ++index)
        clear(index);
    small_.resize(size_t(size));
    state_.resize(size_t(size));
}

void Series::forget(qsizetype index)
{
    // Returning early saves the scan of the whole map when nothing new is let go.
    if (index <= first())
        return;
    std::erase_if(big_, [&](const auto &entry) { return entry.first < index; });
    small_.forget(index);
    state_.forget(index);
}

void Series::resize(qsizetype size)
{
    if (size < this->size()) {
        shrink(size);
        return;
    }
    small_.resize(size_t(size), 0);
    state_.resize(size_t(size), State::Absent);
}

qsizetype Series::jsonRoom(qsizetype index) const
{
    if (state_[size_t(index)] != State::Big)
        return FixedDecimal::textRoom + 2;
    // Digits, sign, point and quotes.
    return qsizetype(mpz_sizeinbase(big_.at(index).get_mpz_t(), 10)) + 4;
}

char *Series::writeJson(char *out, qsizetype index) const
{
    switch (state_[size_t(index)]) {
    case State::Absent:
        std::memcpy(out, "null", 4);
        return out + 4;
    case State::Small:
        *out++ = '"';
        out = FixedDecimal::writeText(out, small_[size_t(index)]);
        *out++ = '"';
        return out;
    case State::Big:
        break;
    }
    QByteArray text;
    FixedDecimal::appendText(text, big_.at(index));
    *out++ = '"';
    std::memcpy(out, text.constData(), size_t(text.size()));
    out += text.size();
    *out++ = '"';
    return out;
}

} // namespace tavrin
