/*
 * Maps a notice's numeric code to a translated heading, an optional summary and an alert flag.
 * getListItem handles the codes that need parameters or a summary in its own switch and leaves the
 * rest to plainTemplate, whose null result means an unknown code. Content values pass through
 * contentText, which keeps an absent value apart from an empty one until the caller decides what
 * absence means.
 */
#include "app/utils/notice_tpl/notice_tpl_util.h"

#include "app/utils/clock/clock.h"
#include "app/utils/format/key_text.h"
#include "app/utils/model/json_text_form.h"
#include "app/utils/model/utc_str_to_local.h"

namespace tavrin {

namespace {

// The templates of the table with a plain heading and no summary.
const char *plainTemplate(qint64 styleType)
{
    // The codes missing here (2, 7, 10, 12, 14, 15 and 16) return from getListItem's switch before
    // this is asked. A code added to both places would take its row from that switch.
    switch (styleType) {
    case 0: return "registrationSuccessful";
    case 1: return "openAccountSuccessful";
    case 3: return "passwordChange";
    case 4: return "accountSafe";
    case 5: return "tradeSuccessful";
    case 8: return "forcedLiquidation";
    case 9: return "tradeRise";
    case 11: return "depositFail";
    case 13: return "withdrawFail";
    case 17: return "closeTradeSuccessful";
    case 18: return "rewardBug";
    case 19: return "limitOrderSuccessful";
    case 20: return "limitOrderCancel";
    case 21: return "accountLogin";
    case 22: return "pilotOpenSuccess";
    case 23: return "pilotOpenFail";
    default: return nullptr;
    }
}

std::optional<QString> contentText(const JsonObject &content, QStringView key)
{
    const JsonValue *value = content.find(key);
    // A missing key and a JSON null both become nullopt, which getAmountCurrency needs in order to
    // return an empty text instead of a coin name with no figure.
    if (!value || value->isNull())
        return std::nullopt;
    return jsonTextForm(*value);
}

QString title(const char *templateName, std::initializer_list<KeyParameter> parameters = {})
{
    // For example, "passwordChange" gives the key "noticeCenter_tpl_passwordChange_title", so
    // renaming a template also changes its translation keys.
    return keyText(QStringLiteral("noticeCenter_tpl_%1_title").arg(QLatin1String(templateName)), parameters);
}

QString subTitle(const char *templateName, std::initializer_list<KeyParameter> parameters)
{
    return keyText(QStringLiteral("noticeCenter_tpl_%1_subTitle").arg(QLatin1String(templateName)), parameters);
}

} // namespace

NoticeListItem NoticeTplUtil::getListItem(qint64 styleType, const JsonObject &content, const QString &name,
                                          const CoinNickname &coinNickname)
{
    auto text = [&content](QStringView key) { return contentText(content, key).value_or(QString()); };
    // Evaluated only by codes 10 and 12, so the coin lookup does not run for other notices.
    const auto amount = [&] {
        return getAmountCurrency(contentText(content, u"amount"), contentText(content, u"transferType"),
                                 coinNickname);
    };
    switch (styleType) {
    case 2:
        return {title("openAccountSupply"),
                subTitle("openAccountSupply", {{QStringLiteral("reason"), text(u"reason")}}), true};
    case 7:
        // Unlike the deposit and withdrawal headings, this takes the raw amount text: a minus sign
        // stays and no coin name is added.
        return {title("insufficientMargin"),
                subTitle("insufficientMargin", {{QStringLiteral("num"), text(u"amount")}}), std::nullopt};
    case 10:
        return {title("depositSuccessful", {{QStringLiteral("amount"), amount()}}), QString(), std::nullopt};
    case 12:
        return {title("withdrawSuccessful", {{QStringLiteral("amount"), amount()}}), QString(), std::nullopt};
    case 14:
        return {title("socialFollow", {{QStringLiteral("name"), name}}), QString(), std::nullopt};
    case 15:
        return {title("socialComments", {{QStringLiteral("name"), name}, {QStringLiteral("desc"), text(u"title")}}),
                QString(), std::nullopt};
    case 16:
        // A web page notice: the event name is shown as it came.
        return {text(u"eventName"), QString(), std::nullopt};
    default:
        break;
    }
    if (const char *templateName = plainTemplate(styleType)) {
        // Among the plain templates only code 23 sets the flag; the others leave it unset, which
        // compares as different from false.
        const std::optional<bool> alert = styleType == 23 ? std::optional(true) : std::nullopt;
        return {title(templateName), QString(), alert};
    }
    return {};
}

QString NoticeTplUtil::formatDate(const std::optional<QString> &text)
{
    if (!text)
        return QString();
    // The fallback time comes from Clock::current(), so replacing that clock also fixes the result
    // for unreadable text.
    const QDateTime local = utcStrToLocal(*text, [] { return Clock::current().now(); });
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString NoticeTplUtil::getAmountCurrency(const std::optional<QString> &amount,
                                         const std::optional<QString> &transferType,
                                         const CoinNickname &coinNickname)
{
    if (!amount || !transferType)
        return QString();
    // The match is case-sensitive: "wire" or an empty type selects usdt.
    const QString coinLabel = *transferType == QLatin1String("WIRE") ? QStringLiteral("usd") : QStringLiteral("usdt");
    const QString coinName = coinNickname ? coinNickname(coinLabel) : QStringLiteral("\u2014");
    // Works on a copy and removes every minus, not just a leading one: "-12.5" with "WIRE" gives
    // "12.5", a space and the usd coin's name.
    return QString(*amount).remove(u'-') + u' ' + coinName;
}

} // namespace tavrin
