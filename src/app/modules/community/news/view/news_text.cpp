/*
 * Keeps the source text and look, and derives the shown text and colour from them in refresh(),
 * which runs at construction, for a new text and after a style or language change.
 */
#include "app/modules/community/news/view/news_text.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>

namespace tavrin {

NewsText::NewsText(QString text, Look look, QWidget *parent)
    : ElidedTextLabel(look.maxLines, parent), source_(std::move(text)), look_(look)
{
    QFont font = textFont();
    // Font pixel sizes are whole numbers: 10.5 becomes 11 and 8.5 becomes 9.
    font.setPixelSize(qRound(look_.pixelSize));
    font.setWeight(QFont::Weight(look_.weight));
    setTextFont(font, look_.lineHeight);
    // Wraps or cuts to the width its column gives; never widens it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    refresh();
}

void NewsText::setSourceText(QString text)
{
    source_ = std::move(text);
    refresh();
}

void NewsText::refresh()
{
    setText(look_.translate ? fullDesktopText(source_) : source_);
    // Without a role the palette's text colour is used.
    setTextColor(look_.color ? look_.color(this) : FullDesktopPalette::text(this));
}

void NewsText::changeEvent(QEvent *event)
{
    ElidedTextLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace tavrin
