// Stored dataset documents are read back from disk, where anything may have
// changed them. For any text the restore must either fail with
// QuantDataError (never crash, never another exception) or give a snapshot
// whose stored text is the input's canonical form and restores to itself.

#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/persistence/quant_encoding.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<tavrin::QuantCsvHistoricalDataProvider> provider;

[[noreturn]] void fault(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\ndocument: %s\n", what, text.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    using namespace tavrin;
    QFile file(QStringLiteral(TAVRIN_FUZZ_QUANT_SCHEMA));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the quant host schema is missing\n");
        std::abort();
    }
    const JsonObject document = decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
    provider = std::make_unique<QuantCsvHistoricalDataProvider>(
        QuantSchemaValidator(QuantCsvHistoricalDataProvider::historicalSchema(document)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QuantDatasetSnapshot snapshot = provider->restore(text);
        if (snapshot.stored() != quantCanonical(decodeQuantJson(text)))
            fault("the snapshot's stored text is not the document's canonical form", text);
        if (provider->restore(snapshot.stored()).stored() != snapshot.stored())
            fault("a restored snapshot does not restore to itself", text);
    } catch (const QuantDataError &) {
        return 0;
    } catch (const std::exception &error) {
        fault(error.what(), text);
    }
    return 0;
}
