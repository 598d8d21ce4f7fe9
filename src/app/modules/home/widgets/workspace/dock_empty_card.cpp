/*
 * Lays out an icon, a message and a flat button in a centred column on a rounded card, and passes
 * clicks on the button to the callback given at construction. Texts and colours are set in one
 * place, applyStyle, which runs at construction and again whenever the style or language changes.
 */
#include "app/modules/home/widgets/workspace/dock_empty_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/workspace/dock_glyph_icon.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Source texts, not shown as they stand: applyStyle looks up both each time, so a change of
// language needs no other state.
const QString kMessage = QStringLiteral("工作区目前没有可显示的窗口");
const QString kRestore = QStringLiteral("恢复默认布局");

} // namespace

DockEmptyCard::DockEmptyCard(std::function<void()> onRestore, QWidget *parent)
    : QWidget(parent), icon_(new DockGlyphIcon(Icon::dockLayout, 24, this)), message_(new QLabel(this)), restore_(new QPushButton(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    // No spacing of the layout's own: the gaps are just the 8 and 10 px added below.
    column->setSpacing(0);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(message_, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(restore_, 0, Qt::AlignHCenter);
    message_->setTextFormat(Qt::PlainText);
    restore_->setFlat(true);
    restore_->setCursor(Qt::PointingHandCursor);
    connect(restore_, &QPushButton::clicked, this, [onRestore = std::move(onRestore)] {
        // An empty callback is allowed and makes the click do nothing.
        if (onRestore)
            onRestore();
    });
    applyStyle();
}

void DockEmptyCard::applyStyle()
{
    message_->setText(fullDesktopText(kMessage));
    restore_->setText(fullDesktopText(kRestore));
    QFont font = message_->font();
    font.setPixelSize(12);
    message_->setFont(font);
    restore_->setFont(font);
    // HexArgb keeps the colour's alpha, which the plain name() would drop.
    message_->setStyleSheet(QStringLiteral("color: %1;").arg(FullDesktopPalette::muted(this).name(QColor::HexArgb)));
    restore_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; font-size: 12px; }")
                                .arg(FullDesktopPalette::blue(this).name(QColor::HexArgb)));
    icon_->update();
    // The texts may have a new width in another language, so the card takes its new size hint.
    adjustSize();
    update();
}

void DockEmptyCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(FullDesktopPalette::panel(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void DockEmptyCard::changeEvent(QEvent *event)
{
    // applyStyle sets style sheets on the children only. Setting one on the card itself would send
    // it a StyleChange and lead back here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
