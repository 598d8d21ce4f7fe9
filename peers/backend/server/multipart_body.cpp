/*
 * Splits a form body held in memory into its parts. The boundary is settled first, from the
 * content type or else from the body's own first line; the body is then walked from delimiter to
 * delimiter, and each stretch between two of them is read as headers plus data. A failure at any
 * point gives nothing for the whole body, so a caller does not see a partial list.
 */
#include "backend/server/multipart_body.h"

namespace tavrin {

namespace {

// An empty result means that no boundary was found, which parse() turns into a refusal.
QByteArray boundaryOf(const QByteArray &contentType, const QByteArray &body)
{
    // Splitting gives at least one element even for an empty content type, so first() is valid
    // here.
    const QList<QByteArray> params = contentType.split(';');
    if (params.first().trimmed().compare("multipart/form-data", Qt::CaseInsensitive) != 0)
        return {};
    for (qsizetype i = 1; i < params.size(); ++i) {
        const QByteArray param = params.at(i).trimmed();
        if (param.startsWith("boundary="))
            return QByteArray(param.mid(9)).replace('"', QByteArray());
    }
    if (!body.startsWith("--"))
        return {};
    // A body that starts "--abc\r\n" has its line end at 5, so mid(2, 3) gives "abc".
    const qsizetype lineEnd = body.indexOf("\r\n");
    return lineEnd < 0 ? QByteArray() : body.mid(2, lineEnd - 2);
}

// The value of a Content-Disposition parameter such as name="file".
QString dispositionParam(const QByteArray &disposition, const QByteArray &param)
{
    for (const QByteArray &piece : disposition.split(';')) {
        const QByteArray trimmed = piece.trimmed();
        if (!trimmed.startsWith(param + '='))
            continue;
        QByteArray value = trimmed.mid(param.size() + 1);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return QString::fromUtf8(value);
    }
    return {};
}

std::optional<MultipartPart> readPart(const QByteArray &raw)
{
    // Only the first blank line ends the headers; later ones belong to the data.
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    MultipartPart part;
    // Splitting at '\n' leaves a '\r' at each line's end, which trimmed() removes below.
    for (const QByteArray &line : raw.left(headerEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
            part.name = dispositionParam(value, "name");
            part.fileName = dispositionParam(value, "filename");
        } else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
            part.contentType = value;
        }
    }
    part.data = raw.mid(headerEnd + 4);
    return part;
}

} // namespace

std::optional<QList<MultipartPart>> MultipartBody::parse(const QByteArray &contentType,
                                                         const QByteArray &body)
{
    const QByteArray boundary = boundaryOf(contentType, body);
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    if (at < 0)
        return std::nullopt;
    QList<MultipartPart> parts;
    // At the top of each turn, at stands on the first byte of a delimiter.
    while (true) {
        at += delimiter.size();
        // mid() past the end gives fewer bytes or none, so a body cut off here fails both tests
        // and is refused.
        if (body.mid(at, 2) == "--")
            return parts; // the closing delimiter
        if (body.mid(at, 2) != "\r\n")
            return std::nullopt;
        at += 2;
        // The line break before a delimiter belongs to the delimiter, so it is searched for with
        // it and kept out of the data. With boundary X, "--X\r\nA: b\r\n\r\nhi\r\n--X--" has its
        // part at 5 and next at 15; the data is "hi", and at moves to 17, the closing "--X--".
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (next < 0)
            return std::nullopt;
        std::optional<MultipartPart> part = readPart(body.mid(at, next - at));
        if (!part)
            return std::nullopt;
        parts.append(std::move(*part));
        at = next + 2;
    }
}

} // namespace tavrin
