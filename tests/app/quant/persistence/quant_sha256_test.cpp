#include "app/quant/persistence/quant_sha256.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <random>

namespace tavrin {
namespace {

// Every length around the block and padding boundaries, and some long
// inputs, agree with Qt's portable SHA-256.
TEST(QuantSha256Test, AgreesWithThePortableDigest)
{
    std::mt19937_64 rng(7);
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(rng()));
    std::vector<qsizetype> lengths;
    for (qsizetype n = 0; n <= 200; ++n)
        lengths.push_back(n);
    for (qsizetype n : {511, 512, 513, 1000, 4096, 65536, 69999})
        lengths.push_back(n);
    for (qsizetype n : lengths) {
        const QByteArrayView input(bytes.constData(), n);
        EXPECT_EQ(QuantSha256::hash(input).toHex(), QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex())
            << "length " << n << (QuantSha256::accelerated() ? " (SHA extensions)" : " (portable)");
    }
}

} // namespace
} // namespace tavrin
