#pragma once

#include "quant_engine/arithmetic/series.h"

#include <memory>

namespace tavrin {

// A series a running study derives from the bars (true ranges, gains) and
// averages over: kept beside the study's state rather than in it, so that
// going back one bar copies a few integers, not the series. Only the
// newest entry is ever written again, by the step that recomputes it.
class RunningInput {
public:
    RunningInput() : values_(std::make_shared<Series>()) {}

    // The series, at least size entries long: a step asks for its own
    // entry (i + 1), never for the bars ahead of it, since only what a
    // window of the longest length (10,000) reaches back from the newest
    // entry asked for is kept.
    Series &upTo(qsizetype size) const
    {
        if (values_->size() < size) {
            values_->resize(size);
            values_->forget(size - kKept);
        }
        return *values_;
    }

private:
    static constexpr qsizetype kKept = 10002;
    std::shared_ptr<Series> values_;
};

// The window's highest or lowest value of bars [i - length + 1, i], every
// one of them present.
void windowExtreme(const Series &values, qsizetype i, int length, bool highest, mpz_class &out);

} // namespace tavrin
