#include "app/utils/log/log_excerpt.h"

namespace tavrin {

QString logExcerpt(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    qsizetype cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QStringLiteral("... (%1 characters)").arg(text.size());
}

} // namespace tavrin
