#include "quant_engine/arithmetic/series.h"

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

void Series::appendJson(QByteArray &out, qsizetype index) const
{
    switch (state_[size_t(index)]) {
    case State::Absent:
        out.append("null");
        return;
    case State::Small:
        out.append('"');
        FixedDecimal::appendText(out, small_[size_t(index)]);
        out.append('"');
        return;
    case State::Big:
        out.append('"');
        FixedDecimal::appendText(out, big_.at(index));
        out.append('"');
        return;
    }
}

} // namespace tavrin
