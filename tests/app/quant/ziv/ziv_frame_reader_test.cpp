/*
 * Checks a reader that turns a byte stream, cut at arbitrary places, back into bodies that each
 * follow a four-byte big-endian length. Chunks go in through append, and next is then called until
 * it yields nothing, so one reader has to keep the unfinished tail between calls. The helpers
 * build frames and drain the reader. The tests vary where the cuts fall, how many frames share a
 * chunk and which lengths make next throw.
 */
#include "app/quant/ziv/ziv_frame_reader.h"

#include "app/utils/errors/exceptions.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace tavrin {
namespace {

// A header announcing any length, with no body behind it.
QByteArray header(quint32 n)
{
    const quint32 bigEndian = qToBigEndian(n);
    // This constructor copies the four bytes, so the result outlives the local integer it reads
    // from.
    return QByteArray(reinterpret_cast<const char *>(&bigEndian), 4);
}

QByteArray frame(const QByteArray &body)
{
    return ZivFrameReader::frame(body);
}

// Feeds the chunks in turn and gathers every body handed out.
std::vector<QByteArray> feed(ZivFrameReader &reader, const std::vector<QByteArray> &chunks)
{
    std::vector<QByteArray> bodies;
    for (const QByteArray &chunk : chunks) {
        reader.append(chunk);
        while (const std::optional<QByteArray> body = reader.next())
            bodies.push_back(*body);
    }
    return bodies;
}

// The return value carries the error text, so bodies handed out before the throw go to the caller
// through `before`. An exception other than StateError is not caught here and fails the test.
std::string quotaFailure(ZivFrameReader &reader, const QByteArray &chunk, std::vector<QByteArray> &before)
{
    reader.append(chunk);
    try {
        while (const std::optional<QByteArray> body = reader.next())
            before.push_back(*body);
    } catch (const StateError &error) {
        return error.message().toStdString();
    }
    return "no failure";
}

TEST(ZivFrameReaderTest, FramesCarryTheirLengthBigEndian)
{
    // The explicit size is needed because the literal starts with zero bytes; without it the array
    // would end at the first one and be empty.
    EXPECT_EQ(ZivFrameReader::frame("ab"), QByteArray("\0\0\0\2ab", 6));
    EXPECT_EQ(ZivFrameReader::frame(QByteArray(0x010203, 'x')).left(4), QByteArray("\0\1\2\3", 4));
}

TEST(ZivFrameReaderTest, ReassemblesTwoFramesSplitAtEveryByte)
{
    // The first body is longer than 255 bytes, so its header has two
    // non-zero bytes to be split between.
    const QByteArray first(300, 'a');
    const QByteArray second = QByteArrayLiteral("{\"id\":\"desk.2\"}");
    const QByteArray stream = frame(first) + frame(second);
    // The first and last cuts leave one chunk empty, so appending nothing must do no harm. The
    // length 300 is 00 00 01 2C, which a cut at 3 splits between 01 and 2C.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        ZivFrameReader reader;
        const auto bodies = feed(reader, {stream.left(cut), stream.mid(cut)});
        ASSERT_EQ(bodies.size(), 2u) << "cut at " << cut;
        EXPECT_EQ(bodies[0], first) << "cut at " << cut;
        EXPECT_EQ(bodies[1], second) << "cut at " << cut;
    }

    ZivFrameReader byteByByte;
    std::vector<QByteArray> single;
    for (const char byte : stream)
        single.push_back(QByteArray(1, byte));
    EXPECT_EQ(feed(byteByByte, single), (std::vector<QByteArray>{first, second}));
}

TEST(ZivFrameReaderTest, DeliversEveryFrameOfOneChunkAndWaitsForAPartialOne)
{
    ZivFrameReader reader;
    const QByteArray third = frame(QByteArrayLiteral("three"));
    // Six bytes are the whole header and "th": the length 5 is known, but three bytes of the body
    // are still to come.
    auto bodies = feed(reader, {frame("1") + frame("22") + third.left(6)});
    EXPECT_EQ(bodies, (std::vector<QByteArray>{"1", "22"}));
    bodies = feed(reader, {third.mid(6)});
    EXPECT_EQ(bodies, (std::vector<QByteArray>{"three"}));
}

TEST(ZivFrameReaderTest, ReadsTheLargestBodyAndRefusesLengthsOutsideTheQuota)
{
    ZivFrameReader largest;
    const QByteArray body(ZivFrameReader::maxBodyBytes, 'x');
    const auto bodies = feed(largest, {header(ZivFrameReader::maxBodyBytes), body.left(1000), body.mid(1000)});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].size(), qsizetype(ZivFrameReader::maxBodyBytes));

    // Zero is refused as well, so an empty body is not a valid frame. The last value would turn
    // into -1 if the length were held in a signed 32-bit integer.
    for (const quint32 length : {0u, ZivFrameReader::maxBodyBytes + 1, 0xffffffffu}) {
        ZivFrameReader reader;
        std::vector<QByteArray> before;
        // A good frame ahead of the bad header in the same chunk is still
        // handed out first.
        EXPECT_EQ(quotaFailure(reader, frame("ok") + header(length), before), "response frame quota") << length;
        EXPECT_EQ(before, (std::vector<QByteArray>{"ok"})) << length;
    }
}

TEST(ZivFrameReaderTest, ClearDropsAHalfReadFrame)
{
    ZivFrameReader reader;
    // Seven bytes are the header and "aba", six short of the nine announced. Without clear, the
    // next frame's header and "fr" would complete this body.
    feed(reader, {frame("abandoned").left(7)});
    reader.clear();
    EXPECT_EQ(feed(reader, {frame("fresh")}), (std::vector<QByteArray>{"fresh"}));
}

} // namespace
} // namespace tavrin
