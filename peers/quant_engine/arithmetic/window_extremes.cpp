#include "quant_engine/arithmetic/window_extremes.h"

#include <deque>

namespace tavrin {

namespace {

// wantHighest: keep the queue falling from front to back, else rising.
Series extremes(const Series &values, int length, bool wantHighest)
{
    Series out(values.size());
    std::deque<qsizetype> queue;
    mpz_class value;
    mpz_class last;
    qsizetype runStart = 0; // a window never reaches over an absent value
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.has(i)) {
            queue.clear();
            runStart = i + 1;
            continue;
        }
        values.get(i, value);
        while (!queue.empty()) {
            values.get(queue.back(), last);
            const bool dominated = wantHighest ? last <= value : last >= value;
            if (!dominated)
                break;
            queue.pop_back();
        }
        queue.push_back(i);
        if (queue.front() <= i - length)
            queue.pop_front();
        if (i - runStart >= length - 1) {
            values.get(queue.front(), last);
            out.set(i, last);
        }
    }
    return out;
}

} // namespace

Series WindowExtremes::highest(const Series &values, int length)
{
    return extremes(values, length, true);
}

Series WindowExtremes::lowest(const Series &values, int length)
{
    return extremes(values, length, false);
}

} // namespace tavrin
