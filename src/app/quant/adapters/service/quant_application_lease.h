#pragma once

#include "app/utils/lease/exclusive_lock_file.h"

#include <QString>

#include <optional>

namespace tavrin {

// The storage lease of one account's quant host directory: the exclusive
// lock of the operating system on the file ".quant-storage.lock" in it.
// While a lease is held no other lease of that directory is granted, in
// this process (each lease opens its own handle) or in another; the
// operating system drops the lock when the holder ends, also after a
// crash, so a stale lock file is simply locked again. The file is never
// deleted, read or written.
class QuantApplicationLease {
public:
    // ".quant-storage.lock"
    static QString lockFileName();

    // Takes the lease of the directory (created with its missing parents).
    // StateError whose text carries "QUANT_STORAGE_IN_USE" when another
    // holder has it; other failures as the file system raised them.
    static QuantApplicationLease acquire(const QString &hostDirectory);

    QuantApplicationLease(QuantApplicationLease &&) noexcept = default;
    QuantApplicationLease &operator=(QuantApplicationLease &&) noexcept = default;

    // Lets go of the lock (closing the handle); idempotent.
    void release() noexcept;

private:
    explicit QuantApplicationLease(ExclusiveLockFile file);

    std::optional<ExclusiveLockFile> file_;
};

} // namespace tavrin
