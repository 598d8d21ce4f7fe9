/*
 * Lays out a frameless card with a title, a caption and two action rows, which UploadChoices holds
 * together with the observable upload state. Both rows close the dialog, and closing deletes it,
 * so a pointer kept from outside must be one that notices the deletion. The upload callback is
 * therefore run from the application's event loop and not from the dialog.
 */
#include "app/modules/settings/editors/views/image_upload_dialog.h"

#include "app/modules/settings/editors/views/profile_text.h"
#include "app/modules/settings/editors/views/upload_choices.h"
#include "app/modules/settings/widgets/desktop_panel_decoration.h"
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kRowGap = 12;

} // namespace

ImageUploadDialog::ImageUploadDialog(const QString &title, const QString &uploadLabel,
                                     const Observable<bool> &uploading, std::function<void()> onUpload,
                                     QWidget *parent)
    : QDialog(parent)
{
    // Without a frame and with a translucent background, only what paintEvent() and the child
    // widgets draw is visible.
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    upload_ = new SettingsDesktopActionTile({uploadLabel, QStringLiteral("选择并上传新图片"),
                                             lineIcon(Icon::photoLibrary), nullptr, true,
                                             std::nullopt, [this, onUpload = std::move(onUpload)] {
                                                 // close() schedules the deletion of the dialog, and
                                                 // this lambda goes with it. The timer holds its own
                                                 // copy of onUpload and uses qApp as context, so the
                                                 // call still takes place when the dialog no longer
                                                 // exists.
                                                 close();
                                                 // The dialog is gone before the file dialog opens.
                                                 QTimer::singleShot(0, qApp, onUpload);
                                             }});
    cancel_ = new SettingsDesktopActionTile({keyText(QStringLiteral("Cancel")), QStringLiteral("取消并关闭"),
                                             lineIcon(Icon::close), nullptr, false, std::nullopt,
                                             [this] { close(); }});
    choices_ = new UploadChoices({upload_, cancel_}, uploading, kRowGap, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 24);
    column->setSpacing(8);
    column->addWidget(new ProfileText(
        title, {&TextSchemeExtension::titleLargeTextStyle, &ColorSchemeExtension::onSurfaceColor, 800}, this));
    column->addWidget(new ProfileText(QStringLiteral("选择图片更新方式"), ProfileText::label(), this));
    column->addSpacing(10);
    column->addWidget(choices_);
    // Leaves 56 pixels of the parent's window free, within 280 and maxWidth: a window 400 wide
    // gives 344, one 300 wide gives 280 and one 1200 wide gives 460. Without a parent the width is
    // maxWidth.
    setFixedWidth(parent ? qMin(maxWidth, qMax(280, parent->window()->width() - 56)) : maxWidth);
}

void ImageUploadDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    desktopPanelDecoration(this).paint(painter, QRectF(rect()));
}

} // namespace tavrin
