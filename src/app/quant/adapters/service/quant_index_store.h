#pragma once

#include "app/quant/adapters/quant_application_index.h"
#include "app/quant/adapters/quant_file_journal.h"

#include <QString>

namespace tavrin {

// The index journal of one account's quant host together with the index
// it folds to. A record reaches the journal only when the index takes it:
// commit applies it to a trial copy of the index first (copies are cheap),
// then appends it as a batch of one event, then adopts the copy. A record
// the index refuses therefore never lands in the journal, where it would
// refuse every later start.
class QuantIndexStore {
public:
    // Opens (or creates) the journal at path and folds its records in
    // order. A corrupt journal, or a record the index refuses, fails with
    // that error.
    static QuantIndexStore open(const QString &path);

    // Trial, append, adopt. The index's or the journal's failure as raised;
    // a failed append poisons the journal, so every later commit fails too.
    void commit(const JsonObject &record);

    const QuantApplicationIndex &index() const noexcept { return index_; }
    const QString &path() const noexcept { return journal_.path(); }

private:
    QuantIndexStore(QuantFileJournal journal, QuantApplicationIndex index);

    QuantFileJournal journal_;
    QuantApplicationIndex index_;
};

} // namespace tavrin
