#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

namespace tavrin {

// SHA-256 of an in-memory byte sequence through OpenSSL's EVP interface,
// which picks the fastest implementation the processor offers (SHA
// extensions, AVX2, ...): digests of whole cash-book states and journal
// batches are on the hot path.
class QuantSha256 {
public:
    // The 32 bytes of the digest.
    static QByteArray hash(QByteArrayView bytes);
    // The digest as 64 lowercase hex digits, without a heap allocation: a
    // journal line is hashed twice (written and read) by the million.
    static std::array<char, 64> hexDigest(QByteArrayView bytes);
};

} // namespace tavrin
