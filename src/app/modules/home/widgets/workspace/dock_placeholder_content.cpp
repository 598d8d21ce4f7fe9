/*
 * Shows a centred card with an icon, a title and a short message, painted in the palette's
 * colours. The constructor builds the nested layouts once and then applies the texts and colours.
 * A style or language change applies them again from the untranslated sources. After such a
 * change, and after each resize, the height the card would need is measured again, and the message
 * is hidden when it does not fit.
 */
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/workspace/dock_glyph_icon.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

const QString kMessage = QStringLiteral("此窗口的内容暂未开放");
constexpr int kCardMaximumWidth = 300;

// The name keeps the alpha channel as #AARRGGBB, a form Qt style sheets read, so translucent
// palette colours stay translucent.
QString colour(const QColor &color) { return color.name(QColor::HexArgb); }

// The raised box with a thin border around the icon and the texts.
class Card final : public QWidget {
public:
    explicit Card(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the middle of the 1 px border on pixel centres: a card 300 px
        // wide is outlined from 0.5 to 299.5, so the line stays sharp and is not cut off at the
        // edge.
        BoxDecoration{FullDesktopPalette::raised(this), 8, FullDesktopPalette::line(this), 1, {}}.paint(
            painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

DockPlaceholderContent::DockPlaceholderContent(QString title, QWidget *parent)
    : QWidget(parent), sourceTitle_(std::move(title)), card_(new Card(this)), title_(new WrappedTextLabel(card_)),
      message_(new WrappedTextLabel(card_))
{
    setObjectName(QStringLiteral("dockPlaceholder"));
    auto *outer = new QVBoxLayout(this);
    // The frame lays its buttons over the top row of a docked content.
    outer->setContentsMargins(12, DockPanelFrame::dockedTitleHeight, 12, 12);
    // Not aligned, so that the wrapped texts get the height their width needs.
    auto *row = new QHBoxLayout;
    // The stretches of 1, 12 and 1 give the card about 12/14 of the row, say 240 of 280 px. Once
    // the card reaches its maximum width, the rest goes to the two sides and keeps it centred.
    row->addStretch(1);
    row->addWidget(card_, 12);
    row->addStretch(1);
    card_->setMaximumWidth(kCardMaximumWidth);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(6);
    column->addWidget(new DockGlyphIcon(Icon::dockLayout, 22, card_), 0, Qt::AlignHCenter);
    for (QLabel *label : {title_, message_}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    applyStyle();
}

void DockPlaceholderContent::applyStyle()
{
    // Translates from the stored source title, not from the label's present text, so that a second
    // language change still finds its catalogue entry.
    title_->setText(fullDesktopText(sourceTitle_));
    message_->setText(fullDesktopText(kMessage));
    title_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(colour(FullDesktopPalette::text(this))));
    message_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colour(FullDesktopPalette::muted(this))));
    card_->update();
    update();
}

void DockPlaceholderContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::panel(this));
}

void DockPlaceholderContent::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) {
        // The texts and fonts have to be set before the fit is measured, because they decide the
        // wrapped heights.
        applyStyle();
        fitMessage();
    }
    QWidget::changeEvent(event);
}

void DockPlaceholderContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitMessage();
}

// A short panel shows the title alone rather than a message cut in half.
void DockPlaceholderContent::fitMessage()
{
    const QMargins outer = layout()->contentsMargins();
    const QMargins inner = card_->layout()->contentsMargins();
    const int spacing = card_->layout()->spacing();
    // The lower bound of 1 keeps the width positive when the card is narrower than its own side
    // margins.
    const int textWidth = std::max(1, card_->width() - inner.left() - inner.right());
    // Item 0 is the icon, because the constructor adds it to the column first.
    const int icon = card_->layout()->itemAt(0)->sizeHint().height();
    // Adds up the card with its message showing, whether or not it shows now, so hiding the
    // message cannot change the next answer. With an icon of 22, a title of 18 and a message of 16
    // px, this is 14 + 14 + 22 + 12 + 18 + 16 = 96. The outer margins take 32 + 12, so the message
    // appears from a height of 140 px.
    const int needed = inner.top() + inner.bottom() + icon + 2 * spacing + title_->heightForWidth(textWidth)
                       + message_->heightForWidth(textWidth);
    message_->setVisible(needed <= height() - outer.top() - outer.bottom());
}

} // namespace tavrin
