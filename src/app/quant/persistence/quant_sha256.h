#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tavrin {

// SHA-256 (FIPS 180-4) of an in-memory byte sequence, block by block over
// the bytes without copying them. Where the processor has the SHA
// extensions (x86), the rounds run on them: digests of whole cash-book
// states and journal batches are on the hot path. Elsewhere the portable
// QCryptographicHash computes the same digest.
class QuantSha256 {
public:
    // The 32 bytes of the digest.
    static QByteArray hash(QByteArrayView bytes);
    // Whether hash() runs on the processor's SHA extensions.
    static bool accelerated();
};

} // namespace tavrin
