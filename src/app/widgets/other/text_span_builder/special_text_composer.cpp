/*
 * Keeps three things in step: the edited document, the mention chips in it and the XAtText objects
 * in chips_. A change to the document first turns raw mentions into object characters, then
 * syncChips() compares the chips found with those in chips_. converting_ shuts this reaction off
 * while the composer rewrites the document itself. Text leaves through
 * SpecialTextDocument::rawText, which puts the raw mentions back, both for sending and for
 * copying.
 */
#include "app/widgets/other/text_span_builder/special_text_composer.h"

#include "app/widgets/other/text_span_builder/mention_chip_object.h"
#include "app/widgets/other/text_span_builder/special_text_document.h"
#include "app/widgets/other/text_span_builder/x_at_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <set>

namespace tavrin {

namespace {

// Colours the links of each line blue; they stay ordinary, editable text.
class LinkHighlighter final : public QSyntaxHighlighter {
public:
    LinkHighlighter(QTextDocument *document, MyRegExpSpecialTextSpanBuilder links)
        : QSyntaxHighlighter(document), links_(links)
    {
    }

protected:
    // Runs for one line at a time, so span starts are offsets in that line. The colour goes to the
    // layout and not into the document's formats, which leaves raw text and undo steps untouched.
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat link;
        link.setForeground(SpecialTextDocument::linkColor());
        for (const SpecialTextSpan &span : links_.build(text)) {
            if (span.kind == SpecialTextSpan::Kind::link)
                setFormat(int(span.start), int(span.text.size()), link);
        }
    }

private:
    MyRegExpSpecialTextSpanBuilder links_;
};

} // namespace

SpecialTextComposer::SpecialTextComposer(MyRegExpSpecialTextSpanBuilder builder, QWidget *parent)
    : QTextEdit(parent), builder_(builder)
{
    setAcceptRichText(false);
    applyTextStyle(*this, TextSchemeExtension::bodyMediumTextStyle(this));
    MentionChipObject::install(*document(), this);
    // The document becomes its parent and deletes it.
    new LinkHighlighter(document(), MyRegExpSpecialTextSpanBuilder(false));
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        // Replacing a mention changes the document and raises this signal again; the flag stops
        // the nested call.
        if (converting_)
            return;
        // Conversion comes first, so that the count includes the chips it has just made.
        convertRawMentions();
        syncChips();
    });
}

// The chips go with the composer; each announces its removal.
SpecialTextComposer::~SpecialTextComposer() = default;

// Nothing of its own: the text takes the composer's font and colours, so
// it follows a theme change.
QTextCharFormat SpecialTextComposer::baseFormat() const { return {}; }

QString SpecialTextComposer::rawText() const { return SpecialTextDocument::rawText(*document()); }

void SpecialTextComposer::setRawText(const QString &text)
{
    {
        // Held for the clearing and the refilling, so that the emptied document in between is not
        // synchronised; the one syncChips() call follows after the guard has ended.
        const QScopedValueRollback guard(converting_, true);
        document()->clear();
        QTextCursor cursor(document());
        // Ids run on from earlier texts, so setting the same text again still replaces the old
        // entries in chips_ with new ones.
        SpecialTextDocument::insertSpans(cursor, builder_.build(text), baseFormat(), nextChipId_);
        setTextCursor(cursor);
    }
    syncChips();
}

void SpecialTextComposer::insertAtCaret(const QString &text)
{
    QTextCursor cursor = textCursor();
    // The document's change signal arrives during this call, so a complete raw mention is already
    // a chip when it returns; Qt moves the cursor along.
    cursor.insertText(text, baseFormat());
    setTextCursor(cursor);
}

void SpecialTextComposer::convertRawMentions()
{
    if (!builder_.withMentions())
        return;
    // Plain text has one character per document position, with a chip or a line break counting as
    // one, so span starts can be used as cursor positions.
    const SpecialTextSpans spans = builder_.build(document()->toPlainText());
    const QScopedValueRollback guard(converting_, true);
    // From the end, so that the earlier positions stay where they are.
    for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
        if (span->kind != SpecialTextSpan::Kind::mention)
            continue;
        QTextCursor cursor(document());
        // With 10-character mentions at 0 and 20, replacing the first one first would move the
        // second to 11, away from its parsed start.
        cursor.setPosition(int(span->start));
        cursor.setPosition(int(span->start + span->text.size()), QTextCursor::KeepAnchor);
        // One undo step with the typing that completed the mention.
        cursor.joinPreviousEditBlock();
        // Replaces the selected raw text; the format now holds what the text said.
        cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                          MentionChipObject::format(*span, baseFormat(), nextChipId_++));
        cursor.endEditBlock();
    }
}

// Compares by chip id. With 1 and 2 in chips_ and 2 and 3 in the document, 1 is dropped, 3 is
// created and 2 keeps its object. Since the id lives in the format, a chip brought back by undo is
// found again and gets a new object.
void SpecialTextComposer::syncChips()
{
    std::map<int, SpecialTextSpan> present;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (const std::optional<SpecialTextSpan> mention = MentionChipObject::mentionOf(format))
                present.emplace(MentionChipObject::chipIdOf(format), *mention);
        }
    }
    std::erase_if(chips_, [&present](const auto &chip) { return !present.contains(chip.first); });
    for (const auto &[chipId, mention] : present) {
        if (!chips_.contains(chipId))
            chips_.emplace(chipId, std::make_unique<XAtText>(mention.userId, mention.shownText));
    }
}

QMimeData *SpecialTextComposer::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    const QTextCursor selection = textCursor();
    // The default copy would carry bare object characters and lose the mentions. Without a
    // selection both ends are equal and the text is empty.
    data->setText(SpecialTextDocument::rawText(*document(), selection.selectionStart(), selection.selectionEnd()));
    return data;
}

bool SpecialTextComposer::canInsertFromMimeData(const QMimeData *source) const { return source->hasText(); }

void SpecialTextComposer::insertFromMimeData(const QMimeData *source)
{
    // Copies carry raw mentions, which become chips again here; an object
    // character from elsewhere means nothing in this document and is dropped.
    QString text = source->text();
    text.remove(QChar::ObjectReplacementCharacter);
    insertAtCaret(text);
}

void SpecialTextComposer::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        applyTextStyle(*this, TextSchemeExtension::bodyMediumTextStyle(this));
}

} // namespace tavrin
