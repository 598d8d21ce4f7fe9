// Live journals come from disk, where a crash, another program or a
// hostile user may have left anything. For any bytes the strict decoder
// either refuses with one of the system's failures or gives a journal
// that writes back to text it decodes again to the same journal.

#include "app/quant/presentation/live/quant_live_journal.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QuantLiveJournal journal = QuantLiveJournal::decode(bytes, QStringLiteral("W1"), 100);
        const QByteArray text = Json::compact(journal.toJson());
        const QuantLiveJournal again = QuantLiveJournal::decode(text, QStringLiteral("W1"), 100);
        if (Json::compact(again.toJson()) != text) {
            std::fprintf(stderr, "the journal does not write back to itself\n");
            std::abort();
        }
    } catch (const TavrinException &) {
    }
    return 0;
}
