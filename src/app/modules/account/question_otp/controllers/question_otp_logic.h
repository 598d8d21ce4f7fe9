#pragma once

#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"
#include "app/utils/validation/form_key.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tavrin {

class AccountFlowNavigation;
class ApiProvider;
class ApiProviderOld;
class SecurityAnswerCheck;

// The security-question page's controller: loads the account's question
// from the older API and, once the answer is confirmed, opens the reset
// page with the token the confirmation gave.
class QuestionOtpLogic : public Lifecycle, public std::enable_shared_from_this<QuestionOtpLogic> {
public:
    struct Services {
        std::shared_ptr<ApiProviderOld> oldApi;
        // The reset request's client.
        std::shared_ptr<const ApiProvider> api;
        std::shared_ptr<AccountFlowNavigation> navigation;
        // None until the server offers the check: every answer is then
        // refused.
        std::shared_ptr<SecurityAnswerCheck> answerCheck;
    };

    QuestionOtpLogic(QuestionState state, Services services);
    ~QuestionOtpLogic() override;

    const Observable<QString> &question() const noexcept { return question_; }
    const QuestionState &state() const noexcept { return state_; }
    FormKey &formKey() noexcept { return formKey_; }

    // Loads the question; a failed lookup or an answer of another shape
    // keeps the question shown, silently.
    QCoro::Task<void> getQuestion();
    // The verify button: a confirmed answer opens the reset page; a
    // refused one keeps this page.
    QCoro::Task<void> verify(QString answer);

protected:
    void onInit() override;

private:
    QuestionState state_;
    Services services_;
    Observable<QString> question_;
    FormKey formKey_;
    bool isChecking_ = false;
};

} // namespace tavrin
