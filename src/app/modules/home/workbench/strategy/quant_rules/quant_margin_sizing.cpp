/*
 * Validates leverage and entry percent in the constructor, so an object that exists holds usable
 * values. The static check for input fields constructs a throwaway object and turns the exception
 * into text, which keeps both paths on the same rules.
 */
#include "app/modules/home/workbench/strategy/quant_rules/quant_margin_sizing.h"

#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {
namespace {

constexpr int kMaxLeverage = 1000;

} // namespace

QuantMarginSizing::QuantMarginSizing(const QString &leverage, const QString &entryPercent) : leverage_(leverage)
{
    // Canonical integer text: no sign, no leading zero, no white space.
    static const QRegularExpression canonical(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,3}")));
    // The pattern lets through at most four digits, so toInt() cannot overflow; the comparison
    // then removes 1001 to 9999.
    if (!canonical.match(leverage).hasMatch() || leverage.toInt() > kMaxLeverage)
        throw FormatException(QStringLiteral("杠杆倍数请输入 1–1000 的整数"));
    static const QuantDecimal hundred = QuantDecimal::parse(u"100");
    entryPercent_ = QuantDecimal::parse(entryPercent);
    if (entryPercent_ <= QuantDecimal::zero || entryPercent_ > hundred)
        throw FormatException(QStringLiteral("单次资金比例须大于 0 且不超过 100%"));
}

std::optional<QString> QuantMarginSizing::error(const QString &leverage, const QString &entryPercent)
{
    try {
        // The constructor refuses white space around the leverage, so typed text is trimmed here
        // first.
        const QuantMarginSizing sizing(leverage.trimmed(), entryPercent.trimmed());
        static_cast<void>(sizing);
        return std::nullopt;
    } catch (const FormatException &failure) {
        return failure.message();
    } catch (...) {
        return QStringLiteral("请输入有效杠杆和资金比例");
    }
}

} // namespace tavrin
