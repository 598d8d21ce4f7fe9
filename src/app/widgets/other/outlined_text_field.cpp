/*
 * Combines a framed line editor with an error note and a counter below it. Each text change goes
 * first to refresh, which updates counter, error and frame, and then to the owner's onChanged.
 * Errors stay hidden until validate() is called once; from then on the validator runs again at
 * each refresh. The error label's text is itself the validation result, read by both validate and
 * errorText.
 */
#include "app/widgets/other/outlined_text_field.h"

#include "app/widgets/select_field/outlined_field_frame.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

OutlinedTextField::OutlinedTextField(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), frame_(new OutlinedFieldFrame(this)),
      editor_(new QLineEdit(frame_)), error_(new QLabel(this)), counter_(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    frame_->setLabel(settings_.label);
    frame_->addEditor(editor_);
    column->addWidget(frame_);

    addFieldNotes(*column, *error_, *counter_);

    editor_->setInputMethodHints(settings_.inputHints);
    editor_->setAccessibleName(settings_.label);
    // QLineEdit's own default limit is 32767: 0 means none here.
    if (settings_.maxLength > 0)
        editor_->setMaxLength(settings_.maxLength);
    setObscure(settings_.obscure);
    connect(editor_, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Runs before the callback, so an owner that asks for errorText or counterText in
        // onChanged gets values for the new text.
        refresh();
        if (settings_.onChanged)
            settings_.onChanged(text);
    });
    applyTheme();
    refresh();
}

void OutlinedTextField::setObscure(bool obscure)
{
    settings_.obscure = obscure;
    editor_->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
}

bool OutlinedTextField::validate()
{
    // Never reset in this code, so after the first call the error follows the typing.
    validated_ = true;
    refresh();
    return error_->text().isEmpty();
}

// Hands over the current text without validating it; callers that need a valid value call validate
// first.
void OutlinedTextField::save()
{
    if (settings_.onSaved)
        settings_.onSaved(editor_->text());
}

QString OutlinedTextField::errorText() const { return error_->text(); }

QString OutlinedTextField::counterText() const { return counter_->text(); }

void OutlinedTextField::refresh()
{
    counter_->setVisible(settings_.maxLength > 0);
    // Gives "5/20" for five characters and a limit of 20. The text is set even without a limit,
    // when the label is hidden.
    counter_->setText(QStringLiteral("%1/%2").arg(editor_->text().size()).arg(settings_.maxLength));
    QString shown;
    // No result and an empty string both count as valid, since only a non-empty text shows the
    // error and marks the frame.
    if (validated_ && settings_.validator)
        shown = settings_.validator(editor_->text()).value_or(QString());
    error_->setText(shown);
    error_->setVisible(!shown.isEmpty());
    frame_->setError(!shown.isEmpty());
}

void OutlinedTextField::applyTheme()
{
    applyTextStyle(*editor_, TextSchemeExtension::bodyLargeTextStyle(this));
    styleFieldNotes(*error_, *counter_, this);
    // Needs the font set by styleFieldNotes just before: 2 lines at a spacing of 18 allow 36
    // pixels. A value of 0 or less sets no maximum here.
    if (settings_.errorMaxLines > 0)
        error_->setMaximumHeight(settings_.errorMaxLines * QFontMetrics(error_->font()).lineSpacing());
}

void OutlinedTextField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    // Runs the validator again, so a message it translates appears in the new language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace tavrin
