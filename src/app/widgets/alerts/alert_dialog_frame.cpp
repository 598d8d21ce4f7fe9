#include "app/widgets/alerts/alert_dialog_frame.h"

#include "app/widgets/alerts/close_icon_button.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr QMargins kPadding(24, 12, 12, 24);
// The content keeps the card's side padding on both sides: the close icon
// sits further out on the right.
constexpr int kContentRightInset = 12;

} // namespace

AlertDialogFrame::AlertDialogFrame(int width, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), close_(new CloseIconButton(this)),
      content_(new QVBoxLayout)
{
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(width);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->addStretch(1);
    title->addWidget(close_);
    content_->setContentsMargins(0, 0, kContentRightInset, 0);
    content_->setSpacing(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding);
    layout->setSpacing(0);
    layout->addLayout(title);
    layout->addLayout(content_);
    connect(close_, &QAbstractButton::clicked, this, &QDialog::reject);
}

QLabel *AlertDialogFrame::plainTextLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void AlertDialogFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(card, ColorSchemeExtension::surfaceColor(this));
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    painter.drawPath(card);
}

void AlertDialogFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AlertDialogFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyTheme();
        adjustSize();
        update();
    }
    QDialog::changeEvent(event);
}

} // namespace tavrin
