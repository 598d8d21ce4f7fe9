/*
 * Looks a key up in the installed translators, then fills the parameters into the text found.
 */
#include "app/utils/format/key_text.h"

#include <QCoreApplication>

namespace tavrin {

QString keyText(const QString &key, std::initializer_list<KeyParameter> parameters)
{
    const QByteArray utf8 = key.toUtf8();
    return fillKeyParameters(QCoreApplication::translate(kKeyTextContext, utf8.constData()), parameters);
}

QString fillKeyParameters(QString text, std::initializer_list<KeyParameter> parameters)
{
    // Each pass searches the text the previous one left, so the order of the parameters can
    // matter.
    for (const auto &[name, value] : parameters)
        text.replace(QLatin1Char('@') + name, value);
    return text;
}

} // namespace tavrin
