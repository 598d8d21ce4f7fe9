#pragma once

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/model/api_exception.h"
#include "app/dataSdk/utils/http_util.h"

#include <QCoroTask>

#include <exception>
#include <memory>

namespace tavrin {

struct QuantLiveRun;

// The reads and checks a live run's order and protection steps share.
namespace QuantLiveAccountReads {

// The run's account can no longer be read back: the monitor is inactive,
// has no account or wallet, is switching, failed, or shows another wallet
// or coin.
bool accountLeft(const QuantLiveRun &run);
// The held orders have been read without a failure.
bool ordersSettled(const QuantLiveRun &run);
// The ticker detail of the run's product, without error notices.
QCoro::Task<ApiBaseResponseModel<TickerDetailDTO>> tickerDetail(std::shared_ptr<ApiProvider> api, QString ticker,
                                                                 qint64 market);
// The detail belongs to the run's product (and, unless `protectionOnly`,
// may be ordered); else StateError with the text.
void requireDetail(const QuantLiveRun &run, const ApiBaseResponseModel<TickerDetailDTO> &answer, bool protectionOnly,
                   const QString &text);

// An outcome of an order request: the answer, or the failure with the
// business refusal found in it (none for a transport failure, a time-out or
// a session change).
struct Outcome {
    ApiBaseResponseModel<bool> answer;
    std::exception_ptr failure;
    std::shared_ptr<const ApiException> refusal;

    bool accepted() const { return !failure && answer.code == 0 && answer.data; }
};
template <typename Call>
QCoro::Task<Outcome> send(Call call)
{
    Outcome outcome;
    try {
        auto silent = HttpUtil::runWithSilentErrors(std::move(call));
        outcome.answer = co_await std::move(silent);
    } catch (const std::exception &error) {
        outcome.failure = std::current_exception();
        outcome.refusal = apiBusinessRejection(error);
    }
    co_return outcome;
}

} // namespace QuantLiveAccountReads

} // namespace tavrin
