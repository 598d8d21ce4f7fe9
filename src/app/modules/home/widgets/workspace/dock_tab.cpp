/*
 * Shows a title and a close button in a tab of fixed height and works out how wide the tab would
 * like to be. Pointer gestures on the tab go to a DockGesture with the caller's actions. Selection
 * is fixed at construction, so showing another selection takes a new tab.
 */
#include "app/modules/home/widgets/workspace/dock_tab.h"

#include "app/modules/home/widgets/workspace/dock_icon_button.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

namespace tavrin {

DockTab::DockTab(const QString &title, bool selected, DockGestureActions gesture, std::function<void()> onClose,
                 QWidget *parent)
    : QWidget(parent), selected_(selected), label_(new ElidedTextLabel(1, this)),
      close_(new DockIconButton(Icon::dockClose, &FullDesktopPalette::muted, QString(), this))
{
    // Here height is the class's constant of 32, which hides QWidget::height().
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    // The bottom margin of 2 keeps the row clear of the selected tab's underline.
    row->setContentsMargins(10, 0, 4, 2);
    row->setSpacing(4);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    label_->setText(title);
    connect(close_, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose)
            onClose();
    });
    new DockGesture(this, std::move(gesture));
    // Sets the 12 px font, so it has to run before the title is measured below.
    applyStyle();
    // Tabs take their title's width when there is room and share a narrow
    // strip down to a short cut title.
    const int textWidth = QFontMetrics(label_->textFont()).horizontalAdvance(title);
    // Adds 49 px to the text for margins, spacing, button and slack. A text of 40 px prefers 89
    // and may shrink to 72; one of 10 px prefers 59, which is then its minimum too; one of 300 px
    // stops at 220.
    preferredWidth_ = std::min(220, textWidth + 10 + 4 + 4 + 25 + 6);
    setMinimumWidth(std::min(preferredWidth_, 72));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString DockTab::title() const { return label_->text(); }

QSize DockTab::sizeHint() const { return {preferredWidth_, height}; }

void DockTab::applyStyle()
{
    QFont font = label_->textFont();
    font.setPixelSize(12);
    label_->setTextFont(font);
    label_->setTextColor(selected_ ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this));
    update();
}

void DockTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), selected_ ? FullDesktopPalette::selected(this) : FullDesktopPalette::panel(this));
    // The underline takes the last two pixel rows, y 30 and 31.
    if (selected_)
        painter.fillRect(QRect(0, height - 2, width(), 2), FullDesktopPalette::blue(this));
}

void DockTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
