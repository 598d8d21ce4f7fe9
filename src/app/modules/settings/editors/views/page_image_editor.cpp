/*
 * Shows the current image in a frame for both forms and runs its replacement from the button to
 * the save callback. openChoices() picks the sheet or the dialog, both lead to startUpload(), and
 * the logic object hands the resulting address to uploaded(). The upload is detached and can
 * outlast the page, so the callbacks leading back here hold a QPointer. The button follows the
 * logic's uploading state, which the sheet and the dialog receive too.
 */
#include "app/modules/settings/editors/views/page_image_editor.h"

#include "app/modules/account/flow/views/account_submit_button.h"
#include "app/modules/settings/bindings/settings_binding.h"
#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/editors/views/image_upload_dialog.h"
#include "app/modules/settings/editors/views/image_upload_sheet.h"
#include "app/modules/settings/editors/views/profile_card.h"
#include "app/modules/settings/editors/views/profile_editor_frame.h"
#include "app/modules/settings/editors/views/profile_image_thumb.h"
#include "app/modules/settings/editors/views/profile_image_view.h"
#include "app/modules/settings/editors/views/profile_pages.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/screen/screen_adapter.h"

#include <QVBoxLayout>

namespace tavrin {

PageImageEditor::PageImageEditor(Settings settings, DependencyContainer &container, std::function<void()> onBack,
                                 QWidget *parent)
    : PageImageEditor(std::move(settings), SettingsBinding::logic(container), std::move(onBack), parent)
{
}

// An empty onBack is replaced by ProfilePages::back, so onBack_ can be called without a check.
PageImageEditor::PageImageEditor(Settings settings, std::shared_ptr<SettingsLogic> logic,
                                 std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), logic_(std::move(logic)),
      onBack_(onBack ? std::move(onBack) : &ProfilePages::back)
{
    auto *card = new ProfileCard;
    compactView_ = new ProfileImageView(settings_.imageUrl,
                                        qRound(ScreenAdapter::instance().scaledHeight(compactViewHeight)), card);
    card->column()->addWidget(compactView_);
    desktopView_ = new ProfileImageView(settings_.imageUrl, desktopViewHeight);
    preview_ = new ProfileImageThumb(ProfileImageThumb::Shape::rounded, QSize());
    preview_->setUrl(settings_.imageUrl);
    frame_ = new ProfileEditorFrame({.title = settings_.title,
                                     .shellSubtitle = QStringLiteral("预览并更换图片"),
                                     .shellGlyph = Icon::image,
                                     .sideTitle = QStringLiteral("图片预览"),
                                     .sideDescription = QStringLiteral("当前图片预览"),
                                     .sideContent = preview_,
                                     .mainDescription = QStringLiteral("预览并更换图片"),
                                     .compactView = card,
                                     .desktopView = desktopView_,
                                     .buttonLabel = settings_.buttonText,
                                     .desktopButtonWidth = desktopButtonWidth,
                                     .onButton = [this] { openChoices(); },
                                     .onBack = onBack_},
                                    this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // Created after the frame and kept out of the layout, so it can lie over the whole page.
    sheet_ = new ImageUploadSheet(settings_.buttonText, logic_->uploading(), [this] { startUpload(); }, this);
    const auto follow = [button = frame_->button()](const bool &running) {
        button->setBusy(running);
        button->setEnabled(!running);
    };
    // Called once by hand, since an upload may already be running in the logic object when the
    // page is built.
    follow(logic_->uploading()());
    // As a member, the subscription is destroyed before the QWidget base deletes the child button
    // that the callback points to.
    uploading_ = logic_->uploading().subscribe(follow);
}

PageImageEditor::~PageImageEditor()
{
    if (dialog_)
        dialog_->close();
}

ImageUploadDialog *PageImageEditor::dialog() const
{
    return dialog_;
}

void PageImageEditor::openChoices()
{
    if (!frame_->isDesktopForm()) {
        sheet_->open();
        return;
    }
    // dialog_ turns null by itself once the closed dialog is deleted. Until then a second request
    // is ignored, so two dialogs never stand at once.
    if (dialog_)
        return;
    dialog_ = new ImageUploadDialog(settings_.title, settings_.buttonText, logic_->uploading(),
                                    [page = QPointer<PageImageEditor>(this)] {
                                        if (page)
                                            page->startUpload();
                                    },
                                    this);
    dialog_->open();
}

// The logic object keeps the callback for as long as the upload takes. If the page is deleted
// meanwhile, the QPointer is null and the result is dropped without touching the page.
void PageImageEditor::startUpload()
{
    const QPointer<PageImageEditor> page(this);
    std::function<void(QString)> done = [page](QString url) {
        if (page)
            page->uploaded(url);
    };
    startDetached(logic_->onUploadProof(std::move(done)), QStringLiteral("a profile image change"));
}

// The address is handed over before the page is left. Hiding the sheet does nothing in the desktop
// form, where the dialog has closed itself already. onBack_() stays last because leaving may
// delete this page, so no member should be used after it.
void PageImageEditor::uploaded(const QString &url)
{
    if (settings_.onSave)
        settings_.onSave(url);
    // The sheet first, then the page itself.
    sheet_->hide();
    onBack_();
}

} // namespace tavrin
