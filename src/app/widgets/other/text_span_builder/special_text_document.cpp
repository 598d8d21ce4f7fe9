/*
 * Translates between spans and document content in both directions. insertSpans() writes plain
 * text, coloured anchors for links and one object character per mention. rawText() walks the
 * blocks and their fragments and puts the raw mention back for a chip, so the text it returns can
 * be longer than the range it was asked for.
 */
#include "app/widgets/other/text_span_builder/special_text_document.h"

#include "app/widgets/other/text_span_builder/mention_chip_object.h"
#include "theme/kit_role_colors.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tavrin {

QColor SpecialTextDocument::linkColor() { return QColor::fromRgb(kKitRoleColors.link); }

// The cursor moves on with each insertion, so the spans land in order. The id counter belongs to
// the caller and is raised once per mention.
void SpecialTextDocument::insertSpans(QTextCursor &cursor, const SpecialTextSpans &spans, const QTextCharFormat &base,
                                      int &nextChipId)
{
    for (const SpecialTextSpan &span : spans) {
        switch (span.kind) {
        case SpecialTextSpan::Kind::plain:
            // The format is given explicitly; otherwise text after a link or chip would take over
            // its format.
            cursor.insertText(span.text, base);
            break;
        case SpecialTextSpan::Kind::link: {
            QTextCharFormat link = base;
            link.setForeground(linkColor());
            link.setAnchor(true);
            link.setAnchorHref(span.text);
            cursor.insertText(span.text, link);
            break;
        }
        case SpecialTextSpan::Kind::mention:
            cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                              MentionChipObject::format(span, base, nextChipId++));
            break;
        }
    }
}

QString SpecialTextDocument::rawText(const QTextDocument &document)
{
    // The count includes the closing paragraph separator: "abc" counts 4, so the range is 0 to 3.
    // An empty document gives 0 to 0 and an empty text.
    return rawText(document, 0, document.characterCount() - 1);
}

QString SpecialTextDocument::rawText(const QTextDocument &document, int from, int to)
{
    QString raw;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // The break sits just before its block, so it counts when the block starts after from and
        // no later than to. With lines "ab" and "cd" the second block is at 3: the range 0 to 3
        // gives "ab" and a break, 0 to 2 gives "ab".
        if (block.position() > from)
            raw += QLatin1Char('\n');
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const int begin = std::max(piece.position(), from);
            const int end = std::min(piece.position() + piece.length(), to);
            if (begin >= end)
                continue;
            const std::optional<SpecialTextSpan> mention = MentionChipObject::mentionOf(piece.charFormat());
            if (!mention) {
                // Positions are the document's, mid() wants the fragment's: for "abcdef" at 10 and
                // the range 12 to 14 this takes "cd".
                raw += piece.text().mid(begin - piece.position(), end - begin);
                continue;
            }
            // A chip is one character; adjacent ones never share a format.
            for (int index = begin; index < end; ++index)
                raw += mention->text;
        }
    }
    return raw;
}

} // namespace tavrin
