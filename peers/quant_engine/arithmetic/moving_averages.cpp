/*
 * Computes four moving averages over a Series, each in one walk over the bars that keeps running
 * state instead of summing every window afresh. An absent bar resets the run counter, and no
 * output is set until the counter reaches length again, so the bars between stay absent. The
 * exponential and Wilder averages share one recursion and differ only in the weights they hand it.
 * The simple and weighted ones keep sums and read the value that leaves the window from the input
 * itself. length must be at least 1, since the divisors are built from it.
 */
#include "quant_engine/arithmetic/moving_averages.h"

namespace tavrin {

namespace {

// A recursive average: next = (weight * previous + share * value) /
// (weight + share), seeded by the simple average of the first length
// values of each unbroken run.
Series recursive(const Series &values, int length, unsigned long weight, unsigned long share)
{
    Series out(values.size());
    mpz_class value;
    mpz_class average;
    mpz_class seed;
    // The same steps on 128-bit integers while every value and every
    // intermediate fits (prices do by far); the first value or product that
    // does not moves the running state to GMP for the rest of the series.
    bool fast = true;
    Int128 fastAverage = 0;
    Int128 fastSeed = 0;
    const auto w = static_cast<Int128>(weight);
    const auto s = static_cast<Int128>(share);
    const auto divisor = static_cast<Int128>(weight + share);
    // Counts the present values since the last absent one and stops at length: below it the seed
    // is still being summed, at it the recursion runs.
    int run = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.has(i)) {
            run = 0;
            continue;
        }
        if (fast) {
            Int128 v = 0;
            bool fits = values.small(i, v);
            if (fits && run < length) {
                Int128 sum = v;
                // The first value of a run replaces the sum, which discards the seed of the run
                // before. On overflow fastSeed and run are still unchanged, so the GMP steps below
                // can redo this same bar.
                fits = run == 0 || !__builtin_add_overflow(fastSeed, v, &sum);
                if (fits) {
                    fastSeed = sum;
                    if (++run < length)
                        continue;
                    // This division and mpz_tdiv_q_ui both truncate toward zero, so the two forms
                    // give equal results: length 3 with the values 3, 4, 6 gives 13 / 3 = 4 either
                    // way.
                    fastAverage = fastSeed / length;
                    out.setSmall(i, fastAverage);
                    continue;
                }
            } else if (fits) {
                Int128 a = 0;
                Int128 b = 0;
                Int128 sum = 0;
                fits = !__builtin_mul_overflow(fastAverage, w, &a) && !__builtin_mul_overflow(v, s, &b)
                       && !__builtin_add_overflow(a, b, &sum);
                if (fits) {
                    // Replaced only once both products and their sum fit; until then it holds the
                    // previous average, which the GMP steps need.
                    fastAverage = sum / divisor;
                    out.setSmall(i, fastAverage);
                    continue;
                }
            }
            fast = false;
            // Both states are carried over, because the bar that did not fit may lie in the seed
            // phase or after it. The bar itself is then computed below.
            FixedDecimal::fromInt128(fastAverage, average);
            FixedDecimal::fromInt128(fastSeed, seed);
        }
        values.get(i, value);
        if (run < length) {
            seed = run == 0 ? value : seed + value;
            if (++run < length)
                continue;
            mpz_tdiv_q_ui(average.get_mpz_t(), seed.get_mpz_t(), static_cast<unsigned long>(length));
        } else {
            // With length 3, weight 2 and share 1, an average of 4 followed by the value 10 gives
            // (2 * 4 + 10) / 3 = 6.
            mpz_mul_ui(average.get_mpz_t(), average.get_mpz_t(), weight);
            mpz_addmul_ui(average.get_mpz_t(), value.get_mpz_t(), share);
            mpz_tdiv_q_ui(average.get_mpz_t(), average.get_mpz_t(), weight + share);
        }
        out.set(i, average);
    }
    return out;
}

} // namespace

Series MovingAverages::simple(const Series &values, int length)
{
    Series out(values.size());
    mpz_class value;
    mpz_class oldest;
    mpz_class sum;
    mpz_class average;
    int run = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.has(i)) {
            run = 0;
            sum = 0;
            continue;
        }
        values.get(i, value);
        sum += value;
        if (++run > length) {
            // More than length values in a row have been seen, so the bar at i - length is present
            // and may be read.
            values.get(i - length, oldest);
            sum -= oldest;
            run = length;
        }
        if (run == length) {
            mpz_tdiv_q_ui(average.get_mpz_t(), sum.get_mpz_t(), static_cast<unsigned long>(length));
            out.set(i, average);
        }
    }
    return out;
}

Series MovingAverages::weighted(const Series &values, int length)
{
    Series out(values.size());
    // The sum of the weights 1 to length, 6 for length 3.
    const unsigned long divisor = static_cast<unsigned long>(length) * static_cast<unsigned long>(length + 1) / 2;
    mpz_class value;
    mpz_class oldest;
    mpz_class sum;      // plain sum of the window
    mpz_class weighted; // sum of weight times value
    mpz_class average;
    int run = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.has(i)) {
            run = 0;
            sum = 0;
            weighted = 0;
            continue;
        }
        values.get(i, value);
        if (run < length) {
            ++run;
            // While the window fills, a value's weight is its position in the run, so the oldest
            // gets 1.
            mpz_addmul_ui(weighted.get_mpz_t(), value.get_mpz_t(), static_cast<unsigned long>(run));
            sum += value;
        } else {
            // Every weight drops by one, the oldest value leaves, the new
            // one enters with the full weight.
            weighted -= sum;
            // The subtraction above needs the sum of the old window, so sum changes only
            // afterwards. Length 3 with 1, 2, 3 and then 4: 14 - 6 + 3 * 4 = 20, which is 1 * 2 +
            // 2 * 3 + 3 * 4, and sum becomes 6 + 4 - 1 = 9.
            mpz_addmul_ui(weighted.get_mpz_t(), value.get_mpz_t(), static_cast<unsigned long>(length));
            values.get(i - length, oldest);
            sum += value;
            sum -= oldest;
        }
        if (run == length) {
            mpz_tdiv_q_ui(average.get_mpz_t(), weighted.get_mpz_t(), divisor);
            out.set(i, average);
        }
    }
    return out;
}

Series MovingAverages::exponential(const Series &values, int length)
{
    // The weights add up to length + 1, so length 3 gives (2 * previous + 2 * value) / 4. With
    // length 1 the previous average weighs nothing and the output repeats the input.
    return recursive(values, length, static_cast<unsigned long>(length - 1), 2);
}

Series MovingAverages::wilder(const Series &values, int length)
{
    return recursive(values, length, static_cast<unsigned long>(length - 1), 1);
}

Series MovingAverages::byName(const QString &type, const Series &values, int length)
{
    if (type == u"ema")
        return exponential(values, length);
    if (type == u"wma")
        return weighted(values, length);
    if (type == u"rma")
        return wilder(values, length);
    // Any name not matched above ends here, "sma" included; no error is raised.
    return simple(values, length);
}

} // namespace tavrin
