/*
 * Feeds raw text to the text view and the composer and checks the chips, links, signals and bus
 * events that come out. A raw mention such as @[bob-7] turns into a single placeholder character
 * in the document, so the helpers read mentions back from the character formats and turn document
 * positions into click points. The composer tests share a journal that subscribes to the bus
 * before the composer exists. Events can still be pending after an edit, so the bus has to be
 * drained before the journal is read.
 */
#include "app/widgets/other/text_span_builder/mention_chip_object.h"
#include "app/widgets/other/text_span_builder/special_text_composer.h"
#include "app/widgets/other/text_span_builder/special_text_view.h"

#include "app/events/chat_events.h"
#include "app/utils/event_bus/event_bus.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace tavrin {
namespace {

// The chips of a document, in order.
QList<SpecialTextSpan> chipsOf(const QTextDocument &document)
{
    // Stays empty for text without mentions. A fragment is a run of one character format, and
    // mentionOf gives nothing for a format that carries no mention.
    QList<SpecialTextSpan> chips;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (auto mention = MentionChipObject::mentionOf(fragment.fragment().charFormat()))
                chips.append(*mention);
        }
    }
    return chips;
}

// The centre of the character at a document position, in the view's points.
QPoint centreOf(const QTextDocument &document, int position)
{
    // The text layout counts positions from the start of its own block, so the document position
    // is made relative before any line is looked up.
    const QTextBlock block = document.findBlock(position);
    const QTextLayout *layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    // This cursorToX overload takes a pointer and may move the position on to a valid cursor
    // place, hence the variable. The mean of the two edges is the middle of the character, which
    // matters for a chip, since one position there is as wide as the whole chip.
    int after = inBlock + 1;
    const double x = (line.cursorToX(inBlock) + line.cursorToX(&after)) / 2;
    return QPointF(layout->position().x() + x, layout->position().y() + line.y() + line.height() / 2).toPoint();
}

void deliverBusEvents()
{
    // Returns once nothing is pending on the bus. A failed ASSERT leaves only this helper, so the
    // calling test would still go on to its own checks.
    ASSERT_TRUE(test::waitUntil([] { return eventBus().pendingCount() == 0; }));
}

// Writes the add and remove events down as text in order of arrival, so a test can compare whole
// histories. Both handlers capture this, so the journal must stay where it was built.
struct AtJournal {
    // Declared ahead of the subscriptions, so it exists before a handler can run and is destroyed
    // after both of them.
    QStringList lines;
    Subscription added = eventBus().subscribe<AtAddEvent>(
        [this](const AtAddEvent &event) { lines << QStringLiteral("add %1 %2").arg(event.userId, event.nickName); });
    Subscription removed = eventBus().subscribe<AtRemoveEvent>([this](const AtRemoveEvent &event) {
        lines << QStringLiteral("remove %1 %2").arg(event.userId, event.nickName);
    });
};

class SpecialTextViewTest : public ::testing::Test {
protected:
    void show(SpecialTextView &view)
    {
        // The size is set before showing, so the text is laid out at its hinted size when centreOf
        // works out where to click.
        view.resize(view.sizeHint());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
};

TEST_F(SpecialTextViewTest, GroupTextShowsABlueLinkWithoutTheFullStopAndAChipForTheMention)
{
    // The mention's name holds a dash itself: the id is what follows the last one, so a-b-12
    // splits into the name a-b and the id 12.
    const QString text = QStringLiteral("see https://a.example/x. hi @[a-b-12]!");
    SpecialTextView view(MyRegExpSpecialTextSpanBuilder(true));
    view.setRawText(text);
    EXPECT_EQ(view.document().toPlainText(), QStringLiteral("see https://a.example/x. hi ") + QChar::ObjectReplacementCharacter +
                                      QStringLiteral("!"));
    const QList<SpecialTextSpan> chips = chipsOf(view.document());
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips[0].shownText, QStringLiteral("@a-b"));
    EXPECT_EQ(chips[0].userId, QStringLiteral("12"));
    EXPECT_EQ(chips[0].text, QStringLiteral("@[a-b-12]"));

    // QTextCursor wants a mutable document, though these cursors only select and read.
    QTextCursor link(const_cast<QTextDocument *>(&view.document()));
    // The link covers positions 4 to 22, as its 19 characters follow "see ". Position 6 is
    // therefore inside it, and the full stop comes at 23.
    link.setPosition(6);
    link.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(link.charFormat().anchorHref(), QStringLiteral("https://a.example/x"));
    EXPECT_EQ(link.charFormat().foreground().color(), QColor::fromRgb(0x2196F3));
    QTextCursor stop(const_cast<QTextDocument *>(&view.document()));
    stop.setPosition(23);
    stop.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(stop.selectedText(), QStringLiteral("."));
    EXPECT_FALSE(stop.charFormat().isAnchor());
}

TEST_F(SpecialTextViewTest, PrivateTextKeepsARawMentionAsPlainText)
{
    SpecialTextView view(MyRegExpSpecialTextSpanBuilder(false));
    view.setRawText(QStringLiteral("hi @[bob-7]"));
    EXPECT_EQ(view.document().toPlainText(), QStringLiteral("hi @[bob-7]"));
    EXPECT_TRUE(chipsOf(view.document()).isEmpty());
}

TEST_F(SpecialTextViewTest, TapsOnTheLinkAndTheChipReportThem)
{
    SpecialTextView view(MyRegExpSpecialTextSpanBuilder(true));
    view.setRawText(QStringLiteral("https://a.example/p then @[eve-3] ok"));
    show(view);
    QSignalSpy links(&view, &SpecialTextView::linkTapped);
    QSignalSpy mentions(&view, &SpecialTextView::mentionTapped);

    // Positions in the shown text: the link takes 0 to 18, "then" 20 to 23, and the chip is the
    // one character at 25.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.document(), 3));
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0][0].toString(), QStringLiteral("https://a.example/p"));

    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.document(), 25));
    ASSERT_EQ(mentions.size(), 1);
    const auto mention = mentions[0][0].value<SpecialTextSpan>();
    EXPECT_EQ(mention.userId, QStringLiteral("3"));
    EXPECT_EQ(mention.text, QStringLiteral("@[eve-3]"));

    // Plain text is no target.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view.document(), 21));
    EXPECT_EQ(links.size(), 1);
    EXPECT_EQ(mentions.size(), 1);
}

TEST_F(SpecialTextViewTest, TheViewIsAsTallAsItsWrappedText)
{
    SpecialTextView view(MyRegExpSpecialTextSpanBuilder(true));
    view.setRawText(QStringLiteral("one line"));
    const int oneLine = view.heightForWidth(400);
    // 300 characters cannot fit three lines of 200 points, so the height has to grow well past
    // that of one line.
    view.setRawText(QString(QStringLiteral("word ")).repeated(60));
    EXPECT_GT(view.heightForWidth(200), 3 * oneLine);
    view.setMaximumTextWidth(200);
    EXPECT_LE(view.sizeHint().width(), 200);
}

class SpecialTextComposerTest : public ::testing::Test {
protected:
    // Built with the fixture, before the test body makes a composer and after the previous test's
    // journal is gone, so it starts empty and misses no add event.
    AtJournal journal;
};

TEST_F(SpecialTextComposerTest, AnInsertedMentionBecomesOneChipAnnouncedOnce)
{
    SpecialTextComposer composer(MyRegExpSpecialTextSpanBuilder(true));
    // Neither insertion holds a whole mention. The chip can only come from reading the text around
    // the caret together once the second part is in.
    composer.insertAtCaret(QStringLiteral("hello @"));
    composer.insertAtCaret(QStringLiteral("[bob-7] "));
    EXPECT_EQ(composer.rawText(), QStringLiteral("hello @[bob-7] "));
    EXPECT_EQ(composer.chipCount(), 1);
    // The chip counts as one position: six characters of "hello ", the chip at 6 and the space at
    // 7 put the caret at 8, while the raw text is 15 characters long.
    EXPECT_EQ(composer.toPlainText(), QStringLiteral("hello ") + QChar::ObjectReplacementCharacter + QStringLiteral(" "));
    // The caret stands after the chip and its space.
    EXPECT_EQ(composer.textCursor().position(), 8);
    // A further edit beside the chip must not announce it again, so the journal still holds the
    // one add line.
    composer.insertAtCaret(QStringLiteral("more"));
    deliverBusEvents();
    EXPECT_EQ(journal.lines, QStringList{QStringLiteral("add 7 @bob")});
}

TEST_F(SpecialTextComposerTest, ABackspaceOnTheChipRemovesTheWholeMention)
{
    SpecialTextComposer composer(MyRegExpSpecialTextSpanBuilder(true));
    composer.setRawText(QStringLiteral("hi @[a-b-12]"));
    composer.moveCursor(QTextCursor::End);
    // One key press takes away all nine raw characters of the mention, as they are a single
    // character in the document.
    QTest::keyClick(&composer, Qt::Key_Backspace);
    EXPECT_EQ(composer.rawText(), QStringLiteral("hi "));
    EXPECT_EQ(composer.chipCount(), 0);
    deliverBusEvents();
    EXPECT_EQ(journal.lines, (QStringList{QStringLiteral("add 12 @a-b"), QStringLiteral("remove 12 @a-b")}));
}

TEST_F(SpecialTextComposerTest, LinksStayEditableTextAndAMentionInsideALinkIsNoChip)
{
    SpecialTextComposer composer(MyRegExpSpecialTextSpanBuilder(true));
    composer.setRawText(QStringLiteral("https://x.example/@[a-1]z"));
    EXPECT_EQ(composer.chipCount(), 0);
    composer.moveCursor(QTextCursor::End);
    // The mention pattern inside the link stayed ordinary text, so the same key takes off just the
    // final z.
    QTest::keyClick(&composer, Qt::Key_Backspace);
    EXPECT_EQ(composer.rawText(), QStringLiteral("https://x.example/@[a-1]"));
}

TEST_F(SpecialTextComposerTest, CopyGivesRawMentionsAndPasteMakesThemChipsAgain)
{
    SpecialTextComposer composer(MyRegExpSpecialTextSpanBuilder(true));
    composer.setRawText(QStringLiteral("to @[amy-5] now"));
    composer.selectAll();
    composer.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("to @[amy-5] now"));

    SpecialTextComposer other(MyRegExpSpecialTextSpanBuilder(true));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    auto *data = new QMimeData;
    // A bare placeholder character from outside has no mention behind it. Pasting drops it, while
    // the raw mention after it becomes a chip.
    data->setText(QStringLiteral("x") + QChar::ObjectReplacementCharacter + QStringLiteral(" @[amy-5]"));
    QApplication::clipboard()->setMimeData(data);
    other.paste();
    EXPECT_EQ(other.rawText(), QStringLiteral("x @[amy-5]"));
    EXPECT_EQ(other.chipCount(), 1);
}

TEST_F(SpecialTextComposerTest, ClosingTheComposerAnnouncesEveryChipGone)
{
    {
        // The inner scope ends the composer's life while the journal is still listening, so the
        // removals sent on destruction are recorded.
        SpecialTextComposer composer(MyRegExpSpecialTextSpanBuilder(true));
        composer.setRawText(QStringLiteral("@[a-1] @[b-2]"));
        EXPECT_EQ(composer.chipCount(), 2);
    }
    deliverBusEvents();
    // Two adds and two removes. The checks below leave the order of the removals open.
    EXPECT_EQ(journal.lines.size(), 4);
    EXPECT_TRUE(journal.lines.contains(QStringLiteral("remove 1 @a")));
    EXPECT_TRUE(journal.lines.contains(QStringLiteral("remove 2 @b")));
}

} // namespace
} // namespace tavrin
