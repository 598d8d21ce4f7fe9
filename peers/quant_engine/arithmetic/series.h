#pragma once

#include "quant_engine/arithmetic/fixed_decimal.h"
#include "quant_engine/arithmetic/trailing_values.h"

#include <QByteArray>
#include <QtGlobal>

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavrin {

// One value per bar, each a scaled decimal or absent (warm-up, or a ratio
// that has no value). Values are kept as 128-bit integers when they fit and
// as GMP integers otherwise, so that a series of ordinary prices costs no
// heap allocation per value; the arithmetic itself always runs on GMP. A
// live session's series let their oldest values go (forget), keeping their
// indices.
class Series {
public:
    explicit Series(qsizetype size = 0);

    qsizetype size() const noexcept { return state_.size(); }
    bool has(qsizetype index) const noexcept { return state_[size_t(index)] != State::Absent; }
    // The value at index (which must be present) into out.
    void get(qsizetype index, mpz_class &out) const;
    void set(qsizetype index, const mpz_class &value);
    void clear(qsizetype index);
    // Drops the values from size on (size at most the current size).
    void shrink(qsizetype size);
    // Grows to size with absent values, or shrinks.
    void resize(qsizetype size);
    // Lets the values before index go: they are read no more.
    void forget(qsizetype index);
    qsizetype first() const noexcept { return state_.first(); }
    // The fast forms of the studies' loops: the value as a 128-bit integer
    // when it is held as one (false for an absent or a wider value), and
    // setting one.
    bool small(qsizetype index, Int128 &out) const noexcept
    {
        if (state_[size_t(index)] != State::Small)
            return false;
        out = small_[size_t(index)];
        return true;
    }
    void setSmall(qsizetype index, Int128 value)
    {
        if (state_[size_t(index)] == State::Big)
            big_.erase(index);
        small_[size_t(index)] = value;
        state_[size_t(index)] = State::Small;
    }

    // The value as a JSON text ("12.5") or null: at most jsonRoom bytes,
    // written at out; gives the end.
    qsizetype jsonRoom(qsizetype index) const;
    char *writeJson(char *out, qsizetype index) const;

private:
    enum class State : quint8 { Absent, Small, Big };
    TrailingValues<Int128> small_;
    TrailingValues<State> state_;
    std::unordered_map<qsizetype, mpz_class> big_;
};

// The outputs of a computation, each series moved in: a braced list would
// copy every one of them (its elements are const).
template <typename... Outputs>
std::vector<Series> seriesList(Outputs... outputs)
{
    static_assert((std::is_same_v<Outputs, Series> && ...));
    std::vector<Series> out;
    out.reserve(sizeof...(outputs));
    (out.push_back(std::move(outputs)), ...);
    return out;
}

} // namespace tavrin
