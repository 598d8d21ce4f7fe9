#include "app/quant/persistence/quant_sha256.h"

#include "app/utils/errors/exceptions.h"

#include <openssl/evp.h>

#include <memory>

namespace tavrin {

namespace {

struct DigestFree {
    void operator()(EVP_MD *md) const noexcept { EVP_MD_free(md); }
};

// The implementation, fetched from the provider once: given EVP_sha256(),
// every digest would look it up again by name (a locked table search that
// costs as much as hashing a short journal line).
const EVP_MD *sha256()
{
    static const std::unique_ptr<EVP_MD, DigestFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return md ? md.get() : EVP_sha256();
}

} // namespace

QByteArray QuantSha256::hash(QByteArrayView bytes)
{
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()), &size,
                   sha256(), nullptr)
            != 1
        || size != 32)
        throw StateError(QStringLiteral("SHA-256 digest failed"));
    return digest;
}

} // namespace tavrin
