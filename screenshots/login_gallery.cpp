#include "screenshots/login_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/account/login/bindings/login_binding.h"
#include "app/modules/account/login/controllers/login_logic.h"
#include "app/modules/account/login/views/forget_password_chooser.h"
#include "app/modules/account/login/views/login_page.h"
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
    container.remove<LoginLogic>({}, true);
    LoginBinding::dependencies(container, {});
    return std::make_unique<LoginPage>(LoginFlowPages{}, container);
}

// The page with the chooser laid over it as it shows over the window.
class ChooserOverPage : public QWidget {
public:
    ChooserOverPage() : page_(freshLoginPage().release()), chooser_(new ForgetPasswordChooser(page_))
    {
        page_->setParent(this);
        chooser_->setParent(this);
        chooser_->setWindowFlags(Qt::Widget);
        chooser_->show();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        page_->setGeometry(rect());
        chooser_->setGeometry(QRect(QPoint(), event->size()));
        chooser_->raise();
    }

private:
    LoginPage *page_;
    ForgetPasswordChooser *chooser_;
};

} // namespace

std::unique_ptr<QWidget> loginPageScreen(const ScreenContext &)
{
    return freshLoginPage();
}

std::unique_ptr<QWidget> loginChooserScreen(const ScreenContext &)
{
    return std::make_unique<ChooserOverPage>();
}

} // namespace tavrin
