/*
 * Builds the sign-in page alone or with a dialog laid over it. Both forms start from
 * freshLoginPage, which replaces the controller in the global container, so nothing entered for
 * one picture carries over to the next. DialogOverPage turns the dialog into an ordinary child
 * widget, so that page and dialog land in a single picture.
 */
#include "screenshots/login_gallery.h"

#include "screenshots/account_flows_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/account/login/bindings/login_binding.h"
#include "app/modules/account/login/controllers/login_logic.h"
#include "app/modules/account/login/views/forget_password_chooser.h"
#include "app/modules/account/login/views/login_flow_dialog.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/account/signup/views/signup_page.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"
#include "app/utils/container/dependency_container.h"

#include <QResizeEvent>

namespace tavrin {

namespace {

// A fresh controller for each picture: the page's binding registers it,
// as the route does.
std::unique_ptr<LoginPage> freshLoginPage()
{
    KeyTranslator::install();
    DependencyContainer &container = DependencyContainer::instance();
    // The old controller has to go before the binding runs, and the page comes last because it is
    // built from the container.
    container.remove<LoginLogic>({}, true);
    LoginBinding::dependencies(container, {});
    LoginFlowPages flows;
    flows.offlineResearchEntry = [](QWidget *parent) -> QWidget * { return new ZivOfflineResearchButton(parent); };
    return std::make_unique<LoginPage>(std::move(flows), container);
}

// The page with one of its dialogs laid over it as it shows over the
// window.
class DialogOverPage : public QWidget {
public:
    template <typename MakeDialog>
    explicit DialogOverPage(MakeDialog makeDialog) : page_(freshLoginPage().release()), dialog_(makeDialog(page_))
    {
        page_->setParent(this);
        dialog_->setParent(this);
        // Plain widget flags keep the dialog inside this widget rather than in a window of its
        // own. Setting flags hides a widget, so show has to follow.
        dialog_->setWindowFlags(Qt::Widget);
        dialog_->show();
    }

protected:
    // No layout manages the two children, so both are sized here to fill the widget, with the
    // dialog raised above the page.
    void resizeEvent(QResizeEvent *event) override
    {
        page_->setGeometry(rect());
        dialog_->setGeometry(QRect(QPoint(), event->size()));
        dialog_->raise();
    }

private:
    LoginPage *page_;
    QWidget *dialog_;
};

} // namespace

std::unique_ptr<QWidget> loginPageScreen(const ScreenContext &)
{
    return freshLoginPage();
}

std::unique_ptr<QWidget> loginChooserScreen(const ScreenContext &)
{
    return std::make_unique<DialogOverPage>([](QWidget *page) { return new ForgetPasswordChooser(page); });
}

std::unique_ptr<QWidget> loginSignupDialogScreen(const ScreenContext &context)
{
    // Runs before the sign-up page exists, as that page is made inside the DialogOverPage
    // constructor.
    useAccountBackend(context);
    return std::make_unique<DialogOverPage>(
        [](QWidget *page) { return new LoginFlowDialog(std::make_unique<SignupPage>(), page); });
}

} // namespace tavrin
