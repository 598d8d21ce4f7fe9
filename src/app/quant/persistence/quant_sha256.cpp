#include "app/quant/persistence/quant_sha256.h"

#include "app/utils/errors/exceptions.h"

#include <openssl/evp.h>

#include <memory>

namespace tavrin {

namespace {

struct DigestFree {
    void operator()(EVP_MD *md) const noexcept { EVP_MD_free(md); }
};

struct ContextFree {
    void operator()(EVP_MD_CTX *context) const noexcept { EVP_MD_CTX_free(context); }
};

// The implementation, fetched from the provider once: given EVP_sha256(),
// every digest would look it up again by name (a locked table search that
// costs as much as hashing a short journal line).
const EVP_MD *sha256()
{
    static const std::unique_ptr<EVP_MD, DigestFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return md ? md.get() : EVP_sha256();
}

// One context a thread, set up again for each digest: a context made and
// freed per digest (as EVP_Digest does) costs about as much as hashing a
// journal line of 700 bytes.
EVP_MD_CTX *threadContext()
{
    thread_local const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    return context.get();
}

void digestInto(QByteArrayView bytes, unsigned char (&out)[32])
{
    EVP_MD_CTX *context = threadContext();
    unsigned int size = 0;
    if (!context || EVP_DigestInit_ex2(context, sha256(), nullptr) != 1
        || EVP_DigestUpdate(context, bytes.data(), std::size_t(bytes.size())) != 1
        || EVP_DigestFinal_ex(context, out, &size) != 1 || size != 32)
        throw StateError(QStringLiteral("SHA-256 digest failed"));
}

} // namespace

QByteArray QuantSha256::hash(QByteArrayView bytes)
{
    unsigned char digest[32];
    digestInto(bytes, digest);
    return QByteArray(reinterpret_cast<const char *>(digest), 32);
}

std::array<char, 64> QuantSha256::hexDigest(QByteArrayView bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    unsigned char digest[32];
    digestInto(bytes, digest);
    std::array<char, 64> text;
    for (std::size_t i = 0; i < 32; ++i) {
        text[2 * i] = hex[digest[i] >> 4];
        text[2 * i + 1] = hex[digest[i] & 15];
    }
    return text;
}

} // namespace tavrin
