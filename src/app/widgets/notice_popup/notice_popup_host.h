#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin {

class GlobalService;
class NoticePopupPresenter;

// The notice pop-ups of the window for the signed-in account: it presents
// the AppNoticePresentationService registered now and follows the account
// through the global service - each sign-in binds the new account's
// service, a sign-out closes the pop-up and lets go.
class NoticePopupHost : public QObject {
    Q_OBJECT

public:
    NoticePopupHost(GlobalService &global, QWidget *window);
    ~NoticePopupHost() override;

    // The presenter of the bound service, or none.
    NoticePopupPresenter *presenter() const { return presenter_.get(); }

private:
    static QCoro::Task<void> bindAtSignIn(QPointer<NoticePopupHost> host);
    void bindRegistered();
    void unbind();

    QPointer<QWidget> window_;
    std::unique_ptr<NoticePopupPresenter> presenter_;
};

} // namespace tavrin
