/*
 * Keeps a moving average up to date from a few big integers instead of rescanning its window. A
 * name picks the type, step() folds one bar into the state and yields the average, and stepInto()
 * writes that result to another series. Bars have to be stepped in order, once each per state.
 * Only the value leaving a window is read back from the input series.
 */
#include "quant_engine/studies/running_average.h"

namespace tavrin {

RunningAverage::RunningAverage(Type type, int length)
    : type_(type)
    , length_(length)
{
}

RunningAverage::Type RunningAverage::typeNamed(const QString &name)
{
    // Any other name, "sma" included, ends up as Simple, so callers check names beforehand.
    if (name == u"ema")
        return Type::Exponential;
    if (name == u"wma")
        return Type::Weighted;
    if (name == u"rma")
        return Type::Wilder;
    return Type::Simple;
}

bool RunningAverage::step(const Series &values, qsizetype i, mpz_class &out)
{
    const auto length = static_cast<unsigned long>(length_);
    if (!values.has(i)) {
        // A gap restarts the count, so length_ present values in a row are needed again. average_
        // can stay, because the next seed overwrites it.
        run_ = 0;
        sum_ = 0;
        weighted_ = 0;
        return false;
    }
    values.get(i, value_);
    switch (type_) {
    case Type::Simple:
        sum_ += value_;
        if (++run_ > length_) {
            // out is scratch here. Length 3 over 1, 2, 3, 4: the sum 10 loses 1, giving 9 / 3 = 3.
            values.get(i - length_, out);
            sum_ -= out;
            run_ = length_;
        }
        if (run_ < length_)
            return false;
        mpz_tdiv_q_ui(out.get_mpz_t(), sum_.get_mpz_t(), length);
        return true;
    case Type::Weighted:
        if (run_ < length_) {
            ++run_;
            mpz_addmul_ui(weighted_.get_mpz_t(), value_.get_mpz_t(), static_cast<unsigned long>(run_));
            sum_ += value_;
        } else {
            // Every weight drops by one, the oldest value leaves, the new
            // one enters with the full weight.
            weighted_ -= sum_;
            // Length 3 over 1, 2, 3, 4: 14 - 6 + 3 * 4 = 20 = 1 * 2 + 2 * 3 + 3 * 4. sum_ must
            // still be the old window's when it is subtracted.
            mpz_addmul_ui(weighted_.get_mpz_t(), value_.get_mpz_t(), length);
            values.get(i - length_, out);
            sum_ += value_;
            sum_ -= out;
        }
        if (run_ < length_)
            return false;
        mpz_tdiv_q_ui(out.get_mpz_t(), weighted_.get_mpz_t(), length * (length + 1) / 2);
        return true;
    case Type::Exponential:
    case Type::Wilder:
        break;
    }
    // next = (weight * previous + share * value) / (weight + share), seeded
    // by the simple average of the first length values of each run.
    const unsigned long weight = length - 1;
    // Length 9 gives (8 * previous + 2 * value) / 10 for Exponential and (8 * previous + value) /
    // 9 for Wilder.
    const unsigned long share = type_ == Type::Exponential ? 2 : 1;
    if (run_ < length_) {
        sum_ = run_ == 0 ? value_ : sum_ + value_;
        if (++run_ < length_)
            return false;
        mpz_tdiv_q_ui(average_.get_mpz_t(), sum_.get_mpz_t(), length);
    } else {
        mpz_mul_ui(average_.get_mpz_t(), average_.get_mpz_t(), weight);
        mpz_addmul_ui(average_.get_mpz_t(), value_.get_mpz_t(), share);
        mpz_tdiv_q_ui(average_.get_mpz_t(), average_.get_mpz_t(), weight + share);
    }
    out = average_;
    return true;
}

void RunningAverage::stepInto(const Series &values, qsizetype i, Series &out)
{
    mpz_class value;
    if (step(values, i, value))
        out.set(i, value);
    else
        out.clear(i);
}

} // namespace tavrin
