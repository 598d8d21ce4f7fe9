/*
 * Builds the pop-up for one notice and sizes it to its content. The constructor lays out a hidden
 * image label, the title and a scrolling text area, then asks for the image, applies the theme and
 * fits the dialog. An image held in memory is shown during construction; any other arrives later
 * through a detached task, which makes the dialog fit itself again.
 */
#include "app/widgets/notice_popup/notice_popup_dialog.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kGap = 12;
constexpr int kImageGap = 16;

} // namespace

// The initialisers depend on the order of the members in the class: item_ comes before the labels
// that read it, and textArea_ before text_, which is its child.
NoticePopupDialog::NoticePopupDialog(std::shared_ptr<const AppNoticePresentationItemDTO> item, QWidget *parent)
    : AlertDialogFrame(width, parent), item_(std::move(item)), image_(new QLabel(this)),
      title_(plainTextLabel(item_->effectiveTitle(), this)), textArea_(new QScrollArea(this)),
      text_(plainTextLabel(displayText(*item_), textArea_))
{
    setWindowTitle(item_->effectiveTitle());
    image_->setTextFormat(Qt::PlainText);
    image_->setAlignment(Qt::AlignCenter);
    image_->setContentsMargins(0, 0, 0, kImageGap);
    image_->hide();
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textArea_->setWidget(text_);
    textArea_->setWidgetResizable(true);
    // On the card's own surface.
    text_->setAutoFillBackground(false);
    textArea_->viewport()->setAutoFillBackground(false);
    textArea_->setFrameShape(QFrame::NoFrame);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setVisible(!text_->text().isEmpty());

    QVBoxLayout *column = content();
    column->addWidget(image_);
    column->addWidget(title_);
    column->addSpacing(kGap);
    column->addWidget(textArea_);
    loadImage();
    applyTheme();
    adjustSize();
}

// The title is compared after the fallback, so a summary that repeats it is dropped too. A body of
// "<p>Hello</p>" becomes "Hello", and under the title "Hello" the result is empty, which hides the
// text area.
QString NoticePopupDialog::displayText(const AppNoticePresentationItemDTO &item)
{
    QString text = QTextDocumentFragment::fromHtml(item.body).toPlainText().trimmed();
    if (text.isEmpty())
        text = item.summary.trimmed();
    return text == item.effectiveTitle() ? QString() : text;
}

// Starts from the fixed `width` constant, which hides QWidget::width() here, so the result does
// not depend on the dialog having been laid out. With margins of, say, 20 and 24 on each side it
// is 440 - 40 - 48 = 352.
int NoticePopupDialog::contentWidth() const
{
    const QMargins frame = layout()->contentsMargins();
    const QMargins inner = content()->contentsMargins();
    return width - frame.left() - frame.right() - inner.left() - inner.right();
}

void NoticePopupDialog::loadImage()
{
    const QUrl url(item_->imageUrl);
    if (!NetworkImageLoader::isLoadable(url))
        return;
    const QImage held = NetworkImageLoader::shared().cached(url);
    if (!held.isNull()) {
        showImage(held);
        return;
    }
    startDetached(fetchImage(url), QStringLiteral("the notice pop-up's image"));
}

QCoro::Task<void> NoticePopupDialog::fetchImage(QUrl url)
{
    // The dialog can be closed and deleted during the wait.
    const QPointer<NoticePopupDialog> self(this);
    const QImage image = co_await NetworkImageLoader::shared().load(url);
    // A failed load shows no image at all.
    if (self && !image.isNull())
        self->showImage(image);
}

void NoticePopupDialog::showImage(const QImage &image)
{
    const qreal ratio = devicePixelRatioF();
    // The gap is the label's bottom margin, so it comes off the height to keep the label within
    // maximumImageHeight. The image is scaled in device pixels: at ratio 2 a box of 352 x 224
    // becomes 704 x 448, and an image of 1000 x 500 is scaled to 704 x 352 and shown as 352 x 176.
    // Smaller images are enlarged to the box.
    const QSize box(contentWidth(), maximumImageHeight - kImageGap);
    QPixmap pixmap = QPixmap::fromImage(image).scaled(box * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    image_->setPixmap(pixmap);
    image_->show();
    adjustSize();
}

void NoticePopupDialog::applyTheme()
{
    TextStyle title = TextSchemeExtension::headlineSmallTextStyle(this);
    title.fontWeight = 700;
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    TextStyle body = TextSchemeExtension::bodyMediumTextStyle(this);
    body.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    // Must come before the height is measured, since heightForWidth depends on the font.
    applyTextStyle(*text_, body);
    // As tall as the text, up to the limit; the rest scrolls.
    textArea_->setFixedHeight(std::clamp(text_->heightForWidth(contentWidth()), 0, maximumTextHeight));
}

} // namespace tavrin
