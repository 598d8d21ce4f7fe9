#pragma once

#include "app/dataSdk/enums/coin_type.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// What the account-currency selector of the top bar offers: the currencies
// the broker supports (USD, then USDT; only the current one when it offers
// neither), their "<name> 账户" texts, and the account-number line, which
// is left out while the number is "-".
class DesktopAccountSelectorModel {
public:
    struct Inputs {
        bool supportUsd = false;
        bool supportUsdt = false;
        CoinType current = CoinType::usdt;
        // The wallet's (masked) account number.
        QString accountNumber;
        // The display name of a currency.
        std::function<QString(CoinType)> nickname;
    };

    struct Choice {
        CoinType coin;
        QString label;
        bool current;
    };

    explicit DesktopAccountSelectorModel(Inputs inputs);

    static QList<CoinType> options(bool supportUsd, bool supportUsdt, CoinType current);

    // The closed selector's text in the application language.
    QString accountText() const;
    // The menu's items, their "账户" in the language of the current locale.
    QList<Choice> choices() const;
    std::optional<QString> accountNumberLine() const;

    // The locale's language code with retired codes mapped to their
    // current ones ("en" when no locale is set).
    static QString menuLanguage();

private:
    QString nickname(CoinType coin) const;

    Inputs inputs_;
};

} // namespace tavrin
