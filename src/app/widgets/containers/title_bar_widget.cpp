/*
 * Stacks a title row and an optional subtitle in a column, with an optional trailing view at the
 * end of the row. The constructor builds the labels and applyTheme() styles them, then and on
 * later style changes.
 */
#include "app/widgets/containers/title_bar_widget.h"

#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The plain text format shows markup in a caller's text as it is written.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

TitleBarWidget::TitleBarWidget(const Settings &settings, QWidget *parent)
    : QWidget(parent), title_(plainLabel(settings.title, this)), bold_(settings.bold)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(subtitleGap);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With its width hint ignored the title takes what the trailing view leaves and wraps there,
    // so a long title doesn't widen the page.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(title_, 1);
    if (settings.trailing) {
        settings.trailing->setParent(this);
        row->addWidget(settings.trailing, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
    if (!settings.subtitle.isEmpty()) {
        subtitle_ = plainLabel(settings.subtitle, this);
        column->addWidget(subtitle_);
    }
    applyTheme();
}

void TitleBarWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void TitleBarWidget::applyTheme()
{
    TextStyle title = TextSchemeExtension::titleLargeTextStyle(this);
    // The style is fetched afresh on every call, so the bold weight has to be put over it again.
    if (bold_)
        title.fontWeight = 700;
    title.color = ColorSchemeExtension::onSurfaceVariantColor(this).rgba();
    applyTextStyle(*title_, title);
    if (subtitle_)
        applyTextStyle(*subtitle_, TextSchemeExtension::bodyMediumTextStyle(this));
}

} // namespace tavrin
