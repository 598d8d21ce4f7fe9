/*
 * Keeps run records as a journal of rows and as separate JSON files for the parts of each run.
 * Opening the store replays the journal into memory, where the last row per run id counts, and a
 * commit goes to the journal before memory. The part functions do not touch the index: writeParts
 * returns digests, and readParts and verify expect them under "files" in the row. A caller
 * therefore writes the parts first, puts the digests in the row and then commits it.
 */
#include "app/quant/ziv/ziv_run_store.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/ziv_json.h"
#include "app/utils/errors/exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

const QString kIndexName = u"index.jsonl"_s;

// Every failed check while reading ends in this one text, so a caller learns that the record is
// unusable but not why.
[[noreturn]] void changedRecord()
{
    throw StateError(u"运行记录已改变或无法读取"_s);
}

// One regular file (a link is refused, not followed), at most bound bytes.
QByteArray readRegular(const QString &path, qsizetype bound)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() > bound)
        changedRecord();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        changedRecord();
    // Asks for one byte more than allowed, so a file that grew after the size check is still
    // caught: with a bound of 10, reading 11 bytes means too large.
    QByteArray bytes = file.read(bound + 1);
    if (bytes.size() > bound || file.error() != QFileDevice::NoError)
        changedRecord();
    return bytes;
}

} // namespace

ZivRunStore::ZivRunStore(QString directory) : directory_(std::move(directory))
{
    if (QFileInfo(directory_).isSymLink() || !QDir().mkpath(directory_))
        throw StateError(u"运行记录目录无法使用"_s);
    const QString path = directory_ + u'/' + kIndexName;
    // Declared outside the try so that the rows read before a fault are still there in the
    // handler.
    QList<JsonObject> read;
    try {
        // Thrown inside the try, so a linked index is set aside in the same way as an unreadable
        // one.
        if (QFileInfo(path).isSymLink())
            throw StateError(u"linked index"_s);
        journal_.emplace(QuantFileJournal::open(path, [&read](const JsonObject &payload, const QString &) {
            read.append(payload);
        }));
    } catch (const std::exception &) {
        // The unreadable journal is kept as it is for inspection; the rows
        // read before its fault carry over into a fresh one.
        int n = 1;
        // Takes the first free number, so journals set aside earlier are not replaced.
        while (QFileInfo::exists(path + u".unreadable-"_s + QString::number(n)))
            ++n;
        // If the old journal cannot be moved away, the original error goes on to the caller.
        if (!QFile::rename(path, path + u".unreadable-"_s + QString::number(n)))
            throw;
        ++setAside_;
        journal_.emplace(QuantFileJournal::open(path));
        for (const JsonObject &payload : std::as_const(read)) {
            for (const JsonValue &event : payload.value(u"events").toArray())
                journal_->append({event.toObject()});
        }
    }
    // Runs after both outcomes, since read holds the payloads whether or not the journal had to be
    // replaced.
    for (const JsonObject &payload : std::as_const(read))
        fold(payload);
}

// Rows a, b and then a again leave the order a, b with the second row of a. Events without a
// string id are skipped.
void ZivRunStore::fold(const JsonObject &payload)
{
    for (const JsonValue &event : payload.value(u"events").toArray()) {
        const JsonObject row = event.toObject();
        const JsonValue id = row.value(u"id");
        if (!id.isString())
            continue;
        if (!last_.contains(id.asString()))
            order_.append(id.asString());
        last_.insert(id.asString(), row);
    }
}

void ZivRunStore::commit(const JsonObject &row)
{
    // Memory changes only after the append has returned, so an append that throws leaves the rows
    // as they were.
    fold(journal_->append({row}));
}

QList<JsonObject> ZivRunStore::rows() const
{
    QList<JsonObject> out;
    out.reserve(order_.size());
    // Newest run first, judged by when its id first appeared; a later update does not move it.
    for (auto it = order_.crbegin(); it != order_.crend(); ++it)
        out.append(last_.value(*it));
    return out;
}

std::optional<JsonObject> ZivRunStore::row(const QString &runId) const
{
    const auto found = last_.constFind(runId);
    if (found == last_.cend())
        return std::nullopt;
    return *found;
}

QString ZivRunStore::partPath(const QString &directory, const QString &runId, const QString &part)
{
    // The run id enters the name only as a digest, so its characters cannot alter the path.
    return directory + u'/' + quantSha256(runId.toUtf8()) + u'.' + part + u".json"_s;
}

JsonObject ZivRunStore::writeParts(const QString &directory, const QString &runId, const Parts &parts,
                                   qsizetype bound)
{
    // All sizes are checked before the first write, so one oversized part means none is written.
    // zivRunFailureText knows this error text as a code.
    for (const auto &[part, bytes] : parts) {
        if (bytes.size() > bound)
            throw StateError(u"response_quota"_s);
    }
    JsonObject digests;
    for (const auto &[part, bytes] : parts) {
        // The new bytes replace an existing file only on commit, so a failed write leaves the
        // previous version of that part.
        QSaveFile file(partPath(directory, runId, part));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw StateError(u"运行记录无法写入："_s + file.errorString());
        digests.insert(part, quantSha256(bytes));
    }
    return digests;
}

QList<std::pair<QString, JsonObject>> ZivRunStore::readParts(const QString &directory, const JsonObject &row,
                                                             qsizetype bound)
{
    const JsonValue files = row.value(u"files");
    const JsonValue id = row.value(u"id");
    if (!files.isObject() || !id.isString())
        changedRecord();
    QList<std::pair<QString, JsonObject>> out;
    for (const JsonMember &file : files.asObject()) {
        const QByteArray bytes = readRegular(partPath(directory, id.asString(), file.key), bound);
        // The digest is compared before parsing, so only bytes that match the row reach the JSON
        // reader.
        if (!file.value.isString() || quantSha256(bytes) != file.value.asString())
            changedRecord();
        try {
            out.append({file.key, zivJson(QString::fromUtf8(bytes), bound)});
        } catch (const std::exception &) {
            changedRecord();
        }
    }
    return out;
}

// Makes the checks of readParts except for parsing the JSON, and answers false where that one
// throws. A row whose "files" is an empty object passes.
bool ZivRunStore::verify(const QString &directory, const JsonObject &row, qsizetype bound)
{
    const JsonValue files = row.value(u"files");
    const JsonValue id = row.value(u"id");
    if (!files.isObject() || !id.isString())
        return false;
    try {
        for (const JsonMember &file : files.asObject()) {
            if (!file.value.isString()
                || quantSha256(readRegular(partPath(directory, id.asString(), file.key), bound)) != file.value.asString())
                return false;
        }
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

} // namespace tavrin
