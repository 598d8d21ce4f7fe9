/*
 * Turns the pieces into one rich-text string and sets it on the label. Colours are written into
 * that markup, so a theme change cannot reach them by itself: changeEvent() has to call render()
 * again.
 */
#include "app/modules/settings/deleteAccount/views/coloured_sentence.h"

#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>

namespace tavrin {

ColouredSentence::ColouredSentence(QList<Piece> pieces, QWidget *parent) : QLabel(parent), pieces_(std::move(pieces))
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    // Without this flag the label would not react to the mouse on its link and linkActivated would
    // not fire.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this, [this](const QString &) {
        if (onLink_)
            onLink_();
    });
    render();
}

QString ColouredSentence::plainText() const
{
    QString text;
    for (const Piece &piece : pieces_)
        text += piece.text;
    return text;
}

void ColouredSentence::render()
{
    // setFont() and setText() can raise change events on this same label; the flag keeps them from
    // starting a render inside a render.
    rendering_ = true;
    setFont(TextSchemeExtension::bodyMediumTextStyle(this).toFont());
    QString html;
    for (const Piece &piece : pieces_) {
        const QString colour = piece.color(this).name(QColor::HexArgb);
        const QString escaped = piece.text.toHtmlEscaped();
        if (piece.link)
            html += QStringLiteral("<a href=\"#\" style=\"color:%1;text-decoration:none\">%2</a>").arg(colour, escaped);
        else
            html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, escaped);
    }
    setText(html);
    rendering_ = false;
}

void ColouredSentence::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (!rendering_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        render();
}

} // namespace tavrin
