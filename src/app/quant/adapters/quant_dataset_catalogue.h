#pragma once

#include "app/quant/adapters/quant_dataset_layout.h"
#include "app/quant/adapters/quant_dataset_verdicts.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QStringList>

namespace tavrin
{

class QuantCsvHistoricalDataProvider;
class QuantDatasetSnapshot;

// What the store holds, read from disk: every stored dataset verified
// (re-imported and checked once, then known by its file's identity and
// its digest, QuantDatasetVerdicts), in the order of its file name, and
// the selection record checked against them. Pending files of writes cut
// short are removed. Nothing is repaired: an entry the
// store did not write fails the whole listing and stays where it is, so
// that the user can see what happened.
class QuantDatasetCatalogue
{
public:
    static constexpr qint64 kMaxStoredBytes = 512LL * 1024 * 1024;
    static constexpr qint64 kMaxSelectionBytes = 1024;
    static constexpr qsizetype kMaxEntries = 1000;
    static constexpr qsizetype kMaxDatasets = 1000;

    // scope: the digest of the schema the provider checks against.
    static QuantDatasetCatalogue read(const QuantDatasetLayout &layout, const QuantCsvHistoricalDataProvider &provider,
                                      const QString &scope);

    // The listing items: the dataset record with duplicate_rows,
    // source_sha256, acquired_at and performance_start.
    const JsonArray &items() const noexcept { return items_; }
    // The selected dataset id, or null.
    const JsonValue &selectedId() const noexcept { return selectedId_; }
    bool contains(const QString &datasetId) const { return ids_.contains(datasetId); }
    qsizetype size() const noexcept { return ids_.size(); }

    // The selection record naming datasetId (a text or null).
    static QString selectionRecord(const JsonValue &datasetId);
    static JsonObject listingItem(const QuantDatasetSnapshot &snapshot);
    // Records the verdict on a snapshot the store has just written (it was
    // built by the import's checks), so the next listing does not check
    // its file again.
    static void rememberStored(const QuantDatasetLayout &layout, const QString &scope,
                               const QuantDatasetSnapshot &snapshot);
    // The verified snapshot of a stored document's bytes.
    static QuantDatasetSnapshot restoreBytes(const QByteArray &bytes, const QuantCsvHistoricalDataProvider &provider);

private:
    // The verdict on one stored file, from what is known or by a full check.
    static QuantDatasetVerdicts::Verdict verify(const QuantDatasetLayout &layout,
                                                const QuantCsvHistoricalDataProvider &provider, const QString &scope,
                                                const QString &entry);

    JsonArray items_;
    QStringList ids_;
    JsonValue selectedId_;
};

} // namespace tavrin
