/*
 * Shows a source text, translated or as given, and cuts it to a line limit once the label has been
 * sized. The source stays in text_, and refresh() derives the shown text from it anew, so a cut
 * text is never cut again and a wider label regains its words.
 */
#include "app/widgets/financial_text/financial_text.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/theme/apply_text_style.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace tavrin {

FinancialText::FinancialText(QString text, FinancialTextOptions options, QWidget *parent)
    : WrappedTextLabel(parent), text_(std::move(text)), options_(std::move(options))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(options_.softWrap.value_or(true));
    if (options_.textAlign)
        setAlignment(*options_.textAlign);
    if (options_.style)
        applyTextStyle(*this, *options_.style);
    refresh();
}

void FinancialText::setSourceText(QString text)
{
    text_ = std::move(text);
    refresh();
}

QString FinancialText::shownText() const
{
    return options_.translate ? fullDesktopText(text_) : text_;
}

void FinancialText::changeEvent(QEvent *event)
{
    WrappedTextLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        refresh();
}

void FinancialText::resizeEvent(QResizeEvent *event)
{
    WrappedTextLabel::resizeEvent(event);
    sized_ = true;
    // Without a line limit the shown text does not depend on the width.
    if (options_.maxLines)
        refresh();
}

int FinancialText::heightForWidth(int width) const
{
    const int height = WrappedTextLabel::heightForWidth(width);
    // Before the first resize the label still holds the full text, so the limit is applied to the
    // height instead.
    if (sized_ || !options_.maxLines || !wordWrap())
        return height;
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    // With a line spacing of 20, a limit of 2 and no margins, a text 100 high reports 40.
    const int lines = std::max(metrics.height(), metrics.lineSpacing()) * *options_.maxLines;
    return std::min(height, lines + margins.top() + margins.bottom() + 2 * margin());
}

void FinancialText::refresh()
{
    const QString shown = shownText();
    if (!options_.maxLines || !sized_) {
        setText(shown);
        return;
    }
    setText(limitToLines(shown, font(), contentsRect().width(), *options_.maxLines,
                         options_.overflow.value_or(TextOverflow::clip), options_.softWrap.value_or(true)));
}

} // namespace tavrin
