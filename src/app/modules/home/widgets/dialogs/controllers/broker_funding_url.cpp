/*
 * Builds the funding page address by rewriting the query of a configured base: it completes and
 * checks the text, gathers the parameters, sets the currency flag, then joins address, query and
 * fragment again.
 */
#include "app/modules/home/widgets/dialogs/controllers/broker_funding_url.h"

#include <QUrl>
#include <QUrlQuery>

#include <utility>
#include <vector>

namespace tavrin {

namespace {

// A form parameter's text: percent-encoded, spaces as "+".
QString formEncoded(const QString &text)
{
    // A literal plus becomes %2B before spaces turn into "+", so the two stay distinct: "a b+c"
    // gives "a+b%2Bc".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral(" "))).replace(u' ', u'+');
}

} // namespace

std::optional<QString> buildBrokerFundingUrl(const QString &base, CoinType coin)
{
    QString text = base.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;

    // One value per key, in first-seen order; a later value of a key wins.
    std::vector<std::pair<QString, QString>> parameters;
    // Called for the base's own parameters first and for the currency last, so a configured isUsd
    // is overridden: "a=1&isUsd=0&a=2" for USD ends as "a=2&isUsd=1".
    const auto set = [&parameters](const QString &key, const QString &value) {
        for (auto &parameter : parameters)
            if (parameter.first == key) {
                parameter.second = value;
                return;
            }
        parameters.emplace_back(key, value);
    };
    for (const auto &[key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        set(key, value);
    set(QStringLiteral("isUsd"), coin == CoinType::usd ? QStringLiteral("1") : QStringLiteral("0"));

    QString query;
    for (const auto &[key, value] : parameters) {
        if (!query.isEmpty())
            query += u'&';
        query += formEncoded(key) + u'=' + formEncoded(value);
    }
    // Query and fragment come off here so that the new query lands before the fragment.
    QString result = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded);
    result += u'?' + query;
    if (url.hasFragment())
        result += u'#' + url.fragment(QUrl::FullyEncoded);
    return result;
}

} // namespace tavrin
