/*
 * Checks a simulated account and decides whether one run may use a given amount of its cash.
 * fromJson() reads the fields as texts and passes them through validate(), which throws on the
 * first rule broken; toJson() writes the same keys back. allocationError() also starts with
 * validate(), but turns a FormatException into a returned text. Cash stays text in the account and
 * becomes a QuantDecimal only for comparisons.
 */
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"

#include "app/quant/backtest/quant_decimal.h"
#include "app/utils/errors/exceptions.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

const QString kAccountFields = QStringLiteral("请填写账户名称和有效计价币种");
const QString kAvailableCash = QStringLiteral("账户可用资金须大于 0");

bool matches(const QRegularExpression &expression, const QString &text)
{
    return expression.match(text).hasMatch();
}

// Narrower than QuantDecimal::parse(), which also takes signs and exponents: "0.5" matches, while
// "+5", "1e5", ".5" and "007" do not.
const QRegularExpression &plainDecimal()
{
    static const QRegularExpression expression(
        QRegularExpression::anchoredPattern(QStringLiteral("(0|[1-9][0-9]*)(\\.[0-9]+)?")));
    return expression;
}

const QRegularExpression &currencyCode()
{
    static const QRegularExpression expression(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][A-Z0-9]{1,11}")));
    return expression;
}

const QString &textField(const JsonObject &map, QStringView key, const QString &message)
{
    const JsonValue *value = map.find(key);
    if (!value || !value->isString())
        throw FormatException(message);
    return value->asString();
}

} // namespace

QuantBacktestAccount::QuantBacktestAccount(QString id, QString name, QString currency, QString availableCash)
    : id_(std::move(id)), name_(std::move(name)), currency_(std::move(currency)), availableCash_(std::move(availableCash))
{
}

QuantBacktestAccount QuantBacktestAccount::fromJson(const JsonObject &map)
{
    const JsonValue *kind = map.find(u"kind");
    if (!kind || !kind->isString() || kind->asString() != u"simulation")
        throw FormatException(QStringLiteral("仅支持模拟回测账户"));
    QuantBacktestAccount account(textField(map, u"id", kAccountFields), textField(map, u"name", kAccountFields),
                                 textField(map, u"currency", kAccountFields),
                                 textField(map, u"available_cash", kAvailableCash));
    account.validate();
    return account;
}

// The cash is written as the stored text, so "100.00" keeps its zeros through a round trip.
JsonObject QuantBacktestAccount::toJson() const
{
    JsonObject map;
    map.append(QStringLiteral("kind"), QStringLiteral("simulation"));
    map.append(QStringLiteral("id"), id_);
    map.append(QStringLiteral("name"), name_);
    map.append(QStringLiteral("currency"), currency_);
    map.append(QStringLiteral("available_cash"), availableCash_);
    return map;
}

QuantBacktestAccount QuantBacktestAccount::standard(const QString &currency)
{
    return QuantBacktestAccount(QStringLiteral("simulation:") + currency, QStringLiteral("默认模拟账户"), currency,
                                QStringLiteral("100000"));
}

void QuantBacktestAccount::validate() const
{
    // The name is trimmed only for the blank test; its length counts the surrounding spaces, in
    // UTF-16 units.
    if (id_.isEmpty() || id_.size() > 160 || name_.trimmed().isEmpty() || name_.size() > 60
        || !matches(currencyCode(), currency_))
        throw FormatException(kAccountFields);
    // The pattern is tested first, so "1e5" is refused before parse() could accept it.
    if (!matches(plainDecimal(), availableCash_) || QuantDecimal::parse(availableCash_) <= QuantDecimal::zero)
        throw FormatException(kAvailableCash);
}

std::optional<QString> QuantBacktestAccount::allocationError(const QString &amount,
                                                             const std::optional<QString> &quoteCurrency) const
{
    try {
        validate();
        // The codes must match exactly, case included; without a quote currency the comparison is
        // skipped.
        if (quoteCurrency && *quoteCurrency != currency_)
            return QStringLiteral("账户币种须与行情计价币种 ") + *quoteCurrency + QStringLiteral(" 一致");
        if (!matches(plainDecimal(), amount))
            return QStringLiteral("最大可用资金须为大于 0 的十进制数");
        const QuantDecimal value = QuantDecimal::parse(amount);
        if (value <= QuantDecimal::zero)
            return QStringLiteral("最大可用资金须大于 0");
        // Compares values, not texts: with "100000" available, "100000.00" passes and "100000.01"
        // is refused.
        if (value > QuantDecimal::parse(availableCash_))
            return QStringLiteral("最大可用资金不能超过账户可用资金");
        return std::nullopt;
    } catch (const FormatException &) {
        // An invalid account and an amount that parse() refuses, such as one of 35 significant
        // digits, both end here, so validate()'s own text is replaced by this general one.
        return QStringLiteral("请填写有效的账户资金与最大可用资金");
    }
}

} // namespace tavrin
