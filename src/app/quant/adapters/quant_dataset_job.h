#pragma once

#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavrin
{

// The input of one store job: the named values of its kind (path, spec,
// id, run_id, range, digest) and, for an import of downloaded data, the
// CSV bytes themselves.
struct QuantDatasetJobInput {
    JsonObject values;
    std::optional<QByteArray> bytes;
};

// The result of one store job; which parts are present depends on the kind.
struct QuantDatasetJobResult {
    // The listing after the job, and the selected id (a text or null);
    // absent for the kinds that do not list the store.
    std::optional<JsonArray> items;
    JsonValue selectedId;
    std::optional<JsonObject> preview;
    std::optional<QuantDatasetSnapshot> frozen;
};

// Performs one job of the dataset store below root on the calling thread:
// "load", "inspect", "import", "select", "export", "delete", "freeze",
// "freeze-input", "read-run" or "verify-run" (the checks of "read-run"
// without the snapshot). schemaJson is the quant host's schema document.
// It keeps nothing in memory between jobs but what "verify-run" proved of
// a frozen run's bytes (by their digest) and takes no lock, so
// jobs may run on several threads at once; readers see a file's old or new
// content because every write goes through its own pending file and a
// rename. Throws QuantDataError, FormatException or FileSystemException.
QuantDatasetJobResult quantDatasetJob(const QString &root, const QString &schemaJson, const QString &kind,
                                      const QuantDatasetJobInput &input);

} // namespace tavrin
