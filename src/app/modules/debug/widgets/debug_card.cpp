/*
 * Stacks a title and a growing column of rows on a rounded surface that it paints itself. Rows,
 * dividers and headings all go into one inner layout in the order of the calls, below the title.
 * Headings are also kept in a list so that applyTheme can restyle them when the theme changes.
 */
#include "app/modules/debug/widgets/debug_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/debug/widgets/debug_divider.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kRadius = 12;

QLabel *plainLabel(const QString &sourceText, QWidget *parent)
{
    auto *label = new QLabel(fullDesktopText(sourceText), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

DebugCard::DebugCard(const QString &title, QWidget *parent)
    : QWidget(parent), title_(plainLabel(title, this)), rows_(new QVBoxLayout)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(title_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(4);
    // From here the outer layout owns rows_, which was created without a parent.
    layout->addLayout(rows_);
    applyTheme();
}

// The card becomes the row's parent and deletes it with itself. The row must not be null.
void DebugCard::add(QWidget *row)
{
    row->setParent(this);
    rows_->addWidget(row);
}

void DebugCard::addDivider()
{
    rows_->addSpacing(6);
    rows_->addWidget(new DebugDivider(this));
    rows_->addSpacing(6);
}

void DebugCard::addHeading(const QString &text)
{
    QLabel *heading = plainLabel(text, this);
    headings_ << heading;
    rows_->addWidget(heading);
    // A heading added after construction has missed the first styling, so the pass is run again
    // for it.
    applyTheme();
}

void DebugCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void DebugCard::applyTheme()
{
    TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
    title.fontWeight = 700;
    title.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*title_, title);
    TextStyle heading = TextSchemeExtension::titleSmallTextStyle(this);
    heading.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    for (QLabel *label : headings_)
        applyTextStyle(*label, heading);
    // paintEvent reads the surface and outline colours itself, so a new theme shows only after a
    // repaint.
    update();
}

void DebugCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorSchemeExtension::outlineVariantColor(this), 1));
    painter.setBrush(ColorSchemeExtension::surfaceColor(this));
    // A one-pixel pen is centred on its path. Moving the edges in by half a pixel keeps the whole
    // line inside: a width of 200 is drawn from 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace tavrin
