/*
 * Carries out one dataset store job from start to end on the calling thread. A DatasetJob is built
 * for each call: it turns the schema text into a provider, makes sure of the folders and
 * dispatches on the kind. The frozen-run kinds and "freeze-input" go straight to one stored
 * document, while the other kinds work with a catalogue of the store. Documents come back from
 * disk through restoreBytes with the provider, and a mismatch of identity or digest ends the job
 * with an exception. Jobs that change the set of datasets list the store again; "select", "export"
 * and "freeze" answer from the catalogue they began with.
 */
#include "app/quant/adapters/quant_dataset_job.h"

#include "app/quant/adapters/quant_dataset_catalogue.h"
#include "app/quant/adapters/quant_dataset_files.h"
#include "app/quant/adapters/quant_dataset_layout.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_csv_historical_data_provider.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_dataset_identity.h"
#include "app/quant/market/quant_strict_utf8.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>
#include <set>

namespace tavrin
{

namespace
{

// Measured on the UTF-8 form, not on the QString length: 600,000 characters of two bytes each make
// 1,200,000 bytes and are over the bound of 1,048,576.
constexpr qint64 kMaxSpecificationBytes = 1024 * 1024;

const QString kFrozenMissing = QStringLiteral("冻结数据目录缺失");

// One job: the store's layout and a provider over the host's schema.
class DatasetJob
{
public:
    // The provider is built in the initializer list, so a schema that does not parse throws before
    // a folder is created. scope_ hashes the schema text as given: two texts that differ only in
    // spacing count as different scopes.
    DatasetJob(const QString &root, const QString &schemaJson, bool readOnly)
        : layout_(root)
        , provider_(providerFor(schemaJson))
        , scope_(quantSha256(schemaJson.toUtf8()))
    {
        // Only frozen runs are read without a listing; a missing store then
        // means the run was never frozen here, and nothing is created.
        QuantDatasetFiles::ensureDirectory(layout_.root(), readOnly, kFrozenMissing);
        QuantDatasetFiles::ensureDirectory(layout_.snapshots(), readOnly, kFrozenMissing);
    }

    QuantDatasetJobResult run(const QString &kind, const QuantDatasetJobInput &input);

private:
    // Static because it runs while the members are still being initialized.
    static QuantCsvHistoricalDataProvider providerFor(const QString &schemaJson)
    {
        const JsonValue document = decodeQuantJson(schemaJson);
        // Valid JSON that is no object, such as [], must stop here, before asObject is called on
        // it.
        if (!document.isObject())
            throw FormatException(QStringLiteral("Invalid or duplicate JSON"));
        return QuantCsvHistoricalDataProvider(
            QuantSchemaValidator(QuantCsvHistoricalDataProvider::historicalSchema(document.asObject())));
    }

    // Reads the store afresh. The overload below only repackages a catalogue already in hand,
    // which is enough when the job has left the set of datasets as it was.
    QuantDatasetJobResult listed() const { return listed(QuantDatasetCatalogue::read(layout_, provider_, scope_)); }
    static QuantDatasetJobResult listed(const QuantDatasetCatalogue &catalogue)
    {
        QuantDatasetJobResult result;
        result.items = catalogue.items();
        result.selectedId = catalogue.selectedId();
        return result;
    }

    // The id only picks the file. restoreBytes is not told it, so freezeInput and freeze compare
    // snapshot.id() with it afterwards.
    QuantDatasetSnapshot readStored(const QString &id) const
    {
        return QuantDatasetCatalogue::restoreBytes(
            QuantDatasetFiles::readBounded(layout_.datasetFile(id), QuantDatasetCatalogue::kMaxStoredBytes), provider_);
    }

    QuantDatasetJobResult freezeInput(const JsonObject &values) const;
    QuantDatasetJobResult readRun(const JsonObject &values) const;
    QuantDatasetJobResult verifyRun(const JsonObject &values) const;
    // The frozen run's bytes, checked against their recorded digest.
    QByteArray frozenBytes(const JsonObject &values) const;
    // The snapshot those bytes restore to, checked against the run's
    // dataset identity and digest.
    QuantDatasetSnapshot restoredFrozen(const QByteArray &bytes, const JsonObject &values) const;
    QuantDatasetJobResult importData(const QuantDatasetJobInput &input, const QuantDatasetCatalogue &catalogue) const;
    QuantDatasetJobResult select(const JsonValue &id, const QuantDatasetCatalogue &catalogue) const;
    QuantDatasetJobResult exportFile(const JsonObject &values, const QuantDatasetCatalogue &catalogue) const;
    QuantDatasetJobResult remove(const JsonValue &id, const QuantDatasetCatalogue &catalogue) const;
    QuantDatasetJobResult freeze(const JsonObject &values, const QuantDatasetCatalogue &catalogue) const;

    QuantDatasetLayout layout_;
    QuantCsvHistoricalDataProvider provider_;
    QString scope_; // the schema's digest: whose verdicts count
};

// Checked for its form before datasetFile makes a file name out of it.
QString datasetIdOf(const JsonValue &value)
{
    const QString id = value.toString();
    if (!QuantDatasetIdentity::isDatasetId(id))
        throw FormatException(QStringLiteral("Invalid dataset identity"));
    return id;
}

// The pattern covers the whole text: "run:12:3" passes, "run:12" and "run:12:3x" do not. It is
// static so that it is built once.
QString runIdOf(const JsonValue &value)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("run:[0-9]+:[0-9]+")));
    const QString id = value.toString();
    if (!value.isString() || !pattern.match(id).hasMatch())
        throw FormatException(QStringLiteral("Invalid run identity"));
    return id;
}

// The type is tested first because asString follows; a null or a number is simply not listed.
bool isListed(const JsonValue &id, const QuantDatasetCatalogue &catalogue)
{
    return id.isString() && catalogue.contains(id.asString());
}

QuantDatasetJobResult DatasetJob::run(const QString &kind, const QuantDatasetJobInput &input)
{
    const JsonObject &values = input.values;
    // The first three kinds name their document themselves, so they return before the catalogue is
    // read and their results carry no items.
    if (kind == u"freeze-input")
        return freezeInput(values);
    if (kind == u"read-run")
        return readRun(values);
    if (kind == u"verify-run")
        return verifyRun(values);
    if (kind == u"inspect") {
        const QByteArray bytes = QuantDatasetFiles::readBounded(values.value(u"path").toString(),
                                                                QuantCsvHistoricalDataProvider::kMaxCsvBytes);
        // The preview comes before the listing, so a file above the CSV bound fails the job before
        // the datasets are read. Nothing of the CSV is stored.
        const JsonObject preview = provider_.inspectCsv(bytes);
        QuantDatasetJobResult result = listed();
        result.preview = preview;
        return result;
    }

    const QuantDatasetCatalogue catalogue = QuantDatasetCatalogue::read(layout_, provider_, scope_);
    if (kind == u"load")
        return listed(catalogue);
    if (kind == u"import")
        return importData(input, catalogue);
    if (kind == u"select")
        return select(values.value(u"id"), catalogue);
    if (kind == u"export")
        return exportFile(values, catalogue);
    if (kind == u"delete")
        return remove(values.value(u"id"), catalogue);
    if (kind == u"freeze")
        return freeze(values, catalogue);
    throw FormatException(QStringLiteral("未知数据集操作"));
}

// Cuts a range out of a stored dataset and writes nothing; the outcome exists only in
// result.frozen. The range goes to selectRange as it stands, whereas freeze skips that call for a
// null one.
QuantDatasetJobResult DatasetJob::freezeInput(const JsonObject &values) const
{
    const QString id = datasetIdOf(values.value(u"id"));
    const QuantDatasetSnapshot snapshot = readStored(id);
    if (snapshot.id() != id)
        throw FormatException(QStringLiteral("行情数据身份不一致"));
    QuantDatasetJobResult result;
    result.frozen = provider_.selectRange(snapshot, values.value(u"range"));
    return result;
}

QByteArray DatasetJob::frozenBytes(const JsonObject &values) const
{
    const QString runId = runIdOf(values.value(u"run_id"));
    // The constructor looks only at the root and "snapshots". "runs" is created by freeze, so its
    // absence means that no run was frozen here.
    QuantDatasetFiles::ensureDirectory(layout_.runs(), true, kFrozenMissing);
    QByteArray bytes = QuantDatasetFiles::readBounded(layout_.runFile(runId), QuantDatasetCatalogue::kMaxStoredBytes);
    // Hashes the raw bytes before they are parsed, so a single changed byte, even a space between
    // two JSON values, fails here.
    if (quantSha256(bytes) != values.value(u"digest").toString())
        throw FormatException(QStringLiteral("Frozen run snapshot bytes changed"));
    return bytes;
}

QuantDatasetSnapshot DatasetJob::restoredFrozen(const QByteArray &bytes, const JsonObject &values) const
{
    QuantDatasetSnapshot snapshot = QuantDatasetCatalogue::restoreBytes(bytes, provider_);
    // frozenBytes has already matched the digest against the raw bytes. This time it is the digest
    // the restored snapshot reports for itself, together with its id, so both views of the
    // document have to agree with the caller's record.
    if (snapshot.id() != values.value(u"id").toString() || snapshot.storedSha256() != values.value(u"digest").toString())
        throw FormatException(QStringLiteral("Frozen run dataset identity/digest mismatch"));
    return snapshot;
}

QuantDatasetJobResult DatasetJob::readRun(const JsonObject &values) const
{
    QuantDatasetJobResult result;
    result.frozen = restoredFrozen(frozenBytes(values), values);
    return result;
}

QuantDatasetJobResult DatasetJob::verifyRun(const JsonObject &values) const
{
    // A restore is a function of the bytes and the schema alone: bytes of
    // this digest that passed it once for this dataset under this schema
    // pass it again, and are only hashed (which proves them the same).
    static std::mutex mutex;
    // Shared by all jobs of the process and guarded by the mutex. The scope is part of the key, so
    // a pass under one schema text says nothing about another.
    static std::set<QString> passed;
    const QByteArray bytes = frozenBytes(values);
    const QString key = scope_ + u' ' + values.value(u"digest").toString() + u' ' + values.value(u"id").toString();
    {
        // The inner block gives the lock up before the restore, so a long check holds up no other
        // thread, and before the second lock_guard, which would deadlock on a std::mutex still
        // held. Two threads may then both restore the same bytes; the second insert changes
        // nothing.
        const std::lock_guard<std::mutex> lock(mutex);
        if (passed.contains(key))
            return {};
    }
    // Called only for its checks. If it throws, the key is not recorded and the next call does the
    // full restore again.
    restoredFrozen(bytes, values);
    const std::lock_guard<std::mutex> lock(mutex);
    passed.insert(key);
    return {};
}

// The CSV comes from the file when "path" is present, even if bytes were given too, and otherwise
// from input.bytes; with neither, importCsv gets an empty array.
QuantDatasetJobResult DatasetJob::importData(const QuantDatasetJobInput &input,
                                             const QuantDatasetCatalogue &catalogue) const
{
    const QString specText = input.values.value(u"spec").toString();
    // Tested before decodeQuantJson, so an oversized text is never parsed. Exactly 1 MiB still
    // passes.
    if (specText.toUtf8().size() > kMaxSpecificationBytes)
        throw QuantDataError(QStringLiteral("DATA_LIMIT"), QStringLiteral("规格 JSON 超过 1 MiB"));
    {
        // The source and the snapshot (each the size of the file or more)
        // are gone before the listing reads the store again.
        const QByteArray bytes = input.values.contains(u"path")
                                     ? QuantDatasetFiles::readBounded(input.values.value(u"path").toString(),
                                                                      QuantCsvHistoricalDataProvider::kMaxCsvBytes)
                                     : input.bytes.value_or(QByteArray());
        const QuantDatasetSnapshot snapshot = provider_.importCsv(bytes, decodeQuantJson(specText));
        // Importing a dataset that is already listed writes nothing and succeeds, even when the
        // store is full; the count limit applies only to a new id.
        if (!catalogue.contains(snapshot.id())) {
            if (catalogue.size() >= QuantDatasetCatalogue::kMaxDatasets)
                throw QuantDataError(QStringLiteral("DATA_LIMIT"), QStringLiteral("最多支持 1000 份数据集"));
            // The file goes first: if the write throws, rememberStored is not reached and nothing
            // is noted about a dataset that was not saved.
            QuantDatasetFiles::atomicWrite(layout_.datasetFile(snapshot.id()), snapshot.storedUtf8());
            QuantDatasetCatalogue::rememberStored(layout_, scope_, snapshot);
        }
    }
    // The catalogue passed in was read before the write and lacks a new dataset, so the store is
    // listed again.
    return listed();
}

QuantDatasetJobResult DatasetJob::select(const JsonValue &id, const QuantDatasetCatalogue &catalogue) const
{
    // Null is a valid choice and clears the selection; any other value has to be in the catalogue.
    if (!id.isNull() && !isListed(id, catalogue))
        throw FormatException(QStringLiteral("不能选择不存在或未核验的数据集"));
    QuantDatasetFiles::atomicWrite(layout_.selection(), QuantDatasetCatalogue::selectionRecord(id));
    QuantDatasetJobResult result = listed(catalogue);
    // The catalogue still carries the selection from before the write, so the new one is set over
    // it.
    result.selectedId = id;
    return result;
}

// Gives back the CSV the dataset was imported from, taken from the snapshot's source_base64, not
// the stored JSON document.
QuantDatasetJobResult DatasetJob::exportFile(const JsonObject &values, const QuantDatasetCatalogue &catalogue) const
{
    const QString id = datasetIdOf(values.value(u"id"));
    const QuantDatasetSnapshot snapshot = readStored(id);
    // Without the abort option Qt skips invalid characters and would export damaged data as if it
    // were whole; with it, the result tests false.
    const auto source = QByteArray::fromBase64Encoding(snapshot.toJson().value(u"source_base64").toString().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!source)
        throw QuantDataError(QStringLiteral("DATA_SNAPSHOT"), QStringLiteral("Invalid snapshot encoding or structure"));

    // Links resolved on both sides, so that no path into the store, however
    // spelt, lets an export replace one of its files.
    const QString target = values.value(u"path").toString();
    const QString root = QuantDatasetFiles::resolvedDirectory(layout_.root());
    // The parent is resolved rather than the target, because the target file may not exist yet.
    const QString parent = QuantDatasetFiles::resolvedDirectory(QFileInfo(target).absolutePath());
    // The added slash limits the prefix test to real subfolders: with the root /data/store, the
    // parent /data/store/runs is refused and /data/store2 is allowed.
    if (parent == root || parent.startsWith(root + QLatin1Char('/')))
        throw FormatException(QStringLiteral("请导出到数据目录以外的位置"));

    // The import accepted the bytes only as UTF-8, so the text is exact.
    QuantDatasetFiles::atomicWrite(target, quantStrictUtf8(*source).value_or(QString()));
    return listed(catalogue);
}

QuantDatasetJobResult DatasetJob::remove(const JsonValue &id, const QuantDatasetCatalogue &catalogue) const
{
    if (!isListed(id, catalogue))
        throw FormatException(QStringLiteral("数据集不存在"));
    // The selection is cleared before the file goes. If the job ends between the two steps, the
    // dataset is still there and merely unselected; the other order would leave a selection naming
    // a missing dataset.
    if (catalogue.selectedId() == id)
        QuantDatasetFiles::atomicWrite(layout_.selection(), QuantDatasetCatalogue::selectionRecord(JsonValue()));
    QuantDatasetFiles::remove(layout_.datasetFile(id.asString()));
    return listed();
}

QuantDatasetJobResult DatasetJob::freeze(const JsonObject &values, const QuantDatasetCatalogue &catalogue) const
{
    const QString runId = runIdOf(values.value(u"run_id"));
    QuantDatasetFiles::ensureDirectory(layout_.runs());
    const QString id = datasetIdOf(values.value(u"id"));
    QuantDatasetSnapshot snapshot = readStored(id);
    const QString runFile = layout_.runFile(runId);
    // A frozen run is refused, not overwritten. The id is compared here because selectRange may
    // replace the snapshot below.
    if (snapshot.id() != id || QuantDatasetFiles::exists(runFile))
        throw FormatException(QStringLiteral("Run dataset identity differs or already frozen"));
    const JsonValue range = values.value(u"range");
    // A null range freezes the whole dataset.
    if (!range.isNull())
        snapshot = provider_.selectRange(snapshot, range);
    QuantDatasetFiles::atomicWrite(runFile, snapshot.storedUtf8());

    // Restores what is now on disk and compares it with the snapshot just written, after any range
    // cut, so the caller receives the document later reads will find.
    QuantDatasetSnapshot readBack = QuantDatasetCatalogue::restoreBytes(
        QuantDatasetFiles::readBounded(runFile, QuantDatasetCatalogue::kMaxStoredBytes), provider_);
    if (readBack.id() != snapshot.id() || readBack.storedSha256() != snapshot.storedSha256())
        throw FormatException(QStringLiteral("Frozen run dataset identity/digest mismatch"));
    QuantDatasetJobResult result = listed(catalogue);
    result.frozen = std::move(readBack);
    return result;
}

} // namespace

QuantDatasetJobResult quantDatasetJob(const QString &root, const QString &schemaJson, const QString &kind,
                                      const QuantDatasetJobInput &input)
{
    // Only the two kinds that read a frozen run demand existing folders; for the others the
    // constructor creates what is missing.
    DatasetJob job(root, schemaJson, kind == u"read-run" || kind == u"verify-run");
    return job.run(kind, input);
}

} // namespace tavrin
