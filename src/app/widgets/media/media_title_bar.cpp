/*
 * Lays out a back button and, when given one, a title in a row whose height follows the window's
 * width. Colours and fonts come from the theme through one styling step, which runs at
 * construction and again on a style change. The title pointer stays null when there is no title,
 * so code that uses it has to check.
 */
#include "app/widgets/media/media_title_bar.h"

#include "app/utils/desktop/desktop_layout_context.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int kWideHeight = 80;
constexpr int kNarrowHeight = 56;

} // namespace

MediaTitleBar::MediaTitleBar(const QString &desktopTitle, std::function<void()> back, QWidget *parent)
    : QWidget(parent), back_(new GlyphButton(Icon::back, GlyphButton::titleBarLook(this, 22), this))
{
    // The connection owns the callback. An empty one is allowed and makes the click do nothing.
    connect(back_, &QAbstractButton::clicked, this, [back = std::move(back)] {
        if (back)
            back();
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(back_, 0, Qt::AlignVCenter);
    if (!desktopTitle.isEmpty()) {
        title_ = new FinancialText(desktopTitle, {.maxLines = 1}, this);
        row->addWidget(title_, 1, Qt::AlignVCenter);
    } else {
        // The stretch takes the title's place and keeps the button at the leading edge.
        row->addStretch(1);
    }
    setFixedHeight(kWideHeight);
    applyStyle();
}

void MediaTitleBar::applyStyle()
{
    back_->setLook(GlyphButton::titleBarLook(this, 22));
    if (title_) {
        TextStyle style = TextSchemeExtension::titleSmallTextStyle(this);
        style.fontWeight = 700;
        title_->setFont(style.toFont());
        QPalette palette = title_->palette();
        palette.setColor(QPalette::WindowText, ColorSchemeExtension::onSurfaceColor(this));
        title_->setPalette(palette);
    }
    update();
}

void MediaTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
}

void MediaTitleBar::resizeEvent(QResizeEvent *event)
{
    // The window's width decides, not the bar's own. A changed height brings one more resize
    // event, which sets the same height again and so ends there.
    setFixedHeight(withPad(window()->width(), kNarrowHeight, kWideHeight));
    QWidget::resizeEvent(event);
}

void MediaTitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
