#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

namespace tavrin {

class ColouredSentence;
class OpenAccountBtn;

// The notice of the reason path: one paragraph with the link to the
// privacy policy, opened in the in-app web page, and "Next" to the
// balance page.
class DeleteAccountTipPage : public DeleteAccountFormPage {
    Q_OBJECT

public:
    explicit DeleteAccountTipPage(QWidget *parent = nullptr);

    ColouredSentence *paragraph() const { return paragraph_; }
    OpenAccountBtn *nextButton() const { return next_; }

protected:
    QWidget *buildCompactBody() override;
    QWidget *buildDesktopContent() override;
    QWidget *buildSidePanel() override;

private:
    ColouredSentence *buildParagraph(double opacity);
    OpenAccountBtn *buildNext(bool desktop);

    ColouredSentence *paragraph_ = nullptr;
    OpenAccountBtn *next_ = nullptr;
};

} // namespace tavrin
