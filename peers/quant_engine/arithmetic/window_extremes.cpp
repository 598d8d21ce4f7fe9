/*
 * Finds the highest or lowest value of a sliding window through a queue of bar indices whose front
 * is the extreme. The whole-series functions loop over step, so both forms share one algorithm.
 * Steps must come in order, with i rising by one from 0, since each drops at most one expired
 * index from the front.
 */
#include "quant_engine/arithmetic/window_extremes.h"

namespace tavrin {

namespace {

Series extremes(const Series &values, int length, bool highest)
{
    Series out(values.size());
    RunningExtreme running(length, highest);
    mpz_class extreme;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (running.step(values, i, extreme))
            out.set(i, extreme);
    }
    return out;
}

} // namespace

RunningExtreme::RunningExtreme(int length, bool highest)
    : length_(length)
    , highest_(highest)
{
}

bool RunningExtreme::step(const Series &values, qsizetype i, mpz_class &out)
{
    if (!values.has(i)) {
        queue_.clear();
        runStart_ = i + 1;
        return false;
    }
    values.get(i, value_);
    // For the highest of 5, 3, 4 the 4 removes the 3 and leaves 5 and 4 queued. Equal values are
    // removed too, because the newer one stays in the window longer.
    while (!queue_.empty()) {
        values.get(queue_.back(), last_);
        const bool dominated = highest_ ? last_ <= value_ : last_ >= value_;
        if (!dominated)
            break;
        queue_.pop_back();
    }
    queue_.push_back(i);
    if (queue_.front() <= i - length_)
        queue_.pop_front();
    // With length 3 and a run starting at bar 0, the first result comes at bar 2.
    if (i - runStart_ < length_ - 1)
        return false;
    values.get(queue_.front(), out);
    return true;
}

Series WindowExtremes::highest(const Series &values, int length)
{
    return extremes(values, length, true);
}

Series WindowExtremes::lowest(const Series &values, int length)
{
    return extremes(values, length, false);
}

} // namespace tavrin
