#include "app/utils/validation/validator_util.h"

#include "app/utils/decimal/decimal.h"
#include "app/utils/format/key_text.h"

#include <QRegularExpression>

namespace tavrin {

namespace {

// A whole-text match: "^" and "$" in the pattern would let "$" match
// before a final line break.
QRegularExpression whole(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

} // namespace

const ValidatorUtil &ValidatorUtil::instance()
{
    static const ValidatorUtil shared;
    return shared;
}

ValidatorUtil::Answer ValidatorUtil::passwordValidator(const std::optional<QString> &value) const
{
    static const QRegularExpression format =
        whole(QStringLiteral(R"((?=.*[a-z])(?=.*[A-Z])(?=.*\d)[a-zA-Z\d]{8,16})"));
    const QString text = value.value_or(QString()).trimmed();
    if (text.size() < 8 || text.size() > 16)
        return keyText(QStringLiteral("errorTip_passwordLength"));
    if (!format.match(text).hasMatch())
        return keyText(QStringLiteral("errorTip_passwordFormat"));
    return std::nullopt;
}

ValidatorUtil::Answer ValidatorUtil::emailValidator(const std::optional<QString> &value) const
{
    static const QRegularExpression format =
        whole(QStringLiteral(R"([a-zA-Z0-9_.-]+@[a-zA-Z0-9-]+(\.[a-zA-Z0-9-]+)*\.[a-zA-Z0-9]{2,6})"));
    if (!value || value->isEmpty())
        return keyText(QStringLiteral("errorTip_required"));
    if (!format.match(*value).hasMatch())
        return keyText(QStringLiteral("errorTip_emailFormat"));
    return std::nullopt;
}

ValidatorUtil::Answer ValidatorUtil::mobileInputValidator(const std::optional<QString> &number) const
{
    return required(number);
}

ValidatorUtil::Answer ValidatorUtil::required(const std::optional<QString> &value) const
{
    if (!value || value->isEmpty())
        return keyText(QStringLiteral("errorTip_required"));
    return std::nullopt;
}

ValidatorUtil::Answer ValidatorUtil::acceptCheckValidator(const QVariant &value) const
{
    if (value.typeId() == QMetaType::Bool && value.toBool())
        return std::nullopt;
    return keyText(QStringLiteral("errorTip_acceptCheck"));
}

ValidatorUtil::Answer ValidatorUtil::confirmPwdValidator(const std::optional<QString> &confirmation,
                                                         const QString &password) const
{
    if (confirmation && !confirmation->trimmed().isEmpty() && *confirmation == password)
        return std::nullopt;
    return keyText(QStringLiteral("errorTip_passwordEqual"));
}

ValidatorUtil::Answer ValidatorUtil::validateAmount(const std::optional<QString> &value,
                                                    const std::optional<QString> &maximum,
                                                    const QString &minimum) const
{
    if (!value || value->isEmpty())
        return keyText(QStringLiteral("errorTip_required"));
    if (auto notNumber = isNumeric(*value))
        return notNumber;
    const Decimal v = Decimal::parse(*value);
    const Decimal min = Decimal::parse(minimum);
    const std::optional<Decimal> max = maximum ? std::optional(Decimal::parse(*maximum)) : std::nullopt;
    if (max && min > v && v < *max) {
        return keyText(QStringLiteral("errorTip_amountBetween"),
                       {{QStringLiteral("min"), minimum}, {QStringLiteral("max"), *maximum}});
    }
    if (v < min)
        return keyText(QStringLiteral("errorTip_min"), {{QStringLiteral("min"), minimum}});
    if (max && v > *max)
        return keyText(QStringLiteral("errorTip_max"), {{QStringLiteral("max"), *maximum}});
    return std::nullopt;
}

ValidatorUtil::Answer ValidatorUtil::isNumeric(const QString &value) const
{
    static const QRegularExpression number = whole(QStringLiteral(R"(-?(\d+|\d+\.\d+))"));
    if (number.match(value).hasMatch())
        return std::nullopt;
    return keyText(QStringLiteral("errorTip_number"));
}

} // namespace tavrin
