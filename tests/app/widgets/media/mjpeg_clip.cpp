/*
 * Builds an AVI file in memory from JPEG frames, without a video encoder. The frames are drawn and
 * compressed first, because the headers need the size of the largest one. The file is then put
 * together from the inside out: a chunk writes the length of its body, so the body has to be
 * finished before it is wrapped.
 */
#include "app/widgets/media/mjpeg_clip.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QtEndian>

namespace tavrin::test {

namespace {

// RIFF files store their numbers low byte first, whatever the machine's own order.
void u32(QByteArray &out, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), 4);
}

void u16(QByteArray &out, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), 2);
}

// The id must have four characters. The size leaves out the header and the padding byte that keeps
// chunks at even offsets: a body of 5 bytes is written with size 5 and takes 4 + 4 + 5 + 1 = 14
// bytes.
QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray out(id, 4);
    u32(out, static_cast<quint32>(body.size()));
    out += body;
    if (body.size() % 2)
        out += '\0';
    return out;
}

QByteArray list(const char *type, const QByteArray &body) { return chunk("LIST", QByteArray(type, 4) + body); }

QByteArray jpegFrame(QSize size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 40) % 360, 200, 230));
    // A light disc that moves across, so that frames differ in shape too.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    const int side = std::max(4, size.height() / 3);
    // The disc goes from the left edge at index 0 to the right edge at index 7, then starts again.
    // The hue repeats after 9 frames, so a whole picture repeats only after 72.
    painter.drawEllipse(QRect((size.width() - side) * (index % 8) / 7, (size.height() - side) / 2, side, side));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

} // namespace

QByteArray mjpegClip(QSize size, int frames, int framesPerSecond)
{
    QList<QByteArray> jpegs;
    quint32 largest = 0;
    for (int index = 0; index < frames; ++index) {
        jpegs << jpegFrame(size, index);
        largest = std::max<quint32>(largest, static_cast<quint32>(jpegs.last().size()));
    }
    const quint32 width = static_cast<quint32>(size.width());
    const quint32 height = static_cast<quint32>(size.height());

    QByteArray avih;
    // Microseconds per frame, 40000 at 25 frames a second. The rate must not be 0.
    u32(avih, 1000000 / framesPerSecond);
    u32(avih, largest * framesPerSecond);
    u32(avih, 0);
    u32(avih, 0x10); // has an index
    u32(avih, static_cast<quint32>(frames));
    u32(avih, 0);
    u32(avih, 1); // one stream
    u32(avih, largest);
    u32(avih, width);
    u32(avih, height);
    for (int reserved = 0; reserved < 4; ++reserved)
        u32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u32(strh, 0);
    u32(strh, 1);                                       // scale
    u32(strh, static_cast<quint32>(framesPerSecond)); // rate
    u32(strh, 0);
    u32(strh, static_cast<quint32>(frames));
    u32(strh, largest);
    u32(strh, 0xFFFFFFFF);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, static_cast<quint16>(width));
    u16(strh, static_cast<quint16>(height));

    QByteArray strf;
    u32(strf, 40);
    u32(strf, width);
    u32(strf, height);
    u16(strf, 1);
    u16(strf, 24);
    strf += QByteArray("MJPG", 4);
    u32(strf, width * height * 3);
    for (int unused = 0; unused < 4; ++unused)
        u32(strf, 0);

    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi;
    QByteArray index;
    for (const QByteArray &jpeg : std::as_const(jpegs)) {
        index += QByteArray("00dc", 4);
        u32(index, 0x10); // a key frame
        // Taken before the frame is appended. The first frame is at 4; if it has 101 bytes, its
        // chunk takes 110 and the second is at 114.
        u32(index, static_cast<quint32>(4 + movi.size())); // from the "movi" type
        u32(index, static_cast<quint32>(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", index);
    QByteArray file("RIFF", 4);
    // Counts what follows this field, so not the first 8 bytes of the file.
    u32(file, static_cast<quint32>(body.size()));
    return file + body;
}

} // namespace tavrin::test
