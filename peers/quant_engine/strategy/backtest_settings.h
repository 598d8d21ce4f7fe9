#pragma once

#include "quant_engine/strategy/strategy_model.h"

#include <gmpxx.h>

namespace tavrin {

// The account settings of a run, read from the strategy's context and
// checked ("invalid_value" at request.strategy.context.KEY).
struct BacktestSettings {
    mpz_class initialCash;
    mpz_class feeBps;
    mpz_class slippageBps;
    mpz_class leverage;     // 1 in the cash model
    mpz_class entryPercent; // used by the linear-margin model
    bool linearMargin = false;
    bool hedge = false;
    qsizetype warmupBars = 0;

    static BacktestSettings read(const StrategyModel &model, const QString &requestPath);
};

} // namespace tavrin
