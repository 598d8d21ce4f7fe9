/*
 * Holds two small helpers for study definitions: the list of price source names and whole numbers
 * brought to the fixed-point scale.
 */
#include "quant_engine/studies/study_definition.h"

#include "quant_engine/arithmetic/fixed_decimal.h"

namespace tavrin {

const QStringList &priceSources()
{
    static const QStringList sources = {QStringLiteral("open"), QStringLiteral("high"), QStringLiteral("low"),
                                        QStringLiteral("close"), QStringLiteral("hl2"), QStringLiteral("hlc3"),
                                        QStringLiteral("ohlc4")};
    return sources;
}

mpz_class scaledInteger(long value)
{
    // Multiplying by the scaled one makes the result comparable with parsed decimals.
    return mpz_class(value) * FixedDecimal::one();
}

} // namespace tavrin
