#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <mutex>
#include <vector>

namespace tavrin {

// The digest of a cash-book state: SHA-256 of its canonical text, exactly
// quantDigest(state). A state's history lists ("orders", "fills",
// "groups") are most of its text and change only on some bars, so the
// canonical texts of the lists and of their entries are kept from one
// digest to the next: a list that shares its storage with the one seen
// last is not written again, and a changed list writes only its entries
// that share no storage with the entry at the same place before. Storage
// shared with a kept copy cannot change (the JSON values copy on write),
// so a kept text always belongs to its value.
//
// One instance serves a book and the books staged from it; it may be used
// from any thread (a lock guards what it keeps).
// A state's canonical text in the pieces it was written in (most of them
// kept texts, shared, not copied): its digest may be taken later, on any
// thread.
struct QuantCashStateText {
    std::vector<QByteArray> pieces;

    // SHA-256 of the pieces' concatenation, as quantSha256 writes it.
    QString digest() const;
    // The digests of texts, in their order, taken on all cores.
    static std::vector<QString> digests(const std::vector<QuantCashStateText> &texts);
};

class QuantCashStateDigest {
public:
    QString digest(const JsonObject &state) { return text(state).digest(); }
    QuantCashStateText text(const JsonObject &state);

private:
    struct History {
        JsonArray list;
        std::vector<QByteArray> entries;
        QByteArray text;
    };

    const QByteArray &historyText(History &history, const JsonArray &list);

    std::mutex mutex_;
    std::array<History, 3> histories_;
};

} // namespace tavrin
