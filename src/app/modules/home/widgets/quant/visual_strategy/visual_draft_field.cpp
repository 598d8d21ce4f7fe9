/*
 * Holds the text being typed apart from the value the host last gave, and hands it over through a
 * callback. Enter and loss of focus both end in commit(), which shows or hides the error line by
 * the callback's answer. setText() serves refreshes and leaves typing alone when the value is
 * unchanged, while reset() replaces names, text and error without comparing.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_draft_field.h"

#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

VisualDraftField::VisualDraftField(const QString &key, const QString &text, VisualParameterRules::FieldKind kind,
                                   std::function<bool(const QString &)> onCommit, QWidget *parent)
    : QWidget(parent), text_(text), onCommit_(std::move(onCommit))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    edit_ = new QLineEdit(text, this);
    edit_->setObjectName(key);
    edit_->setFixedHeight(28);
    edit_->setStyleSheet(visualFieldStyle(visualColors(parent)));
    if (kind == VisualParameterRules::FieldKind::whole)
        edit_->setInputMethodHints(Qt::ImhDigitsOnly);
    else if (kind == VisualParameterRules::FieldKind::decimal)
        edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::returnPressed, this, [this] { commit(); });
    column->addWidget(edit_);
    error_ = visualText(QStringLiteral("请输入有效值"), this,
                        {.size = 9, .color = QColor::fromRgba(desktopRoleColors(Brightness::dark).loss), .maxLines = 1});
    error_->setObjectName(key + QStringLiteral("-error"));
    error_->hide();
    column->addWidget(error_);
}

void VisualDraftField::setText(const QString &text)
{
    // The comparison is with the last text given, not with the edit's content: a refresh that
    // repeats "14" while the user has typed "20" returns here and keeps the "20".
    if (text == text_)
        return;
    text_ = text;
    edit_->setText(text);
    invalid_ = false;
    error_->hide();
}

void VisualDraftField::reset(const QString &key, const QString &text)
{
    edit_->setObjectName(key);
    // Without the empty test a field with no name would leave its error label findable as
    // "-error".
    error_->setObjectName(key.isEmpty() ? QString() : key + QStringLiteral("-error"));
    text_ = text;
    edit_->setText(text);
    invalid_ = false;
    error_->hide();
}

bool VisualDraftField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && event->type() == QEvent::FocusOut)
        commit();
    return QWidget::eventFilter(watched, event);
}

void VisualDraftField::commit()
{
    // The callback can destroy this field, so no member may be touched after the call until this
    // guard is checked.
    const QPointer<VisualDraftField> alive(this);
    // The commit may update the draft, whose views then rebuild.
    const std::function<bool(const QString &)> onCommit = onCommit_;
    const bool accepted = onCommit(edit_->text());
    if (!alive)
        return;
    invalid_ = !accepted;
    error_->setVisible(invalid_);
}

} // namespace tavrin
