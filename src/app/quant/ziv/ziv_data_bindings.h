#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <vector>

namespace tavrin {

// A stream a run request's bars nodes read beside the main one: its id in
// the run's input and on the engine's wire ("data.N"), the dataset frozen
// for it and the product and timeframe it is bound to.
struct ZivBoundStream {
    QString id;
    QString dataset;
    QString symbol;
    QString timeframe;
};

// The bound streams of a run request, as the engine numbers them: every
// data binding of a bars node whose product, timeframe or dataset is not
// the context's, one stream a dataset, "data.1", "data.2", ... in the
// order each dataset first occurs (an optimisation request's binding
// without a dataset of its own is its training dataset). A binding
// without a dataset is left to the engine's refusal.
std::vector<ZivBoundStream> zivBoundStreams(const JsonObject &request);

// The run id a bound stream's dataset is frozen under: the main stream's
// run id with the stream's number appended to its digits, so that each
// frozen input is a file of its own.
QString zivBoundFrozenId(const QString &mainFrozenId, qsizetype index);

// Fails with StateError "数据源 <symbol> / <timeframe> 的数据集未覆盖回测区间"
// when the frozen stream (zivFrozenStream's form) has no bar, or none of
// its bars runs within the main stream's range (from the main's first
// decision bar's open to its last close).
void zivRequireCoverage(const ZivBoundStream &binding, const JsonObject &stream, const JsonObject &mainStream);

} // namespace tavrin
