#pragma once

#include "app/utils/reactive/listener_list.h"
#include "app/utils/validation/form_key.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class AccountFlowNavigation;
class OtpState;

// The controller of one code view: the typed code, whether it is complete,
// the check and the resend button. The view makes it for its state, starts
// it when it opens and closes it when it goes; the state outlives it.
class OtpLogic : public std::enable_shared_from_this<OtpLogic> {
public:
    static constexpr int codeLength = 6;

    OtpLogic(std::shared_ptr<OtpState> state, std::shared_ptr<AccountFlowNavigation> navigation);
    ~OtpLogic();
    OtpLogic(const OtpLogic &) = delete;
    OtpLogic &operator=(const OtpLogic &) = delete;

    const std::shared_ptr<OtpState> &state() const noexcept { return state_; }
    // The failed-check animation of the code cells (a shake per event).
    const ListenerList<> &errorEvents() const noexcept { return errorEvents_; }
    // The view's sections that follow the controller rebuild on this.
    const ListenerList<> &changed() const noexcept { return changed_; }
    FormKey &formKey() noexcept { return formKey_; }

    // The last complete code: it stays when a character is deleted.
    const QString &code() const noexcept { return code_; }
    bool isComplete() const noexcept { return isComplete_; }

    // The view opens: the first code goes out unless this state's countdown
    // still runs from an earlier opening.
    void start();
    // The view goes: no more events.
    void close();

    // Every change of the code cells.
    void checkComplete(const QString &text);
    // The submit button and the sixth character. A failed check shakes the
    // cells and passes the error on; a check already running does nothing.
    QCoro::Task<void> submit();
    // The resend button.
    void resend();

private:
    std::shared_ptr<OtpState> state_;
    std::shared_ptr<AccountFlowNavigation> navigation_;
    ListenerList<> errorEvents_;
    ListenerList<> changed_;
    FormKey formKey_;
    QString code_;
    bool isComplete_ = false;
    bool closed_ = false;
};

} // namespace tavrin
