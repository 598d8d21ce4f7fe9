/*
 * Builds the texts and choices of the account selector from a fixed set of inputs. The currency
 * list comes from options(), and the closed text and the menu items share nickname(). The closed
 * text and the menu translate the account word by different routes, so the two may differ in
 * language.
 */
#include "app/modules/home/controllers/desktop_account_selector_model.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"

namespace tavrin {

namespace {

const QString accountWord = QStringLiteral("账户");

} // namespace

DesktopAccountSelectorModel::DesktopAccountSelectorModel(Inputs inputs) : inputs_(std::move(inputs)) {}

QList<CoinType> DesktopAccountSelectorModel::options(bool supportUsd, bool supportUsdt, CoinType current)
{
    QList<CoinType> offered;
    if (supportUsd)
        offered << CoinType::usd;
    if (supportUsdt)
        offered << CoinType::usdt;
    // Falling back to the current currency keeps the menu from being empty.
    if (offered.isEmpty())
        offered << current;
    return offered;
}

QString DesktopAccountSelectorModel::nickname(CoinType coin) const
{
    // The dash stands in when no name function was supplied.
    return inputs_.nickname ? inputs_.nickname(coin) : QStringLiteral("—");
}

QString DesktopAccountSelectorModel::accountText() const
{
    return nickname(inputs_.current) + u' ' + fullDesktopText(accountWord);
}

QList<DesktopAccountSelectorModel::Choice> DesktopAccountSelectorModel::choices() const
{
    // Translated once, ahead of the loop, as the word is the same for every item.
    const QString word = desktopTextForLanguage(accountWord, menuLanguage());
    QList<Choice> result;
    for (const CoinType coin : options(inputs_.supportUsd, inputs_.supportUsdt, inputs_.current))
        result << Choice{coin, nickname(coin) + u' ' + word, coin == inputs_.current};
    return result;
}

std::optional<QString> DesktopAccountSelectorModel::accountNumberLine() const
{
    if (inputs_.accountNumber == u"-")
        return std::nullopt;
    return fullDesktopText(QStringLiteral("账户编号")) + QStringLiteral("  ") + inputs_.accountNumber;
}

QString DesktopAccountSelectorModel::menuLanguage()
{
    const QString code = TranslationLocale::languageCode();
    // Codes ISO 639 has since replaced.
    static const QList<std::pair<QString, QString>> retired = {
        {QStringLiteral("iw"), QStringLiteral("he")}, {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    // Only an exact code is replaced: "iw" gives "he", while other codes, including longer forms,
    // pass through unchanged. An empty code matches no entry and ends as "en".
    for (const auto &[old, current] : retired)
        if (code == old)
            return current;
    return code.isEmpty() ? QStringLiteral("en") : code;
}

} // namespace tavrin
