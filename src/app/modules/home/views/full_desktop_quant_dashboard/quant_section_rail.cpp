/*
 * Draws the dashboard's section navigation and adapts it to the width it gets. A click on a button
 * only reports the label to the shared dashboard state; the state's change notice then brings
 * refresh(), which marks the active button. Width is judged twice with the same limit: the panel
 * moves its single rail between a titled frame and a bare host, and the rail switches its buttons
 * between icon alone and icon with label.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_rail.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_content.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kSectionButtonHeight = 32;

} // namespace

QuantSectionButton::QuantSectionButton(const QuantDashboardSection &section, QWidget *parent)
    : QAbstractButton(parent), label_(section.label), icon_(int(section.icon))
{
    // Name and lookups use the untranslated label, so they stay the same in every language;
    // translation happens where the label is drawn or put in the tooltip.
    setObjectName(QStringLiteral("quant-section-") + label_);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kSectionButtonHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(label_);
    applyTooltip();
}

void QuantSectionButton::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    applyTooltip();
    update();
}

void QuantSectionButton::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    update();
}

QSize QuantSectionButton::sizeHint() const { return {compact_ ? kSectionButtonHeight : 120, kSectionButtonHeight}; }

// The tooltip stands in for the label that compact mode hides; with the label drawn, an empty text
// removes it.
void QuantSectionButton::applyTooltip() { setToolTip(compact_ ? fullDesktopText(label_) : QString()); }

void QuantSectionButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // Only the tooltip holds translated text; the label is translated anew at each paint.
    if (event->type() == QEvent::LanguageChange)
        applyTooltip();
}

void QuantSectionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = FullDesktopPalette::blue(this);
    const QRectF area = compact_ ? QRectF(rect()) : QRectF(rect()).adjusted(6, 0, -6, 0);
    // Active wins over hover: an active button under the mouse keeps the stronger accent tint.
    if (active_ || underMouse()) {
        QColor tint = active_ ? accent : FullDesktopPalette::muted(this);
        tint.setAlphaF(active_ ? 0.19 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(area.adjusted(1, 2, -1, -2), 6, 6);
    }
    const QColor ink = active_ ? accent : FullDesktopPalette::text(this);
    const auto glyph = Icon(icon_);
    if (compact_) {
        // Centres the 16 pixel icon: in a button 32 by 32 the box starts at 8, 8.
        const QRect box(QPoint(width() / 2 - 8, height() / 2 - 8), QSize(16, 16));
        quantDashboardIcon(glyph, ink, 16).paint(&painter, box);
        return;
    }
    const QRectF inner = area.adjusted(8, 0, -8, 0);
    const QRect iconBox(QPoint(int(inner.left()), height() / 2 - 7), QSize(15, 15));
    quantDashboardIcon(glyph, ink, 15).paint(&painter, iconBox);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(active_ ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(ink);
    // The text starts after the 15 pixel icon and a gap of 8. In a button 174 wide the area begins
    // at 6 and the icon at 14, so the text runs from 37 to 160, and a longer label is elided at
    // 123 pixels.
    const QRectF textBox = inner.adjusted(15 + 8, 0, 0, 0);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(fullDesktopText(label_), Qt::ElideRight, int(textBox.width())));
}

QuantSectionRail::QuantSectionRail(FullDesktopQuantDashboardState &state, QWidget *parent)
    : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("quant-section-navigation"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    for (const QuantDashboardSection &section : QuantDashboardSections::all()) {
        auto *button = new QuantSectionButton(section, this);
        connect(button, &QAbstractButton::clicked, this,
                [this, label = section.label] { state_.tapSection(label); });
        column->addWidget(button);
        buttons_ << button;
    }
    column->addStretch(1);
    setMinimumWidth(kSectionButtonHeight);
    // The subscription reports later changes only as they come, so refresh() is also called once
    // here to mark the section that is already active.
    watch_ = state_.changes().subscribe([this] { refresh(); });
    refresh();
}

void QuantSectionRail::refresh()
{
    // The active section goes through shown() first, and the result is compared with the
    // untranslated labels; if none matches, no button is marked.
    const QString shown = QuantDashboardSections::shown(state_.activeSection());
    for (QuantSectionButton *button : buttons_)
        button->setActive(button->label() == shown);
}

void QuantSectionRail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The limit itself counts as wide: 173 is compact, 174 is not.
    const bool compact = width() < compactBelow;
    for (QuantSectionButton *button : buttons_)
        button->setCompact(compact);
}

// The rail and the framed body are made without a parent; the frame is handed the body, and
// place() gives the rail its first host.
QuantNavigationPanel::QuantNavigationPanel(FullDesktopQuantDashboardState &state, QWidget *parent)
    : QWidget(parent), rail_(new QuantSectionRail(state)), framedBody_(new QWidget), bare_(new QWidget(this))
{
    setObjectName(QStringLiteral("quant-navigation-panel"));
    new QVBoxLayout(framedBody_);
    framedBody_->layout()->setContentsMargins(0, 0, 0, 0);
    new QVBoxLayout(bare_);
    bare_->layout()->setContentsMargins(0, 0, 0, 0);
    framed_ = new FullDesktopPanelContent({.title = QStringLiteral("量化交易"), .body = framedBody_}, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(framed_);
    column->addWidget(bare_);
    place(true);
}

void QuantNavigationPanel::place(bool wide)
{
    // wide_ starts out true, so without placed_ the constructor's place(true) would return here
    // and leave the rail without a host.
    if (placed_ && wide == wide_)
        return;
    placed_ = true;
    wide_ = wide;
    QWidget *host = wide ? framedBody_ : bare_;
    rail_->setParent(host);
    host->layout()->addWidget(rail_);
    // Qt hides a widget when its parent changes, so the rail has to be shown again after each
    // move.
    rail_->show();
    framed_->setVisible(wide);
    bare_->setVisible(!wide);
}

void QuantNavigationPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(width() >= QuantSectionRail::compactBelow);
}

void QuantNavigationPanel::paintEvent(QPaintEvent *)
{
    // The frame covers the wide form; only the bare rail needs its background filled here.
    if (wide_)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::panel(this));
}

} // namespace tavrin
