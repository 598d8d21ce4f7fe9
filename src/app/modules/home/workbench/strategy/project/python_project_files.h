#pragma once

#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

namespace tavrin {

// Moves a Python project between a folder on disk and a draft's file map
// (relative path to text, in order). Both directions validate the map as
// stored files and its manifest before they answer or touch the disk.
class PythonProjectFiles {
public:
    static constexpr int maxEntries = 2000;
    static constexpr int maxFolderSegments = 5;
    static constexpr qsizetype maxFileBytes = 500000;
    static constexpr qsizetype maxTotalBytes = 2000000;

    // Reads the folder on a worker. Hidden entries and "__pycache__" are
    // skipped unlisted, links below the root are refused, files whose paths
    // the project does not allow are skipped; the first broken limit fails
    // with its message and nothing is answered.
    static QCoro::Task<JsonObject> read(QString directory);
    // Creates the folder (its parent must exist) and writes every file on a
    // worker, each flushed to disk before the next. FileSystemException
    // "导出目录已存在，请选择新的目录名" when anything exists at the path.
    static QCoro::Task<void> writeNew(QString directory, JsonObject files);

    // The same work on the calling thread.
    static JsonObject readNow(const QString &directory);
    static void writeNewNow(const QString &directory, const JsonObject &files);
    // restore() of the map, then its manifest parsed; names Windows refuses
    // fail as invalid source files.
    static JsonObject validated(const JsonObject &files);
};

} // namespace tavrin
