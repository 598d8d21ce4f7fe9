/*
 * Lists the stored datasets of a folder and checks the selection record against them. read walks
 * the sorted entries, clears orphaned pending files, and has verify give a verdict for each
 * dataset file; only then does it read the selection, because the selected id must be among the
 * ids just collected. verify tries the cheapest proof first: the file's identity, then the digest
 * of its bytes, then a full restore. Any failure throws, so no partly filled catalogue gets out.
 */
#include "app/quant/adapters/quant_dataset_catalogue.h"

#include "app/quant/adapters/quant_dataset_files.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/storage/atomic_file_writer.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tavrin
{

namespace
{

// Shared by selectionRecord, which writes it, and read, which demands exactly this text; a change
// here makes existing selection records invalid.
const QString kSelectionFormat = QStringLiteral("tavrin.quant.dataset-selection/1");

bool isDatasetFileName(const QString &name)
{
    // Anchored, so the whole name must match: 64 lower-case hex digits and ".json". Upper-case
    // digits or a further suffix make the file an unknown one.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-f0-9]{64}\\.json")));
    return pattern.match(name).hasMatch();
}

[[noreturn]] void invalidSelection()
{
    throw FormatException(QStringLiteral("数据集选择记录无效或引用丢失"));
}

} // namespace

JsonObject QuantDatasetCatalogue::listingItem(const QuantDatasetSnapshot &snapshot)
{
    // A copy of the dataset record, so the added keys don't reach the snapshot.
    JsonObject item = snapshot.dataset();
    const JsonObject specification = snapshot.specification();
    item.insert(QStringLiteral("duplicate_rows"), snapshot.duplicateRows());
    item.insert(QStringLiteral("source_sha256"), snapshot.sourceSha256());
    item.insert(QStringLiteral("acquired_at"), specification.value(u"acquired_at"));
    item.insert(QStringLiteral("performance_start"), specification.value(u"performance_start"));
    return item;
}

QuantDatasetSnapshot QuantDatasetCatalogue::restoreBytes(const QByteArray &bytes,
                                                         const QuantCsvHistoricalDataProvider &provider)
{
    // Malformed UTF-8 is refused here, not replaced by substitute characters that would change the
    // content.
    const std::optional<QString> text = quantStrictUtf8(bytes);
    if (!text)
        throw QuantDataError(QStringLiteral("DATA_SNAPSHOT"), QStringLiteral("Invalid snapshot encoding or structure"));
    return provider.restore(*text);
}

QString QuantDatasetCatalogue::selectionRecord(const JsonValue &datasetId)
{
    // read accepts exactly these two keys and at most kMaxSelectionBytes, so a key added here must
    // be allowed there as well.
    return quantCanonical(
        JsonObject{{QStringLiteral("format"), kSelectionFormat}, {QStringLiteral("dataset_id"), datasetId}});
}

QuantDatasetVerdicts::Verdict QuantDatasetCatalogue::verify(const QuantDatasetLayout &layout,
                                                             const QuantCsvHistoricalDataProvider &provider,
                                                             const QString &scope, const QString &entry)
{
    // Taken before the bytes are read: if the file is replaced in between, the verdict is
    // remembered under the old identity, which the new file does not match.
    const std::optional<QuantDatasetFiles::Identity> identity = QuantDatasetFiles::identity(entry);
    if (identity) {
        // Needs no name check, since a verdict is remembered for a path only once that path has
        // been found to fit the dataset id.
        if (std::optional<QuantDatasetVerdicts::Verdict> known = QuantDatasetVerdicts::byIdentity(scope, entry, *identity))
            return std::move(*known);
    }
    const QByteArray bytes = QuantDatasetFiles::readBounded(entry, kMaxStoredBytes);
    const QString digest = quantSha256(bytes);
    // Known bytes under a new identity, such as a file that was copied back or touched, are spared
    // the full restore.
    std::optional<QuantDatasetVerdicts::Verdict> verdict = QuantDatasetVerdicts::byDigest(scope, digest);
    if (!verdict) {
        const QuantDatasetSnapshot snapshot = restoreBytes(bytes, provider);
        // The listing item is kept as canonical text, which read decodes again for each listing.
        verdict = QuantDatasetVerdicts::Verdict{snapshot.id(), quantCanonical(listingItem(snapshot))};
    }
    // Checked for a known verdict too: the same bytes under another name
    // are still in the wrong place.
    if (layout.datasetFile(verdict->datasetId) != entry)
        throw FormatException(QStringLiteral("数据集文件名与内容身份不符"));
    // Comes after the name check, so a misplaced file is never remembered and fails again at the
    // next listing. The identity may be empty here.
    QuantDatasetVerdicts::remember(scope, entry, identity, digest, *verdict);
    return std::move(*verdict);
}

void QuantDatasetCatalogue::rememberStored(const QuantDatasetLayout &layout, const QString &scope,
                                           const QuantDatasetSnapshot &snapshot)
{
    // The file must already be in place when this is called, because its identity is read from
    // disk.
    const QString file = layout.datasetFile(snapshot.id());
    QuantDatasetVerdicts::remember(scope, file, QuantDatasetFiles::identity(file), snapshot.storedSha256(),
                                   {snapshot.id(), quantCanonical(listingItem(snapshot))});
}

QuantDatasetCatalogue QuantDatasetCatalogue::read(const QuantDatasetLayout &layout,
                                                  const QuantCsvHistoricalDataProvider &provider, const QString &scope)
{
    QuantDatasetCatalogue catalogue;
    // The limit counts every entry in the folder, pending files included.
    const QStringList entries =
        QuantDatasetFiles::listEntries(layout.snapshots(), kMaxEntries, QStringLiteral("最多支持 1000 份数据文件"));
    for (const QString &entry : entries) {
        // A write cut short by a kill leaves its pending file, which no
        // later write reuses: it goes once its writer is gone. One whose
        // writer still runs may be a write under way.
        if (AtomicFileWriter::isPendingPath(entry)) {
            // The result doesn't matter: a pending file that has to stay is skipped just like a
            // removed one.
            QuantDatasetFiles::removeOrphanedPending(entry);
            continue;
        }
        if (!isDatasetFileName(QFileInfo(entry).fileName()))
            throw FormatException(QStringLiteral("数据目录出现未知文件；保留现场"));
        const QuantDatasetVerdicts::Verdict verdict = verify(layout, provider, scope, entry);
        const JsonValue item = decodeQuantJson(verdict.itemJson);
        catalogue.items_.append(item.asObject());
        catalogue.ids_.append(verdict.datasetId);
    }

    // No selection record is a normal state and leaves selectedId_ at its initial value.
    if (!QuantDatasetFiles::exists(layout.selection()))
        return catalogue;
    const QByteArray bytes = QuantDatasetFiles::readBounded(layout.selection(), kMaxSelectionBytes);
    const std::optional<QString> text = quantStrictUtf8(bytes);
    if (!text)
        invalidSelection();
    const JsonValue decoded = decodeQuantJson(*text);
    if (!decoded.isObject())
        invalidSelection();
    const JsonObject &record = decoded.asObject();
    const JsonValue *selected = record.find(u"dataset_id");
    // Two members, the right format and a dataset_id together rule out any additional key.
    if (record.size() != 2 || record.value(u"format") != JsonValue(kSelectionFormat) || selected == nullptr)
        invalidSelection();
    // Null stands for no selection. An id whose dataset file is gone fails the listing rather than
    // being dropped silently.
    if (!selected->isNull() && !(selected->isString() && catalogue.contains(selected->asString())))
        invalidSelection();
    catalogue.selectedId_ = *selected;
    return catalogue;
}

} // namespace tavrin
