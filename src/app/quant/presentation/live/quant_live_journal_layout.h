#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace tavrin {

// Where the parts of a journal lie in bytes written exactly as the journal
// writes itself (compact, keys in their order, this scope's wallet and
// coin). Only the structure between the records is looked at: a record's
// bytes are whatever lies between its balanced brackets, so bytes found
// here are a journal only once each part is read strictly.
struct QuantLiveJournalLayout {
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
        QByteArrayView in(QByteArrayView bytes) const { return bytes.sliced(begin, end - begin); }
    };
    std::vector<Span> owned;  // each member, "key":{...}
    std::vector<Span> events; // each element, {...}
    std::optional<Span> pending; // its object, absent for null

    // Nothing when the bytes have another structure (white space, another
    // key order, another scope, anything after the end).
    static std::optional<QuantLiveJournalLayout> find(QByteArrayView bytes, const QString &wallet, qint64 coin);
};

} // namespace tavrin
