/*
 * Edits one text value by keeping `nickName_` in step with the field: the field's change callback
 * writes it, and `submit` validates the field before handing `nickName_` on. The same field serves
 * the compact and the desktop form, since it goes to the frame as the shared `editor`. The side
 * panel is filled once and does not follow the typing.
 */
#include "app/modules/settings/editors/views/page_text_editor.h"

#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_pages.h"
#include "app/modules/settings/editors/views/profile_text.h"
#include "app/utils/format/key_text.h"
#include "app/utils/validation/validator_util.h"
#include "app/widgets/other/outlined_text_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin {

PageTextEditor::PageTextEditor(Settings settings, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), onBack_(onBack ? std::move(onBack) : &ProfilePages::back),
      nickName_(settings_.value)
{
    // `nickName_` already holds the initial value, so "OK" without an edit saves that value again,
    // provided it is not empty.
    field_ = new OutlinedTextField({.label = settings_.hintText,
                                    .validator = [](const std::optional<QString> &text) {
                                        return ValidatorUtil::instance().required(text);
                                    },
                                    .onSaved = {},
                                    .onChanged = [this](const QString &text) { nickName_ = text; }});
    field_->editor()->setText(settings_.value);
    // The side panel keeps the value the page was opened with.
    current_ = new ProfileText(ProfileText::orDashes(settings_.value), ProfileText::largeValue());
    frame_ = new ProfileEditorFrame({.title = settings_.title,
                                     .shellSubtitle = QStringLiteral("编辑并保存个人资料"),
                                     .shellGlyph = Icon::editNote,
                                     .sideTitle = QStringLiteral("当前内容"),
                                     .sideDescription = QStringLiteral("查看当前个人资料"),
                                     .sideContent = current_,
                                     .mainDescription = QStringLiteral("填写新内容并确认修改"),
                                     .editor = field_,
                                     .buttonLabel = keyText(QStringLiteral("OK")),
                                     .onButton = [this] { submit(); },
                                     .onBack = onBack_},
                                    this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

// A refused text stops here, with nothing saved and the page still open. Otherwise the save
// callback runs before the step back, and stepping back comes last because it may end the page's
// life. With `popAfterSave` false, leaving the page is up to the owner.
void PageTextEditor::submit()
{
    if (!field_->validate())
        return;
    if (settings_.onSave)
        settings_.onSave(nickName_);
    if (settings_.popAfterSave)
        onBack_();
}

} // namespace tavrin
