/*
 * Reads an answer in two steps that callers can run on different threads: the parse reports bad
 * bytes as an empty optional instead of throwing, and the envelope step turns that into the
 * failure. Every way out is either the payload or one exception type.
 */
#include "app/modules/home/workbench/marketplace/marketplace_answer.h"

#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

namespace tavrin {

std::optional<JsonValue> MarketplaceAnswer::parse(const QByteArray &bytes)
{
    try {
        return Json::parse(QByteArrayView(bytes));
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

JsonValue MarketplaceAnswer::data(int status, const std::optional<JsonValue> &parsed)
{
    if (!parsed)
        throw MarketplaceRequestFailure::invalidResponse();
    return data(status, *parsed);
}

JsonValue MarketplaceAnswer::data(int status, const JsonValue &parsed)
{
    if (!parsed.isObject())
        throw MarketplaceRequestFailure::invalidResponse();
    const JsonObject &envelope = parsed.asObject();
    const JsonValue code = envelope.value(u"code");
    if (status >= 200 && status <= 299 && code.isNumber() && code.asNumber().toDouble() == 0.0)
        return envelope.value(u"data");
    const QString msg = MarketplaceRecords::text(envelope.value(u"msg"));
    // "GONE: model 7" gives the code "GONE", a text without a colon is the code whole, and a
    // missing "msg" gives an empty one.
    const qsizetype colon = msg.indexOf(QLatin1Char(':'));
    throw MarketplaceRequestFailure::refused(status, colon < 0 ? msg : msg.left(colon));
}

} // namespace tavrin
