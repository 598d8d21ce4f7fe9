/*
 * Runs quantDatasetJob on a Qt Concurrent worker and resumes the awaiting coroutine with its
 * outcome. runJob catches whatever the job throws and returns it as data, and backgroundDatasetJob
 * throws it again on the caller's side.
 */
#include "app/quant/adapters/quant_background_dataset_job.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <exception>
#include <optional>

namespace tavrin
{

namespace
{

// The failure travels as a value: the job's own exception type must reach
// the caller unchanged.
struct Outcome {
    std::optional<QuantDatasetJobResult> result;
    std::exception_ptr failure;
};

Outcome runJob(QString root, QString schemaJson, QString kind, QuantDatasetJobInput input)
{
    Outcome outcome;
    try {
        outcome.result = quantDatasetJob(root, schemaJson, kind, input);
    } catch (...) {
        // Qt Concurrent would replace an exception not derived from QException with
        // QUnhandledException, so nothing may escape from here.
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace

QCoro::Task<QuantDatasetJobResult> backgroundDatasetJob(QString root, QString schemaJson, QString kind,
                                                        QuantDatasetJobInput input)
{
    auto work = QtConcurrent::run(runJob, std::move(root), std::move(schemaJson), std::move(kind), std::move(input));
    Outcome outcome = co_await std::move(work);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    // Without a failure the job has returned, so result is filled.
    co_return std::move(*outcome.result);
}

} // namespace tavrin
