/*
 * Turns a raw chat text into a rich-text document, draws it, and reports taps on its links and
 * mentions. The text and style setters store their value and call rebuild(), which fills document_
 * anew; painting and hit testing then read that document. Size queries lay out a clone, so asking
 * for a height leaves the layout on screen alone. A tap takes two steps: the press stores what it
 * hit in pressed_, and the release compares that with what it hits itself.
 */
#include "app/widgets/other/text_span_builder/special_text_view.h"

#include "app/utils/log/log.h"
#include "app/widgets/other/text_span_builder/mention_chip_object.h"
#include "app/widgets/other/text_span_builder/special_text_document.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace tavrin {

SpecialTextView::SpecialTextView(MyRegExpSpecialTextSpanBuilder builder, QWidget *parent)
    : QWidget(parent), builder_(builder)
{
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // on hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    document_.setDocumentMargin(0);
    document_.setUndoRedoEnabled(false);
    MentionChipObject::install(document_, this);
    rebuild();
}

void SpecialTextView::setRawText(const QString &text)
{
    rawText_ = text;
    rebuild();
}

void SpecialTextView::setBaseStyle(std::optional<TextStyle> style)
{
    baseStyle_ = std::move(style);
    rebuild();
}

void SpecialTextView::setMaximumTextWidth(int width)
{
    // At least 1, so that zero or a negative width never reaches sizeHint().
    maximumTextWidth_ = std::max(1, width);
    updateGeometry();
}

void SpecialTextView::rebuild()
{
    const TextStyle style = baseStyle_.value_or(TextSchemeExtension::bodyMediumTextStyle(this));
    QTextCharFormat base;
    base.setFont(style.toFont());
    base.setForeground(style.color ? QColor::fromRgba(*style.color) : ColorSchemeExtension::onSurfaceColor(this));
    document_.setDefaultFont(style.toFont());
    // Nothing of the old text stays, so chip numbers can start from 1 again below.
    document_.clear();
    QTextCursor cursor(&document_);
    int chipId = 1;
    SpecialTextDocument::insertSpans(cursor, builder_.build(rawText_), base, chipId);
    // Before the view has a width, -1 leaves the lines unwrapped; resizeEvent() sets the real
    // width later.
    document_.setTextWidth(width() > 0 ? width() : -1);
    updateGeometry();
    update();
}

int SpecialTextView::heightForWidth(int width) const
{
    std::unique_ptr<QTextDocument> probe(document_.clone());
    // The clone has a layout of its own, so the chip object has to be installed on it before
    // anything is measured.
    MentionChipObject::install(*probe, this);
    probe->setTextWidth(width);
    return int(std::ceil(probe->size().height()));
}

QSize SpecialTextView::sizeHint() const
{
    std::unique_ptr<QTextDocument> probe(document_.clone());
    MentionChipObject::install(*probe, this);
    probe->setTextWidth(-1);
    // Rounded up with a pixel to spare: an ideal width of 200.3 gives 202, and one of 600 is cut
    // to the default 480 and wraps, which the height below takes into account.
    const int width = std::min(int(std::ceil(probe->idealWidth())) + 1, maximumTextWidth_);
    return {width, heightForWidth(width)};
}

QSize SpecialTextView::minimumSizeHint() const { return {0, heightForWidth(std::max(1, width()))}; }

void SpecialTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    document_.setTextWidth(width());
}

void SpecialTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, ColorSchemeExtension::onSurfaceColor(this));
    document_.documentLayout()->draw(&painter, context);
}

SpecialTextView::Hit SpecialTextView::hitAt(const QPointF &point) const
{
    // An exact hit gives -1 away from the text, so the blank space after a short line is no
    // target.
    const int position = document_.documentLayout()->hitTest(point, Qt::ExactHit);
    if (position < 0)
        return {};
    // The cursor's constructor takes a non-const document; this cursor only selects and reads.
    QTextCursor cursor(const_cast<QTextDocument *>(&document_));
    cursor.setPosition(position);
    // The format of the character after the position.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // charFormat() describes the character before the cursor: a hit at 5 has moved it to 6, so
    // character 5 is read.
    const QTextCharFormat format = cursor.charFormat();
    Hit hit;
    hit.mention = MentionChipObject::mentionOf(format);
    if (!hit.mention && format.isAnchor())
        hit.link = format.anchorHref();
    return hit;
}

void SpecialTextView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(hitAt(event->position()).isTarget() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void SpecialTextView::mousePressEvent(QMouseEvent *event)
{
    // Another button clears the stored target, so a later left release does not count as a tap.
    pressed_ = event->button() == Qt::LeftButton ? hitAt(event->position()) : Hit{};
    if (pressed_.isTarget())
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void SpecialTextView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_.isTarget()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Hit released = hitAt(event->position());
    // Cleared before the signals go out; they carry the local copy, which stays intact if a slot
    // sets a new text.
    const Hit pressed = std::exchange(pressed_, Hit{});
    // A tap: pressed and released on the same link or chip.
    if (!pressed.link.isEmpty() && released.link == pressed.link) {
        Log::d(QStringLiteral("url ontap"));
        emit linkTapped(pressed.link);
    } else if (pressed.mention && released.mention && released.mention->start == pressed.mention->start) {
        emit mentionTapped(*pressed.mention);
    }
}

void SpecialTextView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours and fonts are written into the document's formats, so a repaint alone would keep the
    // old style.
    if (event->type() == QEvent::StyleChange)
        rebuild();
}

} // namespace tavrin
