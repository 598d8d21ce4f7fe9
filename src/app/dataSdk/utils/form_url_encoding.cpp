#include "app/dataSdk/utils/form_url_encoding.h"

#include "app/utils/json/json_value.h"
#include "app/utils/model/json_text_form.h"

#include <QUrl>

namespace tavrin {

namespace {

QByteArray encodeComponent(const QString &text)
{
    QByteArray encoded = QUrl::toPercentEncoding(text);
    encoded.replace("%20", "+");
    return encoded;
}

} // namespace

QByteArray encodeFormBody(const JsonObject &members)
{
    QByteArray body;
    for (const JsonMember &member : members) {
        if (!body.isEmpty())
            body += '&';
        body += encodeComponent(member.key);
        if (!member.value.isNull())
            body += '=' + encodeComponent(jsonTextForm(member.value));
    }
    return body;
}

} // namespace tavrin
