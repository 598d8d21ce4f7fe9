// The rule engine's answers come from another program. For any bytes, the
// intent reader and what an order reads of an intent (product, side,
// quantities, protection levels) either refuse with one of the system's
// failures or give values; nothing else escapes and nothing crashes.

#include "app/quant/presentation/live/quant_live_engine_calls.h"
#include "app/quant/presentation/live/quant_live_protection.h"
#include "app/quant/presentation/live/quant_live_settings.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QuantLiveIntent> intents;
    try {
        const JsonValue answer = Json::parse(bytes);
        if (!answer.isObject())
            return 0;
        intents = QuantLiveEngineCalls::intents(answer.asObject());
    } catch (const TavrinException &) {
        return 0;
    }
    for (const QuantLiveIntent &intent : intents) {
        try {
            (void)QuantLiveSettings::text(intent.settings, QStringLiteral("symbol"));
            (void)QuantLiveSettings::text(intent.settings, QStringLiteral("side"));
            (void)QuantLiveSettings::optionalDecimal(intent.inputs, QStringLiteral("quantity"));
            (void)QuantLiveSettings::optionalDecimal(intent.settings, QStringLiteral("closePercent"));
            (void)QuantLiveProtection::rulesRecord(intent.settings);
            const QuantLiveProtection protection(intent.settings, intent.inputs);
            for (const qint64 side : {qint64(0), qint64(1)}) {
                const QuantLiveLevels levels = protection.brokerPrices(
                    Decimal::parse(u"100.003"), side, Decimal::parse(u"1000"), Decimal::parse(u"0.01"), 2,
                    Decimal::parse(u"0.05"));
                (void)levels.any();
            }
        } catch (const TavrinException &) {
        }
    }
    return 0;
}
