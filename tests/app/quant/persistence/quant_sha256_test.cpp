#include "app/quant/persistence/quant_sha256.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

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
            << "length " << n;
    }
}

// The hex text is the portable digest's on every thread at once, long and
// short inputs in turn: each thread's one context must be set up afresh
// for every digest (a context left holding the last input's blocks, or
// shared between threads, gives other digests).
TEST(QuantSha256Test, TheHexDigestIsThePortableDigestsTextOnEveryThread)
{
    std::mt19937_64 rng(11);
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes.append(static_cast<char>(rng()));
    const std::vector<qsizetype> lengths{19999, 0, 1, 55, 56, 64, 708, 4096, 3, 19999, 700};
    std::vector<QByteArray> expected;
    for (const qsizetype n : lengths)
        expected.push_back(QCryptographicHash::hash(QByteArrayView(bytes.constData(), n), QCryptographicHash::Sha256).toHex());
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                const std::size_t k = std::size_t(round + t) % lengths.size();
                const std::array<char, 64> hex = QuantSha256::hexDigest(QByteArrayView(bytes.constData(), lengths[k]));
                if (QByteArray(hex.data(), 64) != expected[k])
                    ++wrong;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The published test vectors of the standard.
TEST(QuantSha256Test, GivesThePublishedDigests)
{
    const struct {
        QByteArray input;
        const char *hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuantSha256::hash(c.input).toHex(), QByteArray(c.hex)) << c.input.left(16).toStdString();
}

} // namespace
} // namespace tavrin
