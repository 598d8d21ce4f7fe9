#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tavrin {

// The typing rules of the expression language. Each rule returns the
// result type or throws FormatException with the user text.
class ExpressionTypes {
public:
    // "!" needs a bool, "-" anything but a bool; the result keeps the
    // operand's type. Otherwise "一元运算类型不兼容".
    static QString unary(QStringView op, const QString &operand);
    // An infix operator on two operand types; otherwise
    // "运算 " + op + " 的类型不兼容：" + left + " / " + right.
    static QString infix(QStringView op, const QString &left, const QString &right);
    // A call of if, min, max, abs or clamp with those argument types. The
    // name and the argument count must fit ("仅支持 if/min/max/abs/clamp 及
    // 对应参数数量"); if needs a bool and two branches of one type ("if 需要
    // 真假条件及两个同类型分支"); the others need arguments of the first
    // argument's numeric type ("数值函数的参数须为同一数值类型").
    static QString call(QStringView name, const QStringList &arguments);
    // The binding strength of an infix operator (1 for "||" up to 6 for
    // "*" and "/"), 0 for any other token.
    static int precedence(QStringView token);
};

} // namespace tavrin
