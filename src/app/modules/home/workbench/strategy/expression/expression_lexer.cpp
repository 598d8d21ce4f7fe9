/*
 * Splits an expression into tokens with one regular expression and proves that the matches cover
 * the whole text. Each match must begin where the last one ended, and the last must reach the end
 * of the body.
 */
#include "app/modules/home/workbench/strategy/expression/expression_lexer.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>
#include <QString>

namespace tavrin {
namespace {

// The token alternatives, tried in this order at each position. White space
// is that of ECMAScript's \s, and digits are ASCII only.
const QRegularExpression &tokenPattern()
{
    // Order matters: two-character operators stand before single ones, so "<=" is not cut at "<".
    // A lone "=", "&" or "|" matches nothing.
    static const QRegularExpression pattern(QStringLiteral(
        "[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]+"
        "|(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?"
        "|[A-Za-z_][A-Za-z0-9_]*"
        "|&&|\\|\\||==|!=|<=|>="
        "|[()+*/!,<>-]"));
    return pattern;
}

bool isWhiteSpace(QStringView token)
{
    return token.front().isSpace() || token.front() == QChar(0xFEFF);
}

} // namespace

QStringList ExpressionLexer::tokenize(QStringView body)
{
    if (body.size() > kMaxBodyLength)
        throw FormatException(QStringLiteral("函数表达式超过 8192 字符"));
    QStringList tokens;
    qsizetype end = 0;
    QRegularExpressionMatchIterator matches = tokenPattern().globalMatch(body);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The iterator skips over text it cannot match, so a gap betrays a bad character: in "a#b"
        // the second match starts at 2 while end is 1, and position 1 is reported.
        if (match.capturedStart() != end)
            throw FormatException(QStringLiteral("表达式包含不支持的字符，位置 ") + QString::number(end));
        end = match.capturedEnd();
        const QStringView token = match.capturedView();
        if (!isWhiteSpace(token))
            tokens.append(token.toString());
    }
    // A bad character at the very end has no later match to expose it, so it is caught here.
    if (end != body.size() || tokens.isEmpty() || tokens.size() > kMaxTokens)
        throw FormatException(QStringLiteral("表达式为空、过长或有非法字符"));
    return tokens;
}

} // namespace tavrin
