#pragma once

#include "app/modules/settings/deleteAccount/views/delete_account_form_page.h"

#include <QList>

#include <memory>

class QPlainTextEdit;

namespace tavrin {

class DeleteAccountLogic;
class DependencyContainer;
class OpenAccountBtn;
class ReasonCheckBox;

// The first page of the reason path: the three preset reasons, the last
// with a free-text field under it (at most 50 characters, enabled only
// while that reason is chosen), and "Next", enabled while the choice can
// go on. It leaves the controller registered when it closes.
class DeleteAccountReasonPage : public DeleteAccountFormPage {
    Q_OBJECT

public:
    explicit DeleteAccountReasonPage(DependencyContainer &container, QWidget *parent = nullptr);

    const std::shared_ptr<DeleteAccountLogic> &logic() const { return logic_; }
    ReasonCheckBox *reasonRow(int index) const { return rows_.value(index); }
    QPlainTextEdit *reasonField() const { return field_; }
    OpenAccountBtn *nextButton() const { return next_; }

protected:
    QWidget *buildCompactBody() override;
    QWidget *buildDesktopContent() override;
    QWidget *buildSidePanel() override;

private:
    QWidget *buildRows(bool desktop);
    QWidget *buildField(bool desktop);
    OpenAccountBtn *buildNext(bool desktop);
    void refresh();

    std::shared_ptr<DeleteAccountLogic> logic_;
    QList<ReasonCheckBox *> rows_;
    QPlainTextEdit *field_ = nullptr;
    OpenAccountBtn *next_ = nullptr;
};

} // namespace tavrin
