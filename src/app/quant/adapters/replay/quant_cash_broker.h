#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

namespace tavrin {

// What a full read of a run's cash journal proved, kept for the next read
// of the same run: the identity of the read, the result without its frame
// and equity curve, the length and digest of every verified line, and per
// cash event its frame (record, event in the record, and the record and
// event of the latest checkpoint at or before it). Never changes.
struct QuantVerifiedCashRead {
    QString identity;
    JsonObject result;
    // The length of the result's canonical text.
    qint64 resultCharacters = 0;
    qint64 verifiedLength = 0;
    bool compact = false;
    QList<qint64> lengths;
    QStringList digests;
    QList<std::array<qint64, 4>> frames;

    qint64 retainedCharacters() const;
};

// The outcome of one read: the cash read result, the verified read to keep
// and whether the result came from the kept one.
struct QuantCashReadReply {
    JsonObject result;
    std::shared_ptr<const QuantVerifiedCashRead> verified;
    bool reused = false;
};

// Asked between journal lines; true ends the read with StateError
// "回放读取已取消".
using QuantReadCancelled = std::function<bool()>;

// The whole work of one cash read of a run directory: the frozen input
// verified through the dataset store ("datasets_path" of the run
// description), the journal read (reusing the cached read when it still
// holds), and the result bound to the run record's "cash_configuration" and
// "history_binding" (FormatException "现金结果与运行索引的冻结配置不一致").
QuantCashReadReply quantCashReplayWork(const QString &runDirectory, const JsonObject &schema,
                                       std::shared_ptr<const QuantVerifiedCashRead> cached,
                                       const JsonObject &runDescription, const QuantReadCancelled &cancelled = {});

// The journal read alone: a byte-for-byte re-check of the cached prefix
// when the configuration and journal still match it, else a full rebuild
// that replays every operation on a new cash book and checks every
// digest, chain link, starting state, outcome and request binding.
QuantCashReadReply quantReadCashJournal(const QString &runDirectory, const JsonObject &schema,
                                        std::shared_ptr<const QuantVerifiedCashRead> cached,
                                        const QuantReadCancelled &cancelled = {});

// quantDigest of {path, config, schema, report and order-event formats}.
QString quantCashReadIdentity(const QString &runDirectory, const JsonObject &config, const JsonObject &schema);

} // namespace tavrin
