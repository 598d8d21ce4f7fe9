#pragma once

#include "app/modules/account/flow/views/account_page.h"
#include "app/modules/account/forget_password/controllers/question_state.h"
#include "app/utils/reactive/subscription.h"


#include <memory>
#include <vector>

class QLabel;

namespace tavrin {

class AccountSubmitButton;
class OutlinedTextField;
class QuestionOtpLogic;

// The security-question page: the account's question (a tap on it loads it
// again), the answer field and the verify button.
class QuestionOtpPage : public AccountPage {
    Q_OBJECT

public:
    static constexpr int buttonHeight = 50;
    static constexpr int sectionGap = 40;

    explicit QuestionOtpPage(QuestionState state, QWidget *parent = nullptr);
    ~QuestionOtpPage() override;

    QuestionOtpLogic &logic() const { return *logic_; }
    QLabel *questionLabel() const { return questionLabel_; }
    QLabel *questionText() const { return question_; }
    OutlinedTextField *answerField() const { return answer_; }
    AccountSubmitButton *verifyButton() const { return verify_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showQuestion(const QString &question);
    void retranslate() override;
    void applyTheme() override;

    std::shared_ptr<QuestionOtpLogic> logic_;
    QLabel *title_;
    QLabel *tips_;
    QLabel *questionLabel_;
    QLabel *question_;
    OutlinedTextField *answer_;
    AccountSubmitButton *verify_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
