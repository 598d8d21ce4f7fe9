/*
 * Translates request options into Qt's network types and answer bodies into JSON values. Both
 * directions turn on the content type: buildWireRequest() settles it first, encodes the body to
 * suit, and copies the headers over last, while decodeAnswerBody() uses it to choose between
 * parsing and plain text.
 */
#include "app/dataSdk/utils/http_wire_format.h"

#include "app/dataSdk/utils/form_url_encoding.h"

#include <QHttpMultiPart>

namespace tavrin {

namespace {

bool isFormType(const QByteArray &contentType)
{
    // Parameters are cut off first, so "application/x-www-form-urlencoded; charset=utf-8" matches
    // too. An empty type gives one empty piece, so first() has something to return.
    return contentType.split(';').first().trimmed().compare("application/x-www-form-urlencoded",
                                                            Qt::CaseInsensitive)
        == 0;
}

bool isJsonType(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    // The suffix test takes in types such as "application/problem+json".
    return type == "application/json" || type.endsWith("+json");
}

QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Backslashes must be escaped before quotes, or the backslash added for a quote would itself
    // be doubled. Line breaks are removed because they would end the header line inside the part.
    bytes.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "").replace('\n', "");
    return '"' + bytes + '"';
}

std::unique_ptr<QHttpMultiPart> buildMultipart(const HttpMultipartForm &form)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : form.fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(name));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    for (const HttpMultipartFile &file : form.files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition",
                          "form-data; name=" + quoted(file.field) + "; filename=" + quoted(file.fileName));
        part.setRawHeader("Content-Type", file.contentType);
        part.setBody(file.bytes);
        multipart->append(part);
    }
    return multipart;
}

} // namespace

WireRequest buildWireRequest(const HttpRequestOptions &options)
{
    WireRequest wire;
    wire.request.setUrl(options.url());
    // Qt 6 allows HTTP/2 unless told otherwise; this keeps the request on HTTP/1.1.
    wire.request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Works on a copy, so the caller's options stay as they were. A Content-Type among the headers
    // wins over options.contentType.
    HttpHeaders headers = options.headers;
    if (!headers.contains("Content-Type") && options.contentType)
        headers.set("Content-Type", *options.contentType);
    const QByteArray contentType = headers.value("Content-Type").value_or(QByteArray());

    if (const auto *object = std::get_if<JsonObject>(&options.body)) {
        // A JSON object is written as compact JSON for every type but the form type, even when no
        // content type is set.
        wire.bytes = isFormType(contentType) ? encodeFormBody(*object) : Json::compact(*object);
        wire.hasBody = true;
    } else if (const auto *bytes = std::get_if<QByteArray>(&options.body)) {
        wire.bytes = *bytes;
        // Kept apart from the bytes, so that an empty byte array still counts as a body, while a
        // request without one leaves this false.
        wire.hasBody = true;
    } else if (const auto *form = std::get_if<HttpMultipartForm>(&options.body)) {
        wire.multipart = buildMultipart(*form);
        wire.hasBody = true;
        // The boundary exists only once the multipart has been built. This replaces any
        // Content-Type chosen above, as the server can't split the parts without the matching
        // boundary.
        headers.set("Content-Type", "multipart/form-data; boundary=" + wire.multipart->boundary());
    }
    // Must come after the body branches, or the multipart header would be missed. setRawHeader()
    // replaces an earlier value, so of a repeated name the last one is sent.
    for (const auto &[name, value] : headers.entries())
        wire.request.setRawHeader(name, value);
    return wire;
}

JsonValue decodeAnswerBody(const QByteArray &contentType, const QByteArray &body)
{
    if (!isJsonType(contentType))
        return QString::fromUtf8(body);
    // A body of nothing but whitespace gives null too, and never reaches the parser.
    if (body.trimmed().isEmpty())
        return JsonValue();
    return Json::parse(QByteArrayView(body));
}

} // namespace tavrin
