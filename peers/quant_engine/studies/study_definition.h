#pragma once

#include "quant_engine/arithmetic/bar_table.h"
#include "quant_engine/studies/study_parameters.h"
#include "quant_engine/studies/study_runner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tavrin {

// One kind of study: its name, default parameters, output ports and how it
// is prepared. Preparing checks the parameters (throwing EngineFailure)
// and gives the computation, which yields one series per port.
struct StudyDefinition {
    using Computation = std::function<std::vector<Series>(BarTable &bars)>;

    QString kind;
    ParameterDefaults defaults;
    QStringList ports;
    std::function<Computation(const StudyParameters &parameters)> prepare;
    // The same study kept running bar by bar (checked like prepare), when
    // the kind has a running form; without one a chart session computes
    // the whole series again on every change.
    std::function<std::unique_ptr<StudyRunner>(const StudyParameters &parameters)> prepareRunner;
};

// The price sources a study may read.
const QStringList &priceSources();
// 100 at the working scale, and other small constants.
mpz_class scaledInteger(long value);

} // namespace tavrin
