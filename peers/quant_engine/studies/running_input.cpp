/*
 * Finds a window's highest or lowest value by starting from bar i and comparing it with each older
 * bar.
 */
#include "quant_engine/studies/running_input.h"

namespace tavrin {

void windowExtreme(const Series &values, qsizetype i, int length, bool highest, mpz_class &out)
{
    mpz_class value;
    values.get(i, out);
    for (qsizetype k = i - length + 1; k < i; ++k) {
        values.get(k, value);
        if (highest ? value > out : value < out)
            out = value;
    }
}

} // namespace tavrin
