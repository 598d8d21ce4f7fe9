#pragma once

#include "app/quant/adapters/quant_dataset_job.h"

#include <QCoroTask>

namespace tavrin
{

// Runs quantDatasetJob on a new background worker and completes on the
// caller's thread with its result or its failure. The arguments are taken
// by value and the result is handed back by value, so the worker shares no
// changeable state with the caller.
QCoro::Task<QuantDatasetJobResult> backgroundDatasetJob(QString root, QString schemaJson, QString kind,
                                                        QuantDatasetJobInput input);

} // namespace tavrin
