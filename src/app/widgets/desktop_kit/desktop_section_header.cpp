/*
 * Arranges three lines of text and an optional trailing widget in a row, and styles the texts from
 * the theme and the compact flag. Whatever depends on either is set in applyStyle, which runs at
 * construction, when the compact flag changes and on a style change.
 */
#include "app/widgets/desktop_kit/desktop_section_header.h"

#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kTrailingGap = 18;

ElidedTextLabel *textLine(int maxLines, const QString &text, QWidget *parent)
{
    auto *label = new ElidedTextLabel(maxLines, parent);
    label->setText(text);
    return label;
}

} // namespace

DesktopSectionHeader::DesktopSectionHeader(const Texts &texts, QWidget *trailing, bool compact, QWidget *parent)
    : QWidget(parent),
      compact_(compact),
      eyebrow_(textLine(1, texts.eyebrow, this)),
      title_(textLine(1, texts.title, this)),
      subtitle_(textLine(2, texts.subtitle, this)),
      trailing_(trailing),
      column_(new QVBoxLayout)
{
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(eyebrow_);
    column_->addWidget(title_);
    column_->addWidget(subtitle_);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kTrailingGap);
    // The column was created without a parent; the row takes ownership of it here. The stretch of
    // 1 gives the texts the free width.
    row->addLayout(column_, 1);
    // The trailing widget may be null. Top alignment keeps it level with the eyebrow when the
    // texts are taller.
    if (trailing_)
        row->addWidget(trailing_, 0, Qt::AlignTop);
    applyStyle();
}

void DesktopSectionHeader::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    applyStyle();
}

void DesktopSectionHeader::applyStyle()
{
    const QRgb onSurface = ColorSchemeExtension::onSurfaceColor(this).rgba();
    // Set here and not in the constructor, because the gap follows the compact flag.
    column_->setSpacing(compact_ ? 5 : 8);

    TextStyle eyebrow = TextSchemeExtension::labelSmallTextStyle(this);
    eyebrow.fontWeight = 800;
    eyebrow.letterSpacing = 0.9;
    eyebrow_->setTextFont(eyebrow.toFont(), eyebrow.height);
    eyebrow_->setTextColor(ColorSchemeExtension::primaryColor(this));

    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    // Replaces the theme's size, so a theme with larger titles does not change this one.
    title.fontSize = compact_ ? 23 : 29;
    title.fontWeight = 900;
    title.letterSpacing = -0.45;
    title_->setTextFont(title.toFont(), title.height);
    title_->setTextColor(title.color ? QColor::fromRgba(*title.color) : QColor::fromRgba(onSurface));

    TextStyle subtitle = TextSchemeExtension::bodyMediumTextStyle(this);
    subtitle_->setTextFont(subtitle.toFont(), 1.35);
    subtitle_->setTextColor(QColor::fromRgba(withOpacity(onSurface, 0.58)));
}

void DesktopSectionHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
