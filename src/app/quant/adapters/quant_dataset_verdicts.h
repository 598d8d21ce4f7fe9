#pragma once

#include "app/quant/adapters/quant_dataset_files.h"

#include <QString>

#include <optional>

namespace tavrin
{

// The verdicts of the store's full checks of stored datasets, kept for
// the life of the process so that a dataset is verified once: by the
// stored file's path and identity (an unchanged file is not read again)
// and by the digest of its bytes (the same bytes under another identity
// are not checked again). Every verdict belongs to one scope, the digest
// of the schema it was checked under. Only datasets that passed are kept,
// and a file's identity only once the file has not changed for a while
// (two seconds): a file written again within one tick of the file
// system's clock could otherwise keep its size and times.
// Safe to use from any background worker.
class QuantDatasetVerdicts
{
public:
    struct Verdict {
        QString datasetId;
        QString itemJson; // the listing item, as canonical JSON
    };

    static std::optional<Verdict> byIdentity(const QString &scope, const QString &path,
                                             const QuantDatasetFiles::Identity &identity);
    static std::optional<Verdict> byDigest(const QString &scope, const QString &digest);
    // identity: what the file was when its bytes were read, or nothing.
    static void remember(const QString &scope, const QString &path,
                         const std::optional<QuantDatasetFiles::Identity> &identity, const QString &digest,
                         const Verdict &verdict);
};

} // namespace tavrin
