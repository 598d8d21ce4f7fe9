/*
 * Writes and cuts length-prefixed frames. The append call only queues bytes; next moves them first
 * into the header and then into the body, so a frame split at any byte carries on from those
 * fields at a later call. Since one chunk may complete several frames, the owner calls next until
 * it returns nothing.
 */
#include "app/quant/ziv/ziv_frame_reader.h"

#include "app/utils/errors/exceptions.h"

#include <algorithm>

namespace tavrin {

QByteArray ZivFrameReader::frame(QByteArrayView body)
{
    const auto n = quint32(body.size());
    QByteArray bytes;
    bytes.reserve(body.size() + 4);
    bytes.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    bytes.append(body);
    return bytes;
}

void ZivFrameReader::append(QByteArrayView chunk)
{
    unread_.append(chunk);
}

std::optional<QByteArray> ZivFrameReader::next()
{
    while (position_ < unread_.size()) {
        if (!expected_) {
            while (header_.size() < 4 && position_ < unread_.size())
                header_.append(unread_.at(position_++));
            if (header_.size() < 4)
                break;
            // Through quint8 first: where char is signed, a byte of 0x80 or more would otherwise
            // widen with its upper bits set and spoil the length.
            const auto byte = [this](int i) { return quint32(quint8(header_.at(i))); };
            const quint32 length = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
            header_.clear();
            if (length == 0 || length > maxBodyBytes)
                throw StateError(QStringLiteral("response frame quota"));
            expected_ = length;
        }
        const qsizetype missing = qsizetype(*expected_) - body_.size();
        // With 10 bytes expected, 7 held and 5 queued, this takes 3; the other 2 stay queued as
        // the start of the next header.
        const qsizetype take = std::min(missing, unread_.size() - position_);
        body_.append(QByteArrayView(unread_).sliced(position_, take));
        position_ += take;
        if (body_.size() == qsizetype(*expected_)) {
            expected_.reset();
            return std::exchange(body_, QByteArray());
        }
    }
    // Everything queued has been taken into the header or the body.
    unread_.clear();
    position_ = 0;
    return std::nullopt;
}

void ZivFrameReader::clear()
{
    unread_.clear();
    position_ = 0;
    header_.clear();
    body_.clear();
    expected_.reset();
}

} // namespace tavrin
