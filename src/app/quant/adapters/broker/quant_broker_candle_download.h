#pragma once

#include "app/quant/adapters/broker/quant_broker_import_request.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tavrin {

class ApiProvider;

// One candle download: checks the request, reads the instrument's steps,
// pages the candles backwards from the range's end and writes the CSV and
// its import settings.
class QuantBrokerCandleDownload {
public:
    static QCoro::Task<QuantBrokerDownload> run(std::shared_ptr<ApiProvider> api, QuantBrokerImportRequest request,
                                               std::function<bool()> stopped);

    // The step of a precision (decimal places, 0 to 18), or the simulated
    // step when the broker gives none; FormatException when neither serves.
    static QString precisionStep(std::optional<qint64> precision, const QString &simulatedStep);
};

} // namespace tavrin
