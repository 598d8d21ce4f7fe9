#pragma once

#include "app/utils/json/json_value.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One strategy of the dashboard's list: its name, the free version label
// shown under it and whether it was sent to the run monitor.
struct QuantStrategyEntry {
    QString name;
    QString version;
    bool running = false;

    friend bool operator==(const QuantStrategyEntry &, const QuantStrategyEntry &) = default;
};

// The user's ordered strategy list and the storage id of each name. An id
// is fixed for the session once recorded and survives a rename; names are
// compared exactly except where a method says otherwise. Widget-free.
class QuantStrategyList {
public:
    static const QString storageKey;
    static const QString newVersionLabel;

    // The id derived from a name: its lower-case ASCII slug, "_" and the
    // 32-bit FNV-1a hash of its code points in hexadecimal.
    static QString legacyStrategyId(const QString &name);
    // The name in lower case, each run of characters other than a-z and
    // 0-9 one "_", one leading and one trailing "_" stripped.
    static QString slugOf(const QString &name);
    // Why a typed name cannot name a strategy beside the given names
    // (trimmed, 1 to 120 UTF-16 units, unique ignoring case), or nothing.
    static std::optional<QString> nameProblem(const QString &typed, const QStringList &names);
    // What a signed-out terminal shows when nothing is stored.
    static QList<QuantStrategyEntry> sampleList();

    // Reads the stored list: a value that is not a list gives the sample
    // list when signed out, else none; malformed entries are skipped. The
    // stored projects map lends its key to an entry stored without an id.
    void load(const std::optional<JsonValue> &stored, const std::optional<JsonValue> &projects, bool signedIn);
    // The stored form, in list order.
    JsonArray toJson();

    const QList<QuantStrategyEntry> &entries() const noexcept { return entries_; }
    bool isEmpty() const noexcept { return entries_.isEmpty(); }
    qsizetype indexOf(const QString &name) const;
    QStringList names() const;
    QStringList namesExcept(const QString &name) const;
    // The indices of the entries whose name holds the filter, ignoring case.
    QList<qsizetype> matching(const QString &filter) const;

    // The recorded id, or the legacy id made unique with "_2", "_3", ...;
    // the result is recorded.
    QString strategyId(const QString &name);
    std::optional<QString> recordedId(const QString &name) const;

    // "新建策略 n" in the interface's language, for the first n from 1 no
    // entry has.
    QString proposedName() const;
    // The template's title with " · 副本" (the word in the interface's
    // language), then " (k)" from 2 while an entry has it ignoring case.
    QString templateCopyName(const QString &title) const;

    void insertTop(QuantStrategyEntry entry);
    // Moves the id to the new name and replaces the entry in place.
    void rename(const QString &oldName, const QString &newName);
    // Removes every entry of the name; the recorded id stays reserved.
    void remove(const QString &name);
    void setRunning(const QString &name);

private:
    void record(const QString &name, const QString &id);

    QList<QuantStrategyEntry> entries_;
    QHash<QString, QString> ids_;
    QSet<QString> usedIds_;
};

} // namespace tavrin
