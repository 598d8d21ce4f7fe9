/*
 * Reads the bundled runtime's catalog on a pool thread and hands it to the awaiting coroutine as
 * plain entries. A failure travels back as a stored exception and is rethrown there.
 */
#include "app/quant/adapters/quant_environment_catalog_entry.h"

#include "app/quant/adapters/service/quant_bundled_runtime.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <exception>

namespace tavrin {

namespace {

struct CatalogRead {
    QList<QuantEnvironmentCatalogEntry> entries;
    // Set when the read threw; the entries may then be partial and are not handed on.
    std::exception_ptr failure;
};

// The worker keeps only plain texts: no JSON storage crosses threads.
CatalogRead readEntries(const std::optional<QString> &directory)
{
    CatalogRead read;
    try {
        for (const QuantBundledBinding &binding : QuantBundledRuntime::readCatalog(directory)) {
            read.entries.append({binding.bindingId, binding.description.value(u"python_version").toString(),
                                 binding.description.value(u"sdk_commit").toString(),
                                 binding.description.value(u"platform").toString(), binding.isDefault});
        }
    } catch (...) {
        // Caught here because QtConcurrent delivers an exception not derived from QException as
        // QUnhandledException, which would hide its type and text from the caller.
        read.failure = std::current_exception();
    }
    return read;
}

} // namespace

QCoro::Task<QList<QuantEnvironmentCatalogEntry>> QuantEnvironmentCatalogEntry::read(std::optional<QString> directory)
{
    QFuture<CatalogRead> reading = QtConcurrent::run(&readEntries, directory);
    const CatalogRead read = co_await reading;
    if (read.failure)
        std::rethrow_exception(read.failure);
    co_return read.entries;
}

} // namespace tavrin
