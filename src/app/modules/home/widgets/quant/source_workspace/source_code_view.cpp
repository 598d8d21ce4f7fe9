#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"

#include "app/modules/home/widgets/quant/source_workspace/code_text_offsets.h"
#include "app/modules/home/widgets/quant/source_workspace/source_code_view_accessible.h"

#include <QAccessible>

#include <QBackingStore>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace tavrin {

namespace {

// The component's space between a line number and the gutter's right edge.
constexpr int numberPadding = 3;

// Modification bits that mark a step of an action, not a change shown.
constexpr int stepBits = QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO
                         | QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO
                         | QsciScintillaBase::SC_LASTSTEPINUNDOREDO | QsciScintillaBase::SC_MULTILINEUNDOREDO
                         | QsciScintillaBase::SC_STARTACTION | QsciScintillaBase::SC_MOD_BEFOREINSERT
                         | QsciScintillaBase::SC_MOD_BEFOREDELETE | QsciScintillaBase::SC_MOD_INSERTCHECK
                         | QsciScintillaBase::SC_MOD_CONTAINER;
// The notices of an inserted or deleted text, held back while a key is
// handled: every event type that carries them, and none other carries.
constexpr long textNotices = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT
                             | QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO
                             | QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO
                             | QsciScintillaBase::SC_LASTSTEPINUNDOREDO | QsciScintillaBase::SC_MULTILINEUNDOREDO
                             | QsciScintillaBase::SC_STARTACTION;
// Changes drawn on their own lines only.
constexpr int lineBits = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT
                         | QsciScintillaBase::SC_MOD_CHANGESTYLE | QsciScintillaBase::SC_MOD_CHANGEINDICATOR
                         | QsciScintillaBase::SC_MOD_CHANGEMARKER | QsciScintillaBase::SC_MOD_CHANGELINESTATE;

} // namespace

SourceCodeView::SourceCodeView(QWidget *parent) : QsciScintilla(parent)
{
    installSourceCodeViewAccessibility();
    // The sideways scroll bar shows only once a line is wider than the view;
    // the component's own default is a fixed width of 2,000 px.
    SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    // The lines on show keep their layouts between paints.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
    // Every paint covers its area whole, so the window keeps the pixels
    // underneath for a sideways move to reuse.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) { caretMoved(line); });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
                if ((type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) != 0)
                    changeComing(position, (type & SC_MOD_BEFOREINSERT) != 0, length);
                modified(position, type, length, linesAdded);
            });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { notifySourceCodeViewCaret(this); });
}

QString SourceCodeView::textRange(long start, long end) const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    start = std::clamp(start, 0L, length);
    end = std::clamp(end, start, length);
    const auto *bytes = reinterpret_cast<const char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    if (!bytes)
        return {};
    return isUtf8() ? QString::fromUtf8(bytes, end - start) : QString::fromLatin1(bytes, end - start);
}

void SourceCodeView::recolor(int start, int end)
{
    Q_UNUSED(end);
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(std::max(start, 0)));
}

QString SourceCodeView::documentText() const
{
    return textRange(0, SendScintilla(SCI_GETLENGTH));
}

void SourceCodeView::setLineNumbers(const LineNumbers &numbers)
{
    numbers_ = numbers;
    setMarginsFont(numbers.font);
    setMarginsBackgroundColor(numbers.background);
    setMarginsForegroundColor(numbers.color);
    viewport()->update();
}

QRect SourceCodeView::numberRect(int line) const
{
    const QRect row = lineRect(line);
    return row.isEmpty() ? QRect() : QRect(0, row.top(), int(SendScintilla(SCI_GETMARGINWIDTHN, 0UL)), row.height());
}

void SourceCodeView::keyPressEvent(QKeyEvent *event)
{
    holdTextNotices();
    QsciScintilla::keyPressEvent(event);
    releaseTextNotices();
}

void SourceCodeView::inputMethodEvent(QInputMethodEvent *event)
{
    holdTextNotices();
    QsciScintilla::inputMethodEvent(event);
    releaseTextNotices();
}

void SourceCodeView::holdTextNotices()
{
    if (typing_++ > 0)
        return;
    shownNotices_ = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(shownNotices_ & ~textNotices));
    holding_ = true;
}

void SourceCodeView::releaseTextNotices()
{
    if (--typing_ > 0)
        return;
    if (holding_) {
        SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(shownNotices_));
        holding_ = false;
    }
    tellHeldChange();
}

void SourceCodeView::changeComing(long position, bool inserting, long length)
{
    if (!holding_)
        return;
    if (held_) {
        // The key makes a second change (an indentation after a line
        // break, say): the first is complete now. Both are told as they
        // come, the component's way.
        SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(shownNotices_));
        holding_ = false;
        tellHeldChange();
        return;
    }
    HeldChange change{.position = position,
                      .length = length,
                      .inserted = inserting,
                      .linesBefore = SendScintilla(SCI_GETLINECOUNT),
                      .offset = {},
                      .removed = {}};
    if (QAccessible::isActive()) {
        change.offset = CodeTextOffsets(*this).offsetAt(position);
        if (!inserting)
            change.removed = textRange(position, position + length);
    }
    held_ = std::move(change);
}

void SourceCodeView::tellHeldChange()
{
    if (!held_)
        return;
    const HeldChange change = *std::exchange(held_, std::nullopt);
    const long linesAdded = SendScintilla(SCI_GETLINECOUNT) - change.linesBefore;
    modified(int(change.position), change.inserted ? SC_MOD_INSERTTEXT : SC_MOD_DELETETEXT, int(change.length),
             int(linesAdded));
    if (change.offset) {
        notifySourceCodeViewText(this, *change.offset,
                                 change.inserted ? textRange(change.position, change.position + change.length)
                                                 : change.removed,
                                 change.inserted);
    }
    emit textChanged();
    if (linesAdded != 0)
        emit linesChanged();
}

void SourceCodeView::caretMoved(int line)
{
    if (line == paintedLine_)
        return;
    // The component repaints the caret's lines, not always their numbers.
    viewport()->update(numberRect(paintedLine_));
    paintedLine_ = line;
    viewport()->update(numberRect(line));
}

bool SourceCodeView::keepsPixels(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::Timer:
    case QEvent::MetaCall:
        return true;
    default:
        return false;
    }
}

bool SourceCodeView::event(QEvent *event)
{
    if (!keepsPixels(event->type()))
        reuse_.spoil();
    return QsciScintilla::event(event);
}

bool SourceCodeView::viewportEvent(QEvent *event)
{
    // An update asked for during a paint comes as an event of its own;
    // what it covers is not known here.
    if (!keepsPixels(event->type()))
        reuse_.spoil();
    return QsciScintilla::viewportEvent(event);
}

void SourceCodeView::modified(int position, int type, int length, int linesAdded)
{
    const int shown = type & ~stepBits;
    if (shown == 0)
        return;
    const int first = int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const bool text = (shown & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)) != 0;
    // After a deletion the range is gone; it stood on one line.
    const int last = text ? first
                          : int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length)));
    if ((shown & ~lineBits) != 0 || linesAdded != 0 || last - first >= SidewaysScrollReuse::maxLines) {
        reuse_.spoil();
        return;
    }
    for (int line = first; line <= last; ++line) {
        if (!painting_) {
            reuse_.lineChanged(line);
            continue;
        }
        // Styled while a part is painted: a line whose text lies outside
        // the part is painted again later, at the component's request.
        const QRect place = lineRect(line);
        const QRect text = QRect(paintingText_.left(), place.top(), paintingText_.width(), place.height()) & paintingText_;
        if (!place.isEmpty() && !painting_->contains(text))
            spoilAfterPaint_ = true;
    }
}

SidewaysScrollReuse::Frame SourceCodeView::frame() const
{
    int gutters = 0;
    const int margins = int(SendScintilla(SCI_GETMARGINS));
    for (int margin = 0; margin < margins; ++margin)
        gutters += int(SendScintilla(SCI_GETMARGINWIDTHN, static_cast<unsigned long>(margin)));
    const int left = gutters + int(SendScintilla(SCI_GETMARGINLEFT));
    const int right = int(SendScintilla(SCI_GETMARGINRIGHT));
    const QRect view = viewport()->rect();
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    size_t look = qHashMulti(0, lexer(), numbers_.current.rgba(), numbers_.background.rgba(), numbers_.color.rgba());
    for (const unsigned int message :
         {SCI_GETZOOM, SCI_GETWRAPMODE, SCI_GETCARETLINEVISIBLE, SCI_GETCARETLINEBACK, SCI_GETCARETFORE,
          SCI_GETCARETWIDTH, SCI_GETCARETSTYLE, SCI_GETVIEWWS, SCI_GETINDENTATIONGUIDES, SCI_GETEDGEMODE,
          SCI_GETEDGECOLUMN, SCI_GETEDGECOLOUR, SCI_GETEXTRAASCENT, SCI_GETEXTRADESCENT, SCI_GETFOCUS})
        look = qHashMulti(look, SendScintilla(message));
    for (unsigned long style = 0; style <= STYLE_CALLTIP; ++style) {
        look = qHashMulti(look, SendScintilla(SCI_STYLEGETFORE, style), SendScintilla(SCI_STYLEGETBACK, style),
                          SendScintilla(SCI_STYLEGETSIZEFRACTIONAL, style), SendScintilla(SCI_STYLEGETWEIGHT, style));
    }
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    return {.xOffset = int(SendScintilla(SCI_GETXOFFSET)),
            .firstLine = int(SendScintilla(SCI_GETFIRSTVISIBLELINE)),
            .displayLines = int(SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(lineCount))),
            .caretLine = line,
            .selectionEmpty = SendScintilla(SCI_GETSELECTIONEMPTY) != 0,
            .text = QRect(left, 0, view.width() - left - right, view.height()),
            .document = quintptr(SendScintilla(SCI_GETDOCPOINTER)),
            .look = look};
}

QRect SourceCodeView::lineRect(int line) const
{
    if (line < 0 || line >= lines() || !SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)))
        return {};
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const int top = int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, start));
    const int height = int(SendScintilla(SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    const QRect place(0, top, viewport()->width(), height);
    return place.intersects(viewport()->rect()) ? place : QRect();
}

SourceCodeView::SidewaysRows SourceCodeView::sidewaysRows(const QRect &text, int dx, const QRect &uncovered) const
{
    // Marks past a line's end or at a fixed column leave no row blank.
    if (SendScintilla(SCI_GETVIEWEOL) || SendScintilla(SCI_GETEDGEMODE) != EDGE_NONE)
        return {.moves = {text}, .uncovered = {uncovered}};
    SidewaysRows rows;
    // Adjacent rows of one width go as one.
    const auto add = [](QList<QRect> &list, const QRect &row) {
        if (row.isEmpty())
            return;
        if (!list.isEmpty() && list.last().bottom() + 1 == row.top() && list.last().left() == row.left()
            && list.last().right() == row.right())
            list.last().setBottom(row.bottom());
        else
            list.append(row);
    };
    for (int line = int(SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE))); line < lines();
         ++line) {
        const QRect place = lineRect(line);
        if (place.isEmpty()) {
            // Folded away, or the first line below the view.
            if (SendScintilla(SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)))
                break;
            continue;
        }
        // Right of where a row's text ends, before the move and after it,
        // the row is its ground alone and stays as it is. Left of it the
        // row moves, with room for the move and for a glyph's overhang.
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        const int after = int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, end));
        const int inked = std::max(after, after - dx);
        if (inked <= text.left())
            continue;
        const QRect row = QRect(text.left(), place.top(), text.width(), place.height()) & text;
        add(rows.moves, row & QRect(QPoint(text.left(), row.top()),
                                    QPoint(inked + std::abs(dx) + place.height(), row.bottom())));
        if (inked + place.height() > uncovered.left())
            add(rows.uncovered, row & uncovered);
    }
    return rows;
}

void SourceCodeView::paintPart(const QRect &area)
{
    painting_ = area;
    QPaintEvent part(area);
    QsciScintilla::paintEvent(&part);
    painting_.reset();
}

bool SourceCodeView::paintShifted(const QPaintEvent &event, const SidewaysScrollReuse::Shift &shift,
                                  const QRect &text)
{
    const QRect view = viewport()->rect();
    if (!(QRegion(view) - event.region()).isEmpty())
        return false;
    // Only the window's own pixels can be moved: not those of a grab into
    // an image, nor of a see-through window, whose store clears what it
    // repaints. (An opaque window's store may still keep an alpha channel,
    // as X11's does, for quicker drawing.)
    QBackingStore *store = viewport()->backingStore();
    const QWindow *surface = viewport()->window()->windowHandle();
    if (!surface || surface->format().hasAlpha())
        return false;
    auto *pixels = store ? dynamic_cast<QImage *>(store->paintDevice()) : nullptr;
    const int scale = pixels ? int(pixels->devicePixelRatio()) : 0;
    if (!pixels || scale < 1 || pixels->devicePixelRatio() != qreal(scale))
        return false;
    QPaintEngine *engine = nullptr;
    {
        QPainter probe(viewport());
        engine = probe.paintEngine();
        if (!engine || engine->paintDevice() != pixels)
            return false;
    }
    const QPoint origin = viewport()->mapTo(viewport()->window(), QPoint());
    const SidewaysRows rows = sidewaysRows(text, shift.dx, shift.uncovered);
    for (const QRect &moved : rows.moves) {
        // A refusal leaves the view to the whole paint, which covers the
        // rows moved so far.
        if (!movePixelsSideways(*pixels, moved.translated(origin), shift.dx))
            return false;
    }
    // The component draws every line it paints across the whole view; the
    // window's clip keeps each part's drawing inside the part.
    const QRegion clip = engine->systemClip();
    const auto paintClipped = [&](const QRect &area) {
        const QRect place = area.translated(origin);
        engine->setSystemClip(clip & QRect(place.topLeft() * scale, place.size() * scale));
        paintPart(area);
    };
    // The changed lines first: the component styles them as it paints, and
    // a style change outside the part it paints makes it paint again.
    for (const int line : shift.lines) {
        const QRect place = lineRect(line);
        if (!place.isEmpty())
            paintClipped(place);
    }
    for (const QRect &part : rows.uncovered)
        paintClipped(part);
    engine->setSystemClip(clip);
    return true;
}

void SourceCodeView::paintEvent(QPaintEvent *event)
{
    spoilAfterPaint_ = false;
    const SidewaysScrollReuse::Frame now = frame();
    paintingText_ = now.text;
    const std::optional<SidewaysScrollReuse::Shift> shift = reuse_.shift(now);
    if (!shift || !paintShifted(*event, *shift, now.text))
        paintPart(event->rect());
    paintCurrentNumber(event->region());
    reuse_.painted(frame());
    if (spoilAfterPaint_)
        reuse_.spoil();
}

void SourceCodeView::paintCurrentNumber(const QRegion &region)
{
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    paintedLine_ = line;
    const QRect place = numberRect(line);
    if (place.isEmpty() || !region.intersects(place) || !numbers_.current.isValid())
        return;
    // Over the component's number: the gutter's ground, then the number on
    // the text's baseline, right-aligned as the component sets it.
    QPainter painter(viewport());
    painter.setClipRegion(region);
    painter.fillRect(place, numbers_.background);
    painter.setFont(numbers_.font);
    painter.setPen(numbers_.current);
    const QString number = QString::number(line + 1);
    // The component measures the ascent unrounded and cuts it to whole pixels.
    const int ascent = int(SendScintilla(SCI_GETEXTRAASCENT)) + int(QFontMetricsF(numbers_.text).ascent());
    const qreal x = place.right() + 1 - numberPadding - QFontMetricsF(numbers_.font).horizontalAdvance(number);
    painter.drawText(QPointF(x, place.top() + ascent), number);
}

} // namespace tavrin
