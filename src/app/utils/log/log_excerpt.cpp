/*
 * Shortens outside text for quoting: text within the limit passes whole, longer text is cut and
 * gets its full length appended.
 */
#include "app/utils/log/log_excerpt.h"

namespace tavrin {

namespace {

QString withLength(QString start, qsizetype length)
{
    return start + QStringLiteral("... (%1 characters)").arg(length);
}

} // namespace

QString logExcerpt(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    // If the last kept unit opens a surrogate pair, the cut moves back by one: 300 becomes 299.
    qsizetype cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return withLength(text.left(cut).toString(), text.size());
}

QString logExcerptOfLatin1(QByteArrayView text, qsizetype limit)
{
    if (text.size() <= limit)
        return QString::fromLatin1(text);
    return withLength(QString::fromLatin1(text.first(limit)), text.size());
}

} // namespace tavrin
