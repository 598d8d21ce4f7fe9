// Marketplace answers come from the network: whatever the bytes and the
// status, the answer reader either gives the envelope's "data" or refuses
// with the client's failure, and so does every record reader on that data
// (and on each of its list items); a record it gives reads again to itself.

#include "app/modules/home/workbench/marketplace/marketplace_answer.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/marketplace_request_failure.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using namespace tavrin;

[[noreturn]] void fault(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\nanswer: %s\n", what, bytes.left(4000).constData());
    std::abort();
}

// The reader's record, or nothing when it refuses with INVALID_RESPONSE.
std::optional<JsonObject> attempt(const std::function<JsonObject(const JsonValue &)> &reader, const JsonValue &value,
                                  const QByteArray &bytes)
{
    try {
        return reader(value);
    } catch (const MarketplaceRequestFailure &failure) {
        if (failure.code() != QStringLiteral("INVALID_RESPONSE"))
            fault("a record reader refused with another code", bytes);
    } catch (const std::exception &error) {
        fault(error.what(), bytes);
    }
    return std::nullopt;
}

void readRecords(const JsonValue &value, const QByteArray &bytes)
{
    const QString contents = QStringLiteral("{\"kept\":true}");
    const std::function<JsonObject(const JsonValue &)> readers[] = {
        MarketplaceRecords::listing,
        [&](const JsonValue &item) { return MarketplaceRecords::draft(item, contents); },
        MarketplaceRecords::comment,
        MarketplaceRecords::acquisition,
    };
    for (const auto &reader : readers) {
        const std::optional<JsonObject> record = attempt(reader, value, bytes);
        if (!record)
            continue;
        const std::optional<JsonObject> again = attempt(reader, *record, bytes);
        if (!again || !(*again == *record))
            fault("a read record does not read back to itself", bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the status: mostly 200, else one of the refusals.
    static const int statuses[] = {200, 200, 200, 201, 400, 401, 404, 409, 413, 500};
    const int status = statuses[data[0] % std::size(statuses)];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    JsonValue answer;
    try {
        answer = MarketplaceAnswer::read(status, bytes);
    } catch (const MarketplaceRequestFailure &) {
        return 0;
    } catch (const std::exception &error) {
        fault(error.what(), bytes);
    }
    if (status >= 300)
        fault("a refusal status gave data", bytes);
    readRecords(answer, bytes);
    for (const QString &key : {QStringLiteral("list"), QStringLiteral("releases"), QStringLiteral("comments")}) {
        if (!answer.isObject())
            break;
        try {
            for (const JsonValue &item : MarketplaceRecords::objects(answer.asObject().value(key)))
                readRecords(item, bytes);
        } catch (const MarketplaceRequestFailure &) {
        } catch (const std::exception &error) {
            fault(error.what(), bytes);
        }
    }
    return 0;
}
