#include "app/quant/persistence/quant_sha256.h"

#include "app/utils/errors/exceptions.h"

#include <openssl/evp.h>

namespace tavrin {

QByteArray QuantSha256::hash(QByteArrayView bytes)
{
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int size = 0;
    // EVP_sha256() is a static method table: no fetch, no context to free.
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()), &size,
                   EVP_sha256(), nullptr)
            != 1
        || size != 32)
        throw StateError(QStringLiteral("SHA-256 digest failed"));
    return digest;
}

} // namespace tavrin
