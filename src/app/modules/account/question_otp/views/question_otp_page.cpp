#include "app/modules/account/question_otp/views/question_otp_page.h"

#include "app/data/providers/api_provider.h"
#include "app/data/providers/api_provider_old.h"
#include "app/modules/account/flow/views/account_page_frame.h"
#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/account/flow/views/account_views.h"
#include "app/modules/account/flow/views/widget_account_flow_navigation.h"
#include "app/modules/account/question_otp/controllers/old_api_security_answer_check.h"
#include "app/modules/account/question_otp/controllers/question_otp_logic.h"
#include "app/modules/account/question_otp/controllers/security_answer_check.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/other/outlined_text_field.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

QuestionOtpPage::QuestionOtpPage(QuestionState state, QWidget *parent)
    : AccountPage(parent), logic_(registeredController<QuestionOtpLogic>([&state] {
          DependencyContainer &container = DependencyContainer::instance();
          const auto oldApi = container.find<ApiProviderOld>(ApiProviderOld::containerTag());
          std::shared_ptr<SecurityAnswerCheck> answerCheck = container.tryFind<SecurityAnswerCheck>();
          if (!answerCheck)
              answerCheck = std::make_shared<OldApiSecurityAnswerCheck>(oldApi);
          return std::make_shared<QuestionOtpLogic>(
              state, QuestionOtpLogic::Services{oldApi, container.find<ApiProvider>(),
                                                WidgetAccountFlowNavigation::shared(), std::move(answerCheck)});
      })),
      title_(accountPlainLabel(nullptr)), tips_(accountPlainLabel(nullptr)), questionLabel_(accountPlainLabel(nullptr)),
      question_(accountPlainLabel(nullptr)),
      answer_(new OutlinedTextField({.label = keyText(QStringLiteral("question_answer")),
                                     .validator =
                                         [](const std::optional<QString> &text) {
                                             return ValidatorUtil::instance().required(text);
                                         },
                                     .onSaved = {},
                                     .onChanged = {}})),
      verify_(new AccountSubmitButton(QString(), buttonHeight))
{
    questionLabel_->setWordWrap(false);
    question_->setObjectName(QStringLiteral("questionText"));
    question_->installEventFilter(this);

    auto *frame = new AccountPageFrame([navigation = WidgetAccountFlowNavigation::shared()] { navigation->back(); }, this);
    QVBoxLayout *column = frame->content();
    column->addWidget(title_);
    column->addSpacing(12);
    column->addWidget(tips_);
    column->addSpacing(sectionGap);
    auto *questionRow = new QHBoxLayout;
    questionRow->setSpacing(0);
    questionRow->addWidget(questionLabel_, 0, Qt::AlignTop);
    questionRow->addWidget(question_, 1);
    column->addLayout(questionRow);
    column->addSpacing(sectionGap);
    column->addWidget(answer_);
    column->addSpacing(24);
    column->addWidget(verify_);
    column->addStretch(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    const QPointer<QuestionOtpPage> page(this);
    logic_->formKey().attach({{[page] { return !page || page->answer_->validate(); }, {}}});
    connect(verify_, &QAbstractButton::clicked, this, [this] {
        runFromView(logic_->verify(answer_->editor()->text()), QStringLiteral("Security answer"));
    });
    subscriptions_.push_back(logic_->question().subscribe([this](const QString &text) { showQuestion(text); }));
    retranslate();
    applyTheme();
    showQuestion(logic_->question()());
}

QuestionOtpPage::~QuestionOtpPage() = default;

void QuestionOtpPage::showQuestion(const QString &question)
{
    question_->setText(question);
    // Without a question there is nothing to tap.
    question_->setCursor(question.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

bool QuestionOtpPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == question_ && event->type() == QEvent::MouseButtonRelease && !question_->text().isEmpty() &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        runFromView(logic_->getQuestion(), QStringLiteral("Security question lookup"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuestionOtpPage::retranslate()
{
    title_->setText(keyText(QStringLiteral("login_loginPage_securityQuestion")));
    tips_->setText(keyText(QStringLiteral("question_resetAccountTips")));
    questionLabel_->setText(keyText(QStringLiteral("question_title")) + QStringLiteral(": "));
    verify_->setText(keyText(QStringLiteral("question_verify")));
}


void QuestionOtpPage::applyTheme()
{
    styleAccountHeadline(*title_);
    styleAccountTips(*tips_);
    TextStyle line = TextSchemeExtension::bodyLargeTextStyle(this);
    line.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*questionLabel_, line);
    line.color = ColorSchemeExtension::primaryColor(this).rgba();
    applyTextStyle(*question_, line);
}

} // namespace tavrin
