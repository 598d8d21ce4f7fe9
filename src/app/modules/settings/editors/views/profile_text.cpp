/*
 * Wraps a text view in a widget that takes its style and colour from functions in a Look, so the
 * same text can be restyled by calling them again. Construction and style changes both go through
 * applyTheme, while the size hints treat one-line texts apart from wrapping ones.
 */
#include "app/modules/settings/editors/views/profile_text.h"

#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

// look_ is moved into place before view_ reads its maxLines, which depends on the two members
// keeping their declaration order.
ProfileText::ProfileText(const QString &text, Look look, QWidget *parent)
    : QWidget(parent), look_(std::move(look)), view_(settingsText(text, this, look_.maxLines))
{
    view_->setAlignment(look_.alignment);
    view_->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    applyTheme();
}

ProfileText::Look ProfileText::body()
{
    return {&TextSchemeExtension::bodyMediumTextStyle, &ColorSchemeExtension::onSurfaceColor};
}

ProfileText::Look ProfileText::largeValue()
{
    return {&TextSchemeExtension::titleLargeTextStyle, &ColorSchemeExtension::onSurfaceColor, 700};
}

ProfileText::Look ProfileText::label()
{
    return {&TextSchemeExtension::bodySmallTextStyle, &ColorSchemeExtension::onSurfaceVariantColor};
}

QString ProfileText::orDashes(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("--") : value;
}

void ProfileText::setText(const QString &text)
{
    view_->setSourceText(text);
    // The size hint follows the text, so the surrounding layout has to be told to ask again.
    updateGeometry();
}

QString ProfileText::text() const
{
    return view_->sourceText();
}

QSize ProfileText::sizeHint() const
{
    const QSize wrapped = QWidget::sizeHint();
    if (look_.maxLines != 1)
        return wrapped;
    const QFontMetrics metrics(view_->font());
    // A one-line text measuring 80 asks for 82, leaving 2 pixels to spare.
    return {metrics.horizontalAdvance(view_->shownText()) + 2, qMax(wrapped.height(), metrics.height())};
}

QSize ProfileText::minimumSizeHint() const
{
    if (look_.maxLines != 1)
        return QWidget::minimumSizeHint();
    // A minimum width of 0 lets a layout squeeze the line below its full width instead of widening
    // the page.
    return {0, QFontMetrics(view_->font()).height()};
}

void ProfileText::applyTheme()
{
    // The style is a local copy, so the weight override stays with this text.
    TextStyle style = look_.style(this);
    if (look_.weight > 0)
        style.fontWeight = look_.weight;
    styleSettingsText(*view_, style, look_.color(this));
}

void ProfileText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
