#include "app/modules/home/workbench/strategy/checker/strict_utf8_stream.h"

#include "app/utils/errors/exceptions.h"

#include <QStringDecoder>

namespace tavrin {

namespace {

// The length of the sequence a lead byte opens (0 for a continuation or an
// invalid lead, which the decoder then refuses).
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Where the last sequence of the bytes begins when it is incomplete, or
// the whole length when every sequence is complete.
qsizetype completePrefix(const QByteArray &bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue;
        const int length = sequenceLength(byte);
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

QString StrictUtf8Stream::decode(const QByteArray &chunk)
{
    pending_.append(chunk);
    const qsizetype complete = completePrefix(pending_);
    if (complete == 0)
        return {};
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(pending_).first(complete));
    if (decoder.hasError())
        throw FormatException(QStringLiteral("Invalid UTF-8 in the Python output"));
    pending_.remove(0, complete);
    return text;
}

void StrictUtf8Stream::finish() const
{
    if (!pending_.isEmpty())
        throw FormatException(QStringLiteral("Unfinished UTF-8 sequence at the end of the Python output"));
}

} // namespace tavrin
