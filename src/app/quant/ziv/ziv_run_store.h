#pragma once

#include "app/quant/adapters/quant_file_journal.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavrin {

// The engine runs of one quant host folder, under "<host>/engine-runs/":
// the index, a journal ("index.jsonl") with a row per change of a run
// (each row whole: the last row of a run is its state), and each run's
// record, one file per part ("request", "input", "report", "frames",
// "logs"), named "<SHA-256 of the run id>.<part>.json". Every part is one
// JSON object within the engine reader's bound; its digest stands in the
// row that names it ("files"), so a record changed on disk no longer
// matches its row and is never read as a success.
//
// The index is the UI thread's (open, commit, rows). The record functions
// are static and keep no state, so background workers call them.
class ZivRunStore {
public:
    // The parts of a record, in writing order.
    using Parts = QList<std::pair<QString, QByteArray>>;

    // Opens (creating) the folder and its index. A journal that does not
    // verify is set aside whole beside it ("index.jsonl.unreadable-N") and
    // a new one starts with the rows read before its first bad line: no
    // row that was read is lost, and the rest stay in the file set aside.
    explicit ZivRunStore(QString directory);

    const QString &directory() const noexcept { return directory_; }
    // Journals set aside at open (counted as records left unlisted).
    int setAside() const noexcept { return setAside_; }

    // Appends one row (a run's state after a change) to the index.
    void commit(const JsonObject &row);
    // The last row of every run, newest run first.
    QList<JsonObject> rows() const;
    // The last row of one run, or nothing.
    std::optional<JsonObject> row(const QString &runId) const;

    // The file of one part of a run's record.
    static QString partPath(const QString &directory, const QString &runId, const QString &part);
    // Writes the parts (each through a pending file, flushed, renamed over)
    // and gives {part: SHA-256}. A part larger than `bound` fails with
    // StateError "response_quota" before anything is written.
    static JsonObject writeParts(const QString &directory, const QString &runId, const Parts &parts,
                                 qsizetype bound);
    // The parts a row names, each read (no link followed, at most `bound`
    // bytes) and checked against its digest. StateError
    // "运行记录已改变或无法读取" for any mismatch.
    static QList<std::pair<QString, JsonObject>> readParts(const QString &directory, const JsonObject &row,
                                                           qsizetype bound);
    // Whether every part a row names is present and unchanged.
    static bool verify(const QString &directory, const JsonObject &row, qsizetype bound);

private:
    void fold(const JsonObject &payload);

    QString directory_;
    std::optional<QuantFileJournal> journal_;
    // Runs in order of their first row, each with its last row.
    QList<QString> order_;
    QHash<QString, JsonObject> last_;
    int setAside_ = 0;
};

} // namespace tavrin
