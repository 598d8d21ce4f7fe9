#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tavrin {

// SHA-256 of an in-memory byte sequence through OpenSSL's EVP interface,
// which picks the fastest implementation the processor offers (SHA
// extensions, AVX2, ...): digests of whole cash-book states and journal
// batches are on the hot path.
class QuantSha256 {
public:
    // The 32 bytes of the digest.
    static QByteArray hash(QByteArrayView bytes);
};

} // namespace tavrin
