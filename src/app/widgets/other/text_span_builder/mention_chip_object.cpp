/*
 * Keeps a mention inside the character format of a single object character and draws it as a chip.
 * format() writes the mention into custom properties, and mentionOf() and chipIdOf() read it back,
 * so the document itself carries the data through edits. When the document is laid out, Qt calls
 * intrinsicSize() for the room the chip needs, then drawObject() to paint it. install() must have
 * registered the handler on the document before chips can show.
 */
#include "app/widgets/other/text_span_builder/mention_chip_object.h"

#include "app/widgets/theme/theme_scope.h"
#include "theme/kit_role_colors.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QWidget>

namespace tavrin {

namespace {

// Keys of the chip's data in its format. Writer and readers share them, and they start above
// UserProperty to stay clear of Qt's own.
enum Property {
    rawTextProperty = QTextFormat::UserProperty + 1,
    shownTextProperty,
    userIdProperty,
    chipIdProperty,
    startProperty,
};

constexpr double kCornerRadius = 10;
constexpr double kPaddingX = 6;
constexpr double kPaddingY = 1;

// The chip's own font where its format sets one, the document's otherwise.
QFont fontOf(const QTextFormat &format, const QTextDocument *document)
{
    const QFont own = format.toCharFormat().font();
    return document ? own.resolve(document->defaultFont()) : own;
}

} // namespace

MentionChipObject::MentionChipObject(const QWidget *themeContext, QObject *parent)
    : QObject(parent), themeContext_(const_cast<QWidget *>(themeContext))
{
}

void MentionChipObject::install(QTextDocument &document, const QWidget *themeContext)
{
    auto *chips = new MentionChipObject(themeContext, &document);
    // The handler belongs to the layout the document has now; a layout set later would need its
    // own registration.
    document.documentLayout()->registerHandler(kObjectType, chips);
}

QColor MentionChipObject::textColor(bool dark)
{
    return QColor::fromRgb(dark ? kKitRoleColors.mentionBrown : kKitRoleColors.mentionGold);
}

// The reverse of textColor(): the same choice in both would paint the text in its box's colour.
QColor MentionChipObject::boxColor(bool dark)
{
    return QColor::fromRgb(dark ? kKitRoleColors.mentionGold : kKitRoleColors.mentionBrown);
}

QTextCharFormat MentionChipObject::format(const SpecialTextSpan &mention, const QTextCharFormat &base, int chipId)
{
    QTextCharFormat chip = base;
    chip.setObjectType(kObjectType);
    chip.setVerticalAlignment(QTextCharFormat::AlignBottom);
    chip.setProperty(rawTextProperty, mention.text);
    chip.setProperty(shownTextProperty, mention.shownText);
    chip.setProperty(userIdProperty, mention.userId);
    // Differing ids keep the formats of neighbouring chips unequal, so Qt does not merge them into
    // one fragment.
    chip.setProperty(chipIdProperty, chipId);
    // The position in the text the mention was parsed from; later edits do not update it.
    chip.setProperty(startProperty, qlonglong(mention.start));
    return chip;
}

std::optional<SpecialTextSpan> MentionChipObject::mentionOf(const QTextFormat &format)
{
    if (format.objectType() != kObjectType)
        return std::nullopt;
    SpecialTextSpan mention;
    mention.kind = SpecialTextSpan::Kind::mention;
    mention.text = format.stringProperty(rawTextProperty);
    mention.shownText = format.stringProperty(shownTextProperty);
    mention.userId = format.stringProperty(userIdProperty);
    mention.start = format.property(startProperty).toLongLong();
    return mention;
}

// Gives 0 for a format without an id; the composer counts its ids from 1.
int MentionChipObject::chipIdOf(const QTextFormat &format) { return format.intProperty(chipIdProperty); }

QSizeF MentionChipObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QFontMetricsF metrics(fontOf(format, document));
    // A shown text 40 wide and 16 high takes 52 by 18. drawObject() takes the same side padding
    // off again, leaving the text its 40.
    return {metrics.horizontalAdvance(format.stringProperty(shownTextProperty)) + 2 * kPaddingX,
            metrics.height() + 2 * kPaddingY};
}

void MentionChipObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                   const QTextFormat &format)
{
    // Read at each painting, so a repaint is enough to follow a theme change.
    const bool dark = ThemeScope::of(themeContext_.data())->colorScheme.brightness() == Brightness::dark;
    // The layout goes on painting text with this painter, so the font and pen set here must not
    // outlast the chip.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(rect, kCornerRadius, kCornerRadius);
    painter->fillPath(box, boxColor(dark));
    painter->setFont(fontOf(format, document));
    painter->setPen(textColor(dark));
    painter->drawText(rect.adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignCenter | Qt::TextSingleLine,
                      format.stringProperty(shownTextProperty));
    painter->restore();
}

} // namespace tavrin
