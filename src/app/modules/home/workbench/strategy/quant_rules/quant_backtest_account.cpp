/*
 * Holds the simulated account of a backtest as texts and parses its cash to a decimal only when a
 * check needs it. Reading from JSON builds the account and then validates it, whereas the plain
 * constructor leaves that to the caller. The allocation check validates the account again before
 * it compares an amount with the cash.
 */
#include "app/modules/home/workbench/strategy/quant_rules/quant_backtest_account.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {
namespace {

constexpr qsizetype kMaxIdLength = 160;
constexpr qsizetype kMaxNameLength = 60;

// Takes "0", "0.50" and "12.5", but not "", "-1", "01", ".5" or "1e3". The class [0-9] keeps out
// digits of other scripts.
bool isPlainDecimal(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]*)(\\.[0-9]+)?")));
    return pattern.match(text).hasMatch();
}

bool isCurrency(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][A-Z0-9]{1,11}")));
    return pattern.match(text).hasMatch();
}

QString requiredText(const JsonObject &json, QStringView key)
{
    const JsonValue *value = json.find(key);
    if (!value || !value->isString())
        throw FormatException(QStringLiteral("Backtest account \"%1\" must be a text").arg(key));
    return value->asString();
}

} // namespace

QuantBacktestAccount::QuantBacktestAccount(QString id, QString name, QString currency, QString availableCash)
    : id_(std::move(id)), name_(std::move(name)), currency_(std::move(currency)), availableCash_(std::move(availableCash))
{
}

QuantBacktestAccount QuantBacktestAccount::fromJson(const JsonObject &json)
{
    // The kind is tested before the other fields, so another kind of account gets this message
    // rather than one about a missing text.
    if (json.value(u"kind") != JsonValue(QStringLiteral("simulation")))
        throw FormatException(QStringLiteral("仅支持模拟回测账户"));
    QuantBacktestAccount account(requiredText(json, u"id"), requiredText(json, u"name"),
                                 requiredText(json, u"currency"), requiredText(json, u"available_cash"));
    account.validate();
    return account;
}

JsonObject QuantBacktestAccount::toJson() const
{
    JsonObject json;
    json.append(QStringLiteral("kind"), QStringLiteral("simulation"));
    json.append(QStringLiteral("id"), id_);
    json.append(QStringLiteral("name"), name_);
    json.append(QStringLiteral("currency"), currency_);
    json.append(QStringLiteral("available_cash"), availableCash_);
    return json;
}

void QuantBacktestAccount::validate() const
{
    // Trimming serves only the blank test. The length limit counts the name as stored, outer
    // spaces included, in UTF-16 units.
    if (id_.isEmpty() || id_.size() > kMaxIdLength || name_.trimmed().isEmpty() || name_.size() > kMaxNameLength
        || !isCurrency(currency_))
        throw FormatException(QStringLiteral("请填写账户名称和有效计价币种"));
    // The pattern is tested first, so parse() sees only plain decimals here, and "0.00" passes the
    // pattern but fails the comparison.
    if (!isPlainDecimal(availableCash_) || QuantDecimal::parse(availableCash_) <= QuantDecimal::zero)
        throw FormatException(QStringLiteral("账户可用资金须大于 0"));
}

std::optional<QString> QuantBacktestAccount::allocationError(const QString &amount,
                                                             const std::optional<QString> &quoteCurrency) const
{
    // Validation comes first because the cash is parsed further down. Its specific message is not
    // passed on: the handler below answers with one general text for the field.
    try {
        validate();
        // Without a quote currency the match is not checked.
        if (quoteCurrency && *quoteCurrency != currency_)
            return QStringLiteral("账户币种须与行情计价币种 ") + *quoteCurrency + QStringLiteral(" 一致");
        if (!isPlainDecimal(amount))
            return QStringLiteral("最大可用资金须为大于 0 的十进制数");
        const QuantDecimal value = QuantDecimal::parse(amount);
        if (value <= QuantDecimal::zero)
            return QStringLiteral("最大可用资金须大于 0");
        // The whole cash may be used: with "1000" available, "1000" passes and "1000.01" is
        // refused.
        if (value > QuantDecimal::parse(availableCash_))
            return QStringLiteral("最大可用资金不能超过账户可用资金");
        return std::nullopt;
    } catch (const FormatException &) {
        return QStringLiteral("请填写有效的账户资金与最大可用资金");
    }
}

} // namespace tavrin
