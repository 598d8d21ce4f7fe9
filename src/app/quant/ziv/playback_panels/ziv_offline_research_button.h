#pragma once

#include <QCoroTask>
#include <QPushButton>

namespace tavrin {

class AccountLocalScope;
class KeyValueStore;

// "本地研究 · 无需登录": opens local strategy research in a desktop dialog,
// without a signed-in account. The draft is kept under the current
// account scope (before sign-in, that of no user on this machine).
class ZivOfflineResearchButton : public QPushButton {
    Q_OBJECT

public:
    explicit ZivOfflineResearchButton(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyLook();

    bool applying_ = false;
};

// The research dialog over the draft stored in the store under the
// account scope: it reads the draft, shows the workspace and disposes the
// draft once the dialog has closed.
QCoro::Task<void> showOfflineResearch(QWidget *context, KeyValueStore &store, AccountLocalScope scope);

} // namespace tavrin
