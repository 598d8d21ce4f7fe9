#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <random>

namespace tavrin::test {

// The text with one to three bytes changed at random: each one replaced by,
// preceded by a byte drawn from the alphabet, or removed. Reader tests draw
// the alphabet towards the bytes that matter to what they read.
inline QByteArray withChangedBytes(QByteArray text, QByteArrayView alphabet, std::mt19937 &random)
{
    const int changes = 1 + int(random() % 3);
    for (int i = 0; i < changes; ++i) {
        const qsizetype at = qsizetype(random() % std::uint32_t(text.size()));
        const char byte = alphabet[qsizetype(random() % std::uint32_t(alphabet.size()))];
        switch (random() % 3) {
        case 0:
            text[at] = byte;
            break;
        case 1:
            text.insert(at, byte);
            break;
        default:
            text.remove(at, 1);
            break;
        }
    }
    return text;
}

// Of `rounds` changed copies of the frame, how many `takenAlike` says its
// reader took (it checks each against the general reading); stops at the
// first failure, tracing the frame it failed on.
template <typename TakenAlike>
int takenOfChangedFrames(const QByteArray &frame, QByteArrayView alphabet, std::uint32_t seed, int rounds,
                         TakenAlike takenAlike)
{
    std::mt19937 random(seed);
    int taken = 0;
    for (int round = 0; round < rounds; ++round) {
        const QByteArray changed = withChangedBytes(frame, alphabet, random);
        SCOPED_TRACE(changed.toStdString());
        if (takenAlike(changed))
            ++taken;
        if (::testing::Test::HasFailure())
            break;
    }
    return taken;
}

} // namespace tavrin::test
