#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

#include <QList>

#include <memory>

class QCheckBox;

namespace tavrin {

class AnimatedCounter;
class CoinBtn;
class DeleteAccountLogic;
class DependencyContainer;
class OpenAccountBtn;
class SettingsDialogButton;

// The last page of the reason path: the wallet balance of the selected
// coin, counting to each new amount, the two coin buttons (which switch
// the coin of the whole application), the note on the balance, the
// agreement and the closing button, enabled exactly while the agreement
// is ticked. "Cancel" goes back to where the reason path started.
class DeleteAccountBalancePage : public DeleteAccountFormPage {
    Q_OBJECT

public:
    static constexpr int pagesOfReasonPath = 3;

    explicit DeleteAccountBalancePage(DependencyContainer &container, QWidget *parent = nullptr);

    const std::shared_ptr<DeleteAccountLogic> &logic() const { return logic_; }
    AnimatedCounter *balance() const { return balance_; }
    CoinBtn *coinButton(int index) const { return coins_.value(index); }
    QCheckBox *agreeBox() const { return agree_; }
    QWidget *agreeRow() const { return agreeRow_; }
    OpenAccountBtn *closeButton() const { return close_; }
    SettingsDialogButton *cancelButton() const { return cancel_; }

protected:
    QWidget *buildCompactBody() override;
    QWidget *buildDesktopContent() override;
    QWidget *buildSidePanel() override;

private:
    QWidget *buildBalance(bool desktop);
    QWidget *buildCoins(bool desktop);
    QWidget *buildAgreement(bool desktop);
    void buildActions(bool desktop);
    void refresh();

    std::shared_ptr<DeleteAccountLogic> logic_;
    AnimatedCounter *balance_ = nullptr;
    QList<CoinBtn *> coins_;
    QCheckBox *agree_ = nullptr;
    QWidget *agreeRow_ = nullptr;
    OpenAccountBtn *close_ = nullptr;
    SettingsDialogButton *cancel_ = nullptr;
};

} // namespace tavrin
