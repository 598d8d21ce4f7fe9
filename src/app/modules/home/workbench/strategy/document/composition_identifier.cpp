/*
 * Matches the whole text against one pattern built on first use: "_a1" passes, "1a" and empty text
 * fail.
 */
#include "app/modules/home/workbench/strategy/document/composition_identifier.h"

#include <QRegularExpression>

namespace tavrin {

bool isCompositionIdentifier(QStringView text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return pattern.match(text).hasMatch();
}

} // namespace tavrin
