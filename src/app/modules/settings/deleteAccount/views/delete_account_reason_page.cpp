/*
 * Builds the reason step in compact and desktop form on top of the deletion's shared logic. A
 * click on a row or an edit in the field writes only to that logic; its change notices come back
 * through `refresh`, which sets rows, field and button together. Both forms use the same row and
 * button builders, and the rows come first because the button builder ends with a refresh that
 * touches them.
 */
#include "app/modules/settings/deleteAccount/views/delete_account_reason_page.h"

#include "app/modules/settings/deleteAccount/controllers/delete_account_logic.h"
#include "app/modules/settings/deleteAccount/views/delete_account_pages.h"
#include "app/modules/settings/deleteAccount/views/delete_account_parts.h"
#include "app/modules/settings/deleteAccount/views/delete_account_tip_page.h"
#include "app/modules/settings/deleteAccount/views/reason_check_box.h"
#include "app/modules/settings/deleteAccount/views/reason_field.h"
#include "app/modules/settings/widgets/settings_desktop_panel.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/alerts/open_account_btn.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrin {

DeleteAccountReasonPage::DeleteAccountReasonPage(DependencyContainer &container, QWidget *parent)
    : DeleteAccountFormPage({keyText(QStringLiteral("deleteAccount_cancelTitle")),
                             keyText(QStringLiteral("deleteAccount_cancelTitle")),
                             QStringLiteral("请选择注销账户的主要原因"), Icon::ruleFolder},
                            &ProfilePages::back, parent),
      logic_(DeleteAccountPages::logic(container))
{
    // Run in this constructor's body because the builders need `logic_`, and because virtual calls
    // reach this class's overrides only once the base constructor is done.
    rebuild();
}

QWidget *DeleteAccountReasonPage::buildField(bool desktop)
{
    auto *field = new ReasonField(keyText(QStringLiteral("deleteAccount_inputReason")), DeleteAccountLogic::reasonMaxLength);
    field_ = field->editor();
    // Filled before the signal is connected, so putting the stored text back is not reported to
    // the logic as an edit.
    field->setText(logic_->reasonText()());
    connect(field, &ReasonField::textEdited, this, [logic = logic_](const QString &text) { logic->onChangeReason(text); });
    auto *box = new QWidget;
    auto *margin = new QVBoxLayout(box);
    margin->setContentsMargins(desktop ? 16 : deletion::scaled(10), 0, desktop ? 16 : deletion::scaled(10),
                               desktop ? 16 : 0);
    margin->addWidget(field);
    return box;
}

QWidget *DeleteAccountReasonPage::buildRows(bool desktop)
{
    // Drops the rows of an earlier build, so `refresh` works on the current ones only.
    rows_.clear();
    QList<QWidget *> rows;
    // One index serves as reason type, as key into the reason texts and as position in `rows_`;
    // the three must stay in step. With reason type 1, the row at position 1 starts out selected.
    // Only the free-text row gets a field as its extra content.
    for (int index = 0; index < DeleteAccountLogic::reasonCount; ++index) {
        auto *row = new ReasonCheckBox({logic_->reasonType()() == index,
                                        [logic = logic_, index] { logic->onChangeReasonType(index); },
                                        logic_->reasons().value(index),
                                        index == DeleteAccountLogic::freeTextReason ? buildField(desktop) : nullptr},
                                       desktop);
        rows_ << row;
        // A second list is needed because `column` takes plain QWidget pointers and a QList of a
        // derived pointer type does not convert.
        rows << row;
    }
    keep(logic_->reasonType().subscribe([this](int) { refresh(); }));
    // Edits are watched as well as the choice, so that `canReasonNext` is asked again after each
    // change of the text.
    keep(logic_->reasonText().subscribe([this](const QString &) { refresh(); }));
    return deletion::column(rows, desktop ? 14 : deletion::scaled(16));
}

OpenAccountBtn *DeleteAccountReasonPage::buildNext(bool desktop)
{
    // The inner function creates the tip page only when it is called, so building the button
    // builds no further page.
    const auto open = [] {
        DeleteAccountPages::open(QStringLiteral("DeleteAccountTipPage"), [] { return std::make_unique<DeleteAccountTipPage>(); });
    };
    next_ = desktop ? deletion::desktopButton(keyText(QStringLiteral("Next")), open, 220)
                    : deletion::wideButton(keyText(QStringLiteral("Next")), open, deletion::scaled(46));
    keep(logic_->isLoading().subscribe([this](bool) { refresh(); }));
    // Gives the new button its first enabled and busy state without waiting for a change.
    refresh();
    return next_;
}

// Reads everything afresh from the logic, so it can follow any change and be repeated without
// effect. Field and button are tested because a refresh may come before they exist. A chosen value
// that matches no row clears every selection.
void DeleteAccountReasonPage::refresh()
{
    const int chosen = logic_->reasonType()();
    for (int index = 0; index < rows_.size(); ++index)
        rows_.at(index)->setSelected(index == chosen);
    if (field_)
        field_->setEnabled(chosen == DeleteAccountLogic::freeTextReason);
    if (next_) {
        next_->setEnabled(logic_->canReasonNext());
        next_->setBusy(logic_->isLoading()());
    }
}

QWidget *DeleteAccountReasonPage::buildCompactBody()
{
    QVBoxLayout *lines = nullptr;
    QWidget *body = deletion::column({}, 0, &lines);
    // The 16 is taken off after scaling: if 48 points come out as 60, the gap is 44.
    lines->addSpacing(deletion::scaled(48) - 16);
    lines->addWidget(deletion::pageTitle(keyText(QStringLiteral("deleteAccount_reason_title"))));
    lines->addSpacing(deletion::scaled(64) - deletion::scaled(8));
    lines->addWidget(buildRows(false));
    // The stretch pushes the button to the bottom; the fixed gap after it remains when there is no
    // spare height.
    lines->addStretch(1);
    lines->addSpacing(deletion::scaled(24));
    lines->addWidget(buildNext(false));
    lines->addSpacing(deletion::scaled(40) - 16);
    return body;
}

QWidget *DeleteAccountReasonPage::buildDesktopContent()
{
    QVBoxLayout *lines = nullptr;
    // The rows are created within this call, ahead of the button below.
    QWidget *content = deletion::column({buildRows(true)}, 0, &lines);
    lines->addSpacing(20);
    lines->addWidget(deletion::atStart(buildNext(true)));
    auto *panel = new SettingsDesktopPanel(keyText(QStringLiteral("deleteAccount_reason_title")),
                                           QStringLiteral("请填写注销账户的原因"), content);
    QVBoxLayout *mainLines = nullptr;
    QWidget *main = deletion::column({panel}, 0, &mainLines);
    mainLines->addStretch(1);
    return main;
}

QWidget *DeleteAccountReasonPage::buildSidePanel()
{
    // The preset text of the chosen reason, also for the free-text one.
    ProfileText *chosen = deletion::largeValue(logic_->reasons().value(logic_->reasonType()()), 800);
    // The panel's text has its own subscription, as `refresh` does not know this label. The
    // handler takes a plain pointer instead of a share in the logic it listens to; `logic_` holds
    // the share.
    keep(logic_->reasonType().subscribe(
        [chosen, logic = logic_.get()](int type) { chosen->setText(logic->reasons().value(type)); }));
    return new SettingsDesktopPanel(QStringLiteral("注销原因"), QStringLiteral("选择一个选项后可继续"), chosen);
}

} // namespace tavrin
