// Model order files come from disk like the live journal. For any bytes
// the load's reading either refuses with one of the system's failures or
// gives records that, saved again, read back the same.

#include "app/quant/presentation/live/quant_model_order_store.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QuantModelOrderScope scope{QStringLiteral("W1"), 100, QStringLiteral("P1")};
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QList<JsonObject> records = QuantModelOrderStore::decode(bytes, scope);
        JsonArray orders;
        for (const JsonObject &record : records)
            orders.append(record);
        const QByteArray text = Json::compact(JsonObject{{QStringLiteral("version"), 1},
                                                         {QStringLiteral("scope"), QString::fromUtf8(scope.key())},
                                                         {QStringLiteral("orders"), orders}});
        if (QuantModelOrderStore::decode(text, scope) != records) {
            std::fprintf(stderr, "the records do not read back the same\n");
            std::abort();
        }
    } catch (const TavrinException &) {
    }
    return 0;
}
