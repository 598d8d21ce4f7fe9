#pragma once

#include <QStringList>
#include <QStringView>

namespace tavrin {

// Cuts the body of a user function into tokens: numbers, identifiers, the
// operators && || == != <= >= and the characters ( ) + * / ! , < > -.
// White space separates tokens and is dropped.
class ExpressionLexer {
public:
    static constexpr qsizetype kMaxBodyLength = 8192;
    static constexpr qsizetype kMaxTokens = 2048;

    // The tokens in order. FormatException "函数表达式超过 8192 字符" for a
    // longer body; "表达式包含不支持的字符，位置 " + the position of the first
    // character that no token covers; "表达式为空、过长或有非法字符" when the
    // tokens stop before the end, there is none, or there are over 2048.
    static QStringList tokenize(QStringView body);
};

} // namespace tavrin
