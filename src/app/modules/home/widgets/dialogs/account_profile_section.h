#pragma once

#include "app/utils/reactive/subscription.h"
#include "app/widgets/other/rules/login_type.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tavrin {

class AccountDialogLogic;
class RoundNetworkImage;

// The profile section of the account window: identity row, display name,
// contact fields and account information, each part following the value
// it shows.
class AccountProfileSection : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> changeAvatar;
        std::function<void()> editName;
        std::function<void(LoginType)> changeContact;
        std::function<void(QString)> copy;
    };
    // What the section reads beside the settings: the wallet's state.
    struct Wallet {
        std::function<bool()> kycCompleted;
        std::function<QString()> coinName;
        // Calls back on every change of the coin or the verification.
        std::function<std::vector<Subscription>(std::function<void()>)> watch;
    };

    AccountProfileSection(std::shared_ptr<AccountDialogLogic> logic, Wallet wallet, Actions actions,
                          QWidget *parent = nullptr);

    // The name of the stored interface language as shown.
    static QString languageName(const QString &code);

private:
    QWidget *identityRow();
    QWidget *field(const QString &label, QLabel *&value, std::function<void()> onEdit, const QString &trailing = {});
    void refresh();

    std::shared_ptr<AccountDialogLogic> logic_;
    Wallet wallet_;
    Actions actions_;
    RoundNetworkImage *avatar_ = nullptr;
    QLabel *nickname_ = nullptr;
    QLabel *verified_ = nullptr;
    QLabel *displayName_ = nullptr;
    QLabel *email_ = nullptr;
    QLabel *mobile_ = nullptr;
    QLabel *region_ = nullptr;
    QLabel *language_ = nullptr;
    QLabel *currency_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
