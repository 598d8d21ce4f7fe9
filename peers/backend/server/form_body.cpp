/*
 * Splits the raw body first and decodes each part afterwards, so an escaped separator stays inside
 * its value: "a=1%262" gives "1&2" for a.
 */
#include "backend/server/form_body.h"

namespace tavrin {

namespace {

QString decode(QByteArray part)
{
    // Must come before the percent decoding, which would otherwise turn "%2B" into a plus and then
    // lose it to a space.
    part.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
}

} // namespace

FormBody FormBody::parse(const QByteArray &body)
{
    FormBody form;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0)
            form.fields_.append({decode(pair), QString()});
        else
            form.fields_.append({decode(pair.left(equals)), decode(pair.mid(equals + 1))});
    }
    return form;
}

std::optional<QString> FormBody::value(const QString &name) const
{
    for (const auto &[key, value] : fields_) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace tavrin
