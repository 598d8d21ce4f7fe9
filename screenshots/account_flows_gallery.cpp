/*
 * Builds one widget per account flow by setting a page in one of two surroundings: ModalBackdrop,
 * which dims the area behind a dialog or sheet, or DesktopRootFrame. Each builder first calls
 * useAccountBackend, because OtpState is made from a client looked up in the shared
 * DependencyContainer. What a screen must show at its first paint is put in place before the page
 * is wrapped: the code sheet's state is filled and its timer started, and the security question is
 * awaited.
 */
#include "screenshots/account_flows_gallery.h"

#include "app/data/providers/api_provider.h"
#include "app/data/providers/api_provider_old.h"
#include "app/localization/key_translator.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/forget_password/views/forget_password_page.h"
#include "app/modules/account/otp/controllers/otp_state.h"
#include "app/modules/account/otp/views/otp_sheet.h"
#include "app/modules/account/question_otp/controllers/question_otp_logic.h"
#include "app/modules/account/question_otp/views/question_otp_page.h"
#include "app/modules/account/reset_password/views/reset_password_page.h"
#include "app/modules/account/signup/views/signup_page.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/layout/desktop_root_frame.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "backend/demo/backend_settings.h"
#include "screenshots/screen_context.h"

#include <QCoroTask>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace tavrin {

namespace {

constexpr int kDialogWidth = 560;


// The window dimmed behind a modal card that holds the view: at the centre
// (a flow dialog) or along the bottom edge (a sheet, which paints itself).
class ModalBackdrop : public QWidget {
public:
    enum class Place { centre, bottom };

    ModalBackdrop(QWidget *view, Place place) : view_(view), place_(place)
    {
        // setParent makes the backdrop own the view and, like setWindowFlags, hides it, so show()
        // has to come last. Qt::Widget clears window flags the view may carry; with them it would
        // open as a window of its own instead of inside the backdrop.
        view_->setParent(this);
        view_->setWindowFlags(Qt::Widget);
        view_->show();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (place_ == Place::centre) {
            // With a backdrop 800 high, a hint of 500 gives 556 at y 122, while a hint of 900 is
            // cut to 736 at y 32; the card, painted 28 beyond the view, then still ends 4 pixels
            // inside the window. The local height hides QWidget::height(), hence this->height().
            const int height = qMin(view_->sizeHint().height() + 56, this->height() - 64);
            view_->setGeometry((width() - kDialogWidth) / 2, (this->height() - height) / 2, kDialogWidth, height);
        } else {
            // The sheet fills a narrow window and is centred in a wide one; at least 48 pixels of
            // dimmed backdrop stay visible above it.
            const int w = qMin(width(), OtpSheet::maximumWidth);
            const int h = qMin(view_->sizeHint().height(), height() - 48);
            view_->setGeometry((width() - w) / 2, height() - h, w, h);
        }
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorSchemeExtension::backgroundColor(this));
        // Must follow the background fill: black at alpha 110 of 255 only darkens what is already
        // painted.
        painter.fillRect(rect(), QColor(0, 0, 0, 110));
        if (place_ != Place::centre)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        // Follows the geometry set in resizeEvent, so the 560 wide view gets a card 608 wide.
        // Children paint after their parent, which puts the view on top.
        card.addRoundedRect(QRectF(view_->geometry()).adjusted(-24, -28, 24, 28), 20, 20);
        painter.fillPath(card, ColorSchemeExtension::surfaceColor(this));
    }

private:
    QWidget *view_;
    Place place_;
};

std::unique_ptr<QWidget> inDialog(QWidget *page)
{
    return std::make_unique<ModalBackdrop>(page, ModalBackdrop::Place::centre);
}

std::unique_ptr<QWidget> framed(QWidget *page)
{
    return std::make_unique<DesktopRootFrame>(page);
}

} // namespace

// The clients of the local back end, registered once for every row (the
// run points the hosts at it before each row opens).
void useAccountBackend(const ScreenContext &)
{
    KeyTranslator::install();
    DependencyContainer &container = DependencyContainer::instance();
    // Only ApiProvider is tested, so both clients have to go on being registered together.
    if (container.isRegistered<ApiProvider>())
        return;
    container.put<ApiProvider>(std::make_shared<ApiProvider>());
    container.put<ApiProviderOld>(std::make_shared<ApiProviderOld>(), {.tag = ApiProviderOld::containerTag()});
}

std::unique_ptr<QWidget> signupScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return inDialog(new SignupPage);
}

std::unique_ptr<QWidget> otpSheetScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    auto state = std::make_shared<OtpState>(DependencyContainer::instance().find<ApiProvider>());
    state->email = BackendSettings::demo().demoUser.username;
    state->purpose = OtpPurpose::passwordReset;
    // A code went out a moment ago: the view opens on the running countdown.
    state->startTimer();
    return std::make_unique<ModalBackdrop>(new OtpSheet(state, WidgetAccountFlowNavigation::shared(), nullptr),
                                           ModalBackdrop::Place::bottom);
}

std::unique_ptr<QWidget> forgetPasswordCodeScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return inDialog(new ForgetPasswordPage(LoginType::email, false, true));
}

std::unique_ptr<QWidget> forgetPasswordQuestionScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return framed(new ForgetPasswordPage(LoginType::email, true, false));
}

std::unique_ptr<QWidget> resetPasswordScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    return framed(new ResetPasswordPage(std::make_shared<OtpState>(DependencyContainer::instance().find<ApiProvider>())));
}

std::unique_ptr<QWidget> questionOtpScreen(const ScreenContext &context)
{
    useAccountBackend(context);
    auto *page = new QuestionOtpPage({LoginType::email, BackendSettings::demo().demoUser.username, QString()});
    // waitFor runs a nested event loop until the task ends, so the question request is over before
    // the page is framed and pictured.
    QCoro::waitFor(page->logic().getQuestion());
    return framed(page);
}

} // namespace tavrin
