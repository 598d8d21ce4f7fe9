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
class QuantCashStateDigest {
public:
    QString digest(const JsonObject &state);

private:
    struct History {
        JsonArray list;
        std::vector<QByteArray> entries;
        QByteArray text;
    };

    const QByteArray &historyText(History &history, const JsonArray &list);

    std::mutex mutex_;
    std::array<History, 3> histories_;
    QByteArray buffer_;
};

} // namespace tavrin
