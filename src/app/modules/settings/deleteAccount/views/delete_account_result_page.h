#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

namespace tavrin {

class OpenAccountBtn;
class ProfileText;

// What the two result pages share: the success icon, the result text, an
// optional tip under it and "Confirm"; on the desktop one centred panel at
// most 560 wide and no side panel. Going back does what "Confirm" does:
// there is no page of the deletion left to return to.
class DeleteAccountResultPage : public DeleteAccountFormPage {
    Q_OBJECT

public:
    static constexpr int maxPanelWidth = 560;

    struct Texts {
        QString titleKey;
        QString subtitle;           // desktop source text
        QString resultKey;          // the result text and desktop panel title
        QString panelDescription;   // desktop source text
        QString tipKey;             // empty: none
    };

    DeleteAccountResultPage(Texts texts, std::function<void()> onConfirm, QWidget *parent = nullptr);

    OpenAccountBtn *confirmButton() const { return confirm_; }

protected:
    QWidget *buildCompactBody() override;
    QWidget *buildDesktopContent() override;

private:
    QWidget *successIcon(int side) const;
    ProfileText *tip(Qt::Alignment alignment) const;

    Texts texts_;
    std::function<void()> onConfirm_;
    OpenAccountBtn *confirm_ = nullptr;
};

} // namespace tavrin
