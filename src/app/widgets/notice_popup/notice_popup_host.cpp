/*
 * Ties the pop-up presenter's life to the signed-in account. Binding looks up the registered
 * service and builds a presenter on it; unbinding destroys the presenter, which closes its pop-up.
 * Binding runs once at construction and again from the first-load hook.
 */
#include "app/widgets/notice_popup/notice_popup_host.h"

#include "app/services/global/global_service.h"
#include "app/services/notice/app_notice_presentation_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/notice_popup/notice_popup_presenter.h"

namespace tavrin {

QCoro::Task<void> NoticePopupHost::bindAtSignIn(QPointer<NoticePopupHost> host)
{
    if (host)
        host->bindRegistered();
    co_return;
}

NoticePopupHost::NoticePopupHost(GlobalService &global, QWidget *window) : QObject(window), window_(window)
{
    // The account may have signed in before the window was made.
    bindRegistered();
    // The hooks hold a guarded pointer, so a call after the host's end does nothing.
    const QPointer<NoticePopupHost> self(this);
    global.addAccountHooks(GlobalService::AccountHooks{
        .resetAccountState =
            [self] {
                if (self)
                    self->unbind();
            },
        .afterUserRemoved = {},
        // The account's services exist by the time the first loads start.
        .firstLoad = [self] { return bindAtSignIn(self); },
    });
}

// Defined here because unique_ptr needs the complete presenter type to delete it.
NoticePopupHost::~NoticePopupHost() = default;

void NoticePopupHost::bindRegistered()
{
    std::shared_ptr<AppNoticePresentationService> service =
        DependencyContainer::instance().tryFind<AppNoticePresentationService>();
    // The old presenter goes first, so its pop-up is closed before the new one can open its own.
    presenter_.reset();
    if (service)
        presenter_ = std::make_unique<NoticePopupPresenter>(std::move(service), window_);
}

void NoticePopupHost::unbind()
{
    presenter_.reset();
}

} // namespace tavrin
