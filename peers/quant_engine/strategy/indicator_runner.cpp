/*
 * Builds a runner in one of four forms and steps it over the values its input gained since the
 * last call. Each factory fills the fields of one form, and run() picks the form by which of them
 * is set, so a study is what remains when average, extreme and stepper are all empty. Inputs,
 * streams and tables are held by pointer, so they must outlive the runner and stay where they are.
 * Between calls done_ marks the first index not yet stepped.
 */
#include "quant_engine/strategy/indicator_runner.h"

namespace tavrin {

IndicatorRunner IndicatorRunner::average(RunningAverage::Type type, int period, const Series &input)
{
    IndicatorRunner runner;
    runner.average_.emplace(type, period);
    runner.input_ = &input;
    // A windowed average reads the value leaving its window.
    runner.lookback_ = period + 1;
    return runner;
}

IndicatorRunner IndicatorRunner::extreme(bool highest, int period, int offset, const Series &input)
{
    IndicatorRunner runner;
    runner.extreme_.emplace(period, highest);
    runner.offset_ = offset;
    runner.input_ = &input;
    // With period 14 and offset 2 this gives 17, because the window read ends 2 values back.
    runner.lookback_ = period + offset + 1;
    return runner;
}

IndicatorRunner IndicatorRunner::stepped(SeriesStepper stepper, size_t ports, const Series &input, qsizetype lookback)
{
    IndicatorRunner runner;
    runner.stepper_ = std::move(stepper);
    runner.ports_ = ports;
    runner.input_ = &input;
    runner.lookback_ = lookback;
    return runner;
}

IndicatorRunner IndicatorRunner::study(std::unique_ptr<StudyRunner> runner, size_t ports, RunningBars &table,
                                       Columns columns, const FrozenBars &stream, qsizetype lookback)
{
    IndicatorRunner running;
    running.ports_ = ports;
    running.stream_ = &stream;
    running.runner_ = std::move(runner);
    running.columns_ = columns;
    running.table_ = &table;
    running.lookback_ = lookback;
    return running;
}

void IndicatorRunner::forget(qsizetype index)
{
    window_.forget(index);
    if (table_)
        table_->forget(index);
}

void IndicatorRunner::run(std::vector<Series> &outputs)
{
    if (average_ || extreme_) {
        const qsizetype size = input_->size();
        outputs.resize(1);
        outputs[0].resize(size);
        window_.resize(size);
        mpz_class value;
        for (qsizetype i = done_; i < size; ++i) {
            if (average_) {
                average_->stepInto(*input_, i, outputs[0]);
                continue;
            }
            if (extreme_->step(*input_, i, value))
                window_.set(i, value);
            // With offset 2, output 10 is the extreme of the window ending at 8, and outputs 0 and
            // 1 are not set.
            if (i >= offset_ && window_.has(i - offset_)) {
                window_.get(i - offset_, value);
                outputs[0].set(i, value);
            }
        }
        done_ = size;
        return;
    }
    if (stepper_) {
        const qsizetype size = input_->size();
        outputs.resize(ports_);
        for (Series &output : outputs)
            output.resize(size);
        for (qsizetype i = done_; i < size; ++i)
            stepper_(*input_, i, outputs);
        done_ = size;
        return;
    }
    const qsizetype size = stream_->size();
    outputs.resize(ports_);
    if (size == done_)
        return;
    std::array<mpz_class, 5> values;
    // Starts at the table's own size, not at done_: another runner sharing the table may have
    // added these rows already, and then nothing is left to copy.
    for (qsizetype i = table_->size(); i < size; ++i) {
        for (size_t column = 0; column < values.size(); ++column)
            columns_[column]->get(i, values[column]);
        table_->set(i, values, stream_->openMs[size_t(i)], QString());
    }
    for (Series &output : outputs)
        output.resize(size);
    // Needs done_ as it stood before this call, so it is advanced only afterwards.
    runner_->run(*table_, done_, outputs);
    done_ = size;
}

} // namespace tavrin
