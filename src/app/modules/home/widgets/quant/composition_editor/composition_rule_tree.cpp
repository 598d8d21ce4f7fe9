/*
 * Lays out, paints and operates a whole tree of rule rows as one widget, with rectangles in place
 * of child widgets. Measures from hints feed arrange, which turns a width into placed rectangles,
 * one band per row and the index of each row's first rectangle. Painting, hit testing, tooltips
 * and keyboard focus all read that arrangement through arranged, and hovered_, pressed_ and
 * focused_ are indices into its placed list. A click or key ends in activate, which calls the
 * press action or puts a real select widget over the painted one. Font and style changes must drop
 * the cached measures before the next layout.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_tree.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_button.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_wide_look.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolTip>

#include <algorithm>

namespace tavrin {

namespace {

using Shape = CompositionRuleRow::Shape;
using Action = CompositionRuleAction;
using namespace Qt::StringLiterals;

// The editor's layout of a slot: groups' slots one step in, buttons of a
// line 8 apart and its wrapped lines 6 apart.
constexpr int indent = 18;
constexpr int lineSpacing = 8;
constexpr int wrappedLineGap = 6;
constexpr int fieldButtonGap = 8;
constexpr int textSize = 12;
// How far from either side a field's or button's frame differs from its
// straight middle: the rounded corners, a field's arrow (within 25 px of
// its right side) and a button's glyph (within 28 px of its left).
constexpr int frameEnds = 32;

// Only openNode looks at the key: a control with the edit prefix gets the pencil, other openNode
// controls the info glyph.
Icon glyphOf(const CompositionRuleControl &control)
{
    switch (control.action) {
    case Action::negate:
        return Icon::compositionClose;
    case Action::detach:
        return Icon::compositionUnlink;
    case Action::openNode:
        return control.keyPrefix == "rule-edit-"_L1 ? Icon::compositionPencil : Icon::compositionInfo;
    default:
        return Icon::compositionAdd;
    }
}

QFont textFont(const CompositionRuleRow &row)
{
    return compositionFont(textSize, row.shape == Shape::heading);
}

// A label's measure of its plain text: without the vertical centring,
// which would round the height.
QSize labelSize(const QFont &font, const QString &text, int width, bool wrap)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 2000), Qt::AlignLeft | (wrap ? Qt::TextWordWrap : 0), text).size();
}

// A text's one-line measure, once for every tree: the cards of a view
// repeat the descriptions of the conditions they share.
QSize ruleTextSize(const QFont &font, const QString &text)
{
    static QHash<QString, QSize> sizes;
    // The font is part of the key because headings and descriptions measure the same text
    // differently.
    const QString key = font.key() + u'|' + text;
    auto found = sizes.constFind(key);
    if (found == sizes.constEnd()) {
        // The cache is emptied before the insert, not after it, so the iterator returned below
        // stays valid.
        if (sizes.size() > 2048)
            sizes.clear();
        found = sizes.insert(key, labelSize(font, text, 2000, false));
    }
    return *found;
}

int textFlags(const CompositionRuleRow &row)
{
    return Qt::AlignLeft | Qt::AlignVCenter | (row.shape == Shape::description ? Qt::TextWordWrap : 0);
}

} // namespace

CompositionRuleTree::CompositionRuleTree(QList<CompositionRuleRow> rows, Actions actions, QWidget *parent)
    : QWidget(parent), rows_(std::move(rows)), actions_(std::move(actions))
{
    // Without tracking, move events would arrive only while a mouse button is down and hovering
    // would not show.
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask heightForWidth only when the policy says so; the height depends on how
    // descriptions and wrap rows break.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize CompositionRuleTree::buttonSize(const QString &text) const
{
    // The few button texts of the view, measured once for every tree.
    static QHash<QString, QSize> sizes;
    // The text alone is enough as a key, since the measure uses labelFont and not the widget's own
    // font.
    auto found = sizes.constFind(text);
    if (found == sizes.constEnd()) {
        if (sizes.size() > 512)
            sizes.clear();
        found = sizes.insert(text, CompositionRuleButton::measure(QFontMetrics(CompositionRuleButton::labelFont()), text));
    }
    return *found;
}

// Returns one list per row, in the order of rows_, with one size per control. arrange reads both
// levels by index, so the lists must stay parallel to the rows and their controls.
const QList<QList<QSize>> &CompositionRuleTree::hints() const
{
    // What each control or text measures whatever the width: every width
    // a layout pass asks for places the same controls.
    if (!hints_.isEmpty() || rows_.isEmpty())
        return hints_;
    const QFont note = compositionFont(textSize);
    hints_.reserve(rows_.size());
    for (const CompositionRuleRow &row : rows_) {
        QList<QSize> sizes;
        sizes.reserve(row.controls.size());
        for (int i = 0; i < row.controls.size(); ++i) {
            const CompositionRuleControl &control = row.controls.at(i);
            switch (row.shape) {
            case Shape::field:
                // A field takes its room, whatever its text.
                sizes << QSize();
                break;
            case Shape::fieldAndButton:
                // The empty size stands in for the field and keeps the button at index 1, where
                // arrange looks for it.
                sizes << (i == 0 ? QSize() : buttonSize(control.text));
                break;
            case Shape::description:
            case Shape::heading:
                sizes << ruleTextSize(textFont(row), control.text);
                break;
            case Shape::wrap:
                sizes << (control.isControl() ? buttonSize(control.text) : ruleTextSize(note, control.text));
                break;
            case Shape::leftButton:
            case Shape::centredButton:
                sizes << buttonSize(control.text);
                break;
            }
        }
        hints_ << sizes;
    }
    return hints_;
}

// Walks the rows downwards, adding each row's gap and then its height to y. It changes no member
// but the measures that hints fills, so it can be run for a trial width.
CompositionRuleTree::Arrangement CompositionRuleTree::arrange(int width) const
{
    Arrangement made;
    made.width = width;
    made.placed.reserve(rows_.size() * 2);
    made.bands.reserve(rows_.size());
    made.firsts.reserve(rows_.size());
    const QList<QList<QSize>> &sizes = hints();
    const int fieldHeight = quantControlHeight(this);
    int y = 0;
    for (int r = 0; r < rows_.size(); ++r) {
        const CompositionRuleRow &row = rows_.at(r);
        const QList<QSize> &hint = sizes.at(r);
        y += row.gap;
        // A row of depth 2 in a width of 300 starts at 36 and has 264 px of room. The room stops
        // at 0 when the indent is wider than the widget.
        const int left = row.depth * indent;
        const int room = std::max(0, width - left);
        // Recorded before the row places anything, so the row's rectangles run from this index up
        // to the next row's entry, or to the end of placed for the last row.
        made.firsts << int(made.placed.size());
        const auto place = [&](const QRect &rect, int index) { made.placed << Placed{rect, r, index}; };
        int height = 0;
        switch (row.shape) {
        case Shape::field:
            height = fieldHeight;
            place(QRect(left, y, room, height), 0);
            break;
        case Shape::leftButton:
        case Shape::centredButton: {
            const QSize size = hint.value(0, buttonSize(QString()));
            const int shown = std::min(size.width(), room);
            // A centred button 90 px wide in 264 px of room from 36 lands at 36 + 87 = 123.
            const int x = row.shape == Shape::leftButton ? left : left + (room - shown) / 2;
            height = size.height();
            place(QRect(x, y, shown, height), 0);
            break;
        }
        case Shape::wrap: {
            int x = left;
            int line = y;
            int lineHeight = 0;
            for (int i = 0; i < row.controls.size(); ++i) {
                const int shown = std::min(hint.at(i).width(), room);
                // The test for x > left keeps the first control of a line from wrapping, so one as
                // wide as the room leaves no blank line above it. In 200 px at depth 0, widths of
                // 90, 90 and 60 start at 0, 98 and 196; the third would end at 256, so it moves to
                // the next line.
                if (x > left && x + shown > left + room) {
                    x = left;
                    line += lineHeight + wrappedLineGap;
                    lineHeight = 0;
                }
                place(QRect(x, line, shown, hint.at(i).height()), i);
                x += shown + lineSpacing;
                lineHeight = std::max(lineHeight, hint.at(i).height());
            }
            // Measured from the row's top to the bottom of its last line, so the gaps between
            // wrapped lines are included.
            height = line + lineHeight - y;
            break;
        }
        case Shape::description:
        case Shape::heading: {
            // A text as wide as its room or narrower stands on one line,
            // as it measures unwrapped.
            const QSize natural = hint.value(0, labelSize(textFont(row), QString(), 2000, false));
            // Only a description wraps. A heading wider than its room keeps its one-line height.
            const bool wrapped = row.shape == Shape::description && natural.width() > room;
            height = wrapped ? labelSize(textFont(row), row.controls.value(0).text, room, true).height() : natural.height();
            place(QRect(left, y, room, height), 0);
            break;
        }
        case Shape::fieldAndButton: {
            const QSize button = hint.value(1, buttonSize(QString()));
            // The button keeps its full width and the field takes what is left: 264 - 90 - 8 =
            // 166. In a very narrow room the field shrinks to 0 first.
            const int field = std::max(0, room - button.width() - fieldButtonGap);
            height = std::max(fieldHeight, button.height());
            place(QRect(left, y + (height - fieldHeight) / 2, field, fieldHeight), 0);
            place(QRect(left + field + fieldButtonGap, y + (height - button.height()) / 2, button.width(), button.height()), 1);
            break;
        }
        }
        // Bands span the full width but leave out the gap above the row. They run in order down
        // the widget, which the binary searches in controlAt and paintEvent rely on.
        made.bands << QRect(0, y, width, height);
        y += height;
    }
    made.height = y;
    return made;
}

// Keeps the arrangements of the last two widths, so switching between them costs a swap. The
// returned reference is to current_, so a call with another width changes what it refers to;
// callers that hold it ask again only for the same width.
const CompositionRuleTree::Arrangement &CompositionRuleTree::arranged(int width) const
{
    if (current_.width == width)
        return current_;
    if (previous_.width == width) {
        std::swap(current_, previous_);
        return current_;
    }
    previous_ = std::move(current_);
    current_ = arrange(width);
    return current_;
}

int CompositionRuleTree::heightForWidth(int width) const
{
    // A layout pass asks for several widths, some again and again; only
    // the shown width keeps its whole arrangement.
    if (current_.width == width)
        return current_.height;
    if (const auto found = heights_.constFind(width); found != heights_.constEnd())
        return *found;
    // A trial width is arranged and thrown away but for its height, so a layout pass does not push
    // the shown arrangement out of the two kept ones.
    const int height = width == this->width() ? arranged(width).height : arrange(width).height;
    if (heights_.size() >= 16)
        heights_.clear();
    heights_.insert(width, height);
    return height;
}

QSize CompositionRuleTree::minimumSizeHint() const
{
    // The widest control that cannot shrink, at its depth.
    int width = 0;
    for (const CompositionRuleRow &row : rows_) {
        for (const CompositionRuleControl &control : row.controls) {
            // Selects and plain texts are left out because arrange can narrow them. A 90 px button
            // at depth 2 asks for 36 + 90 = 126.
            if (control.isControl() && !control.isSelect())
                width = std::max(width, row.depth * indent + buttonSize(control.text).width());
        }
    }
    return {width, 0};
}

QSize CompositionRuleTree::sizeHint() const
{
    // The preferred width is at least 240, or more when a button needs it, and the height is the
    // one arranged for that width.
    const int width = std::max(minimumSizeHint().width(), 240);
    return {width, heightForWidth(width)};
}

QString CompositionRuleTree::lookOf(const CompositionRuleControl &control, const CompositionColors &colors)
{
    // The plus binds tighter than the conditional, so the glyph number belongs to the button key
    // alone. The text is in the key because this picture includes it.
    return (control.isSelect() ? u"select|"_s : u"button|"_s + QString::number(int(glyphOf(control)))) + u'|'
           + QString::number(colors.text.rgba(), 16) + u'|' + control.text;
}

QString CompositionRuleTree::fieldLookOf(const CompositionRuleControl &control, const CompositionColors &colors)
{
    // Leaves the text out, so controls with different labels can share one field or frame picture,
    // and adds the line and control colours which that picture shows.
    return (control.isSelect() ? u"select-field|"_s : u"button-frame|"_s + QString::number(int(glyphOf(control)))) + u'|'
           + QString::number(colors.text.rgba(), 16) + u'|' + QString::number(colors.line.rgba(), 16) + u'|'
           + QString::number(colors.control.rgba(), 16);
}

const CompositionRuleControl &CompositionRuleTree::controlOf(const Placed &placed) const
{
    return rows_.at(placed.row).controls.at(placed.index);
}

// Finds a control by key and not by index, since a new width makes a new arrangement. The result
// is empty when no placed control has the key.
std::optional<QRect> CompositionRuleTree::controlRect(const QString &key) const
{
    for (const Placed &placed : arranged(width()).placed) {
        if (controlOf(placed).hasKey(key))
            return placed.rect;
    }
    return std::nullopt;
}

int CompositionRuleTree::controlAt(QPoint point) const
{
    const Arrangement &shown = arranged(width());
    // Finds the first row whose bottom is at or below the point. With bands at 0 to 19 and 26 to
    // 45, y 22 finds the second, whose top of 26 lies under the point, so the point is in a gap
    // and the result is -1.
    const auto band = std::lower_bound(shown.bands.cbegin(), shown.bands.cend(), point.y(),
                                       [](const QRect &rect, int y) { return rect.bottom() < y; });
    if (band == shown.bands.cend() || band->top() > point.y())
        return -1;
    const qsizetype row = band - shown.bands.cbegin();
    const int end = row + 1 < shown.firsts.size() ? shown.firsts.at(row + 1) : int(shown.placed.size());
    for (int i = shown.firsts.at(row); i < end; ++i) {
        // Texts are placed too, so containing the point is not enough: a hit must also be a
        // control.
        if (shown.placed.at(i).rect.contains(point) && controlOf(shown.placed.at(i)).isControl())
            return i;
    }
    return -1;
}

void CompositionRuleTree::paintEvent(QPaintEvent *event)
{
    const Arrangement &shown = arranged(width());
    const QRect exposed = event->rect();
    const Looks looks = this->looks();
    const CompositionColors &colors = looks.colors;
    QPainter painter(this);
    // Starts at the first row that reaches the exposed area and stops at the first one below it,
    // so scrolling a long tree paints only the rows that show.
    auto band = std::lower_bound(shown.bands.cbegin(), shown.bands.cend(), exposed.top(),
                                 [](const QRect &rect, int y) { return rect.bottom() < y; });
    for (; band != shown.bands.cend() && band->top() <= exposed.bottom(); ++band) {
        const qsizetype r = band - shown.bands.cbegin();
        const CompositionRuleRow &row = rows_.at(r);
        const int end = r + 1 < shown.firsts.size() ? shown.firsts.at(r + 1) : int(shown.placed.size());
        for (int i = shown.firsts.at(r); i < end; ++i) {
            const Placed &placed = shown.placed.at(i);
            if (!placed.rect.intersects(exposed))
                continue;
            const CompositionRuleControl &control = controlOf(placed);
            // Hovering highlights buttons only; a select is highlighted by keyboard focus alone.
            const bool highlighted = (hasFocus() && focused_ == i) || (hovered_ == i && !control.isSelect());
            // The real select widget stands in this place while it exists, so its painted twin is
            // skipped.
            if (control.isSelect() && opened_ && control.hasKey(openedKey_))
                continue;
            if (control.isControl()) {
                paintControl(painter, placed.rect, control, highlighted, looks);
            } else {
                painter.setPen(row.shape == Shape::wrap ? colors.muted : colors.text);
                painter.setFont(textFont(row));
                painter.drawText(placed.rect, textFlags(row), control.text);
            }
        }
    }
}

CompositionFieldText CompositionRuleTree::fieldText(const CompositionRuleControl &control, const CompositionColors &colors) const
{
    return {fieldLookOf(control, colors), colors.frame, devicePixelRatioF(),
            [this](QPainter &into, const QRect &box) { QuantSelectButton::paintField(into, box, false, this); }, this};
}

CompositionRuleTree::Looks CompositionRuleTree::looks() const
{
    // Colours and fonts are gathered once per paint event and passed down to each control.
    return {CompositionColors::of(this), CompositionRuleButton::labelFont(), quantWorkbenchFont()};
}

void CompositionRuleTree::paintControl(QPainter &painter, const QRect &box, const CompositionRuleControl &control, bool highlighted,
                                       const Looks &looks) const
{
    const CompositionColors &colors = looks.colors;
    const auto drawField = [&](QPainter &into, const QRect &area) {
        if (control.isSelect())
            QuantSelectButton::paintField(into, area, highlighted, this);
        else
            CompositionRuleButton::paintFrame(into, area, glyphOf(control), colors, highlighted);
    };
    // At most the focused and the hovered control are highlighted at one time, so they are drawn
    // directly and take no room in the look cache.
    if (highlighted) {
        drawField(painter, box);
        if (control.isSelect())
            QuantSelectButton::paintText(painter, box, control.text, looks.field, true, this);
        else
            CompositionRuleButton::paintLabel(painter, box, control.text, looks.button, colors);
        return;
    }
    // Most controls repeat one look: each look is drawn once and copied,
    // on its card's frame colour. A new look draws its text over the field
    // or frame that every control of its kind shares, whatever its width;
    // a select's text is copied from its own picture, at any width.
    const qreal ratio = devicePixelRatioF();
    paintCompositionLook(painter, box, lookOf(control, colors), colors.frame, ratio, [&](QPainter &into, const QRect &area) {
        paintCompositionWideLook(into, area, fieldLookOf(control, colors), colors.frame, ratio, frameEnds, drawField);
        if (control.isSelect())
            fieldText(control, colors).paint(into, area, control.text, looks.field);
        else
            CompositionRuleButton::paintLabel(into, area, control.text, looks.button, colors);
    });
}

void CompositionRuleTree::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The open select is not in a layout, so it has to be moved to its control's new rectangle by
    // hand.
    if (opened_) {
        if (const std::optional<QRect> rect = controlRect(openedKey_))
            opened_->setGeometry(*rect);
    }
}

void CompositionRuleTree::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Arrangements, heights and hints all rest on font or style measures, so they go together;
        // keeping one would mix old and new sizes. A palette change moves nothing and only
        // repaints.
        current_ = Arrangement();
        previous_ = Arrangement();
        heights_.clear();
        hints_.clear();
        updateGeometry();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
}

bool CompositionRuleTree::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = controlAt(help->pos());
        const QString tip = index >= 0 ? controlOf(arranged(width()).placed.at(index)).tooltip : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // An ignored tooltip event is offered to the parent widget, so a tip set there can
            // still show over texts and gaps.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, arranged(width()).placed.at(index).rect);
        }
        return true;
    }
    return QWidget::event(event);
}

void CompositionRuleTree::repaintPlaced(int index)
{
    // The bounds check lets callers pass -1 for no control, or an index left from before, without
    // testing it first.
    if (index >= 0 && index < arranged(width()).placed.size())
        update(arranged(width()).placed.at(index).rect);
}

void CompositionRuleTree::setHovered(int index)
{
    // Mouse moves arrive constantly, and most stay on one control; returning here saves the
    // repaints and the cursor change.
    if (index == hovered_)
        return;
    repaintPlaced(hovered_);
    hovered_ = index;
    repaintPlaced(hovered_);
    const bool button = index >= 0 && !controlOf(arranged(width()).placed.at(index)).isSelect();
    if (button)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

// Repaints both the old and the new control, as the highlight leaves one and reaches the other. An
// index of -1 clears the focus and scrolls nothing.
void CompositionRuleTree::setFocused(int index)
{
    repaintPlaced(focused_);
    focused_ = index;
    repaintPlaced(focused_);
    if (index < 0)
        return;
    // Keyboard focus keeps its control in view.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up); scroll && scroll->widget()) {
            const QRect rect = arranged(width()).placed.at(index).rect;
            // ensureVisible takes coordinates of the scrolled widget, not of this tree. The
            // margins are half the control plus 8, so a 90 px button keeps 53 px either side of
            // its centre in view. Only the nearest scroll area is moved.
            const QPoint centre = mapTo(scroll->widget(), rect.center());
            scroll->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + 8, rect.height() / 2 + 8);
            break;
        }
    }
}

void CompositionRuleTree::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(controlAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CompositionRuleTree::leaveEvent(QEvent *event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void CompositionRuleTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = controlAt(event->position().toPoint());
    event->accept();
}

void CompositionRuleTree::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The press is forgotten before anything is activated. Releasing over a different control, or
    // over none, cancels the click, and the test for 0 stops a press on empty space from matching
    // a release there.
    const int pressed = std::exchange(pressed_, -1);
    if (pressed >= 0 && pressed == controlAt(event->position().toPoint()))
        activate(pressed);
    event->accept();
}

void CompositionRuleTree::keyPressEvent(QKeyEvent *event)
{
    if (focused_ >= 0 && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        activate(focused_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CompositionRuleTree::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const Arrangement &shown = arranged(width());
    const bool backwards = event->reason() == Qt::BacktabFocusReason;
    // Tab enters at the first control and Backtab at the last. For other reasons, such as the
    // window becoming active again, the control that had the focus keeps it.
    if (focused_ < 0 || event->reason() == Qt::TabFocusReason || backwards) {
        for (int step = 0; step < shown.placed.size(); ++step) {
            const int i = backwards ? int(shown.placed.size()) - 1 - step : step;
            if (controlOf(shown.placed.at(i)).isControl()) {
                setFocused(i);
                return;
            }
        }
    }
    repaintPlaced(focused_);
}

void CompositionRuleTree::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // focused_ is kept for the next time; the highlight goes because paintEvent also asks
    // hasFocus.
    repaintPlaced(focused_);
}

bool CompositionRuleTree::focusNextPrevChild(bool next)
{
    // Moves the focus between painted controls as if each were a widget, passing over texts. With
    // a text at 0, a button at 1, a text at 2 and a select at 3, Tab goes from 1 to 3. Past the
    // last control the base class moves on to another widget.
    const Arrangement &shown = arranged(width());
    if (hasFocus() && focused_ >= 0) {
        for (int i = focused_ + (next ? 1 : -1); i >= 0 && i < shown.placed.size(); i += next ? 1 : -1) {
            if (controlOf(shown.placed.at(i)).isControl()) {
                setFocused(i);
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void CompositionRuleTree::activate(int index)
{
    // The placement and control are copied, so what press receives does not depend on rows_ or the
    // arrangement while the action runs.
    const Placed placed = arranged(width()).placed.at(index);
    const CompositionRuleControl control = controlOf(placed);
    if (control.isSelect()) {
        openSelect(index);
        return;
    }
    // The point is global and lies just under the control's left edge, as top plus height is one
    // pixel below the last row of a QRect.
    if (actions_.press)
        actions_.press(control, mapToGlobal(QPoint(placed.rect.left(), placed.rect.top() + placed.rect.height())));
}

void CompositionRuleTree::openSelect(int index)
{
    if (!actions_.select)
        return;
    const Placed placed = arranged(width()).placed.at(index);
    const CompositionRuleControl &control = controlOf(placed);
    // At most one select exists at a time, so the previous one goes before the next is made.
    // Deleting a null pointer does nothing.
    delete opened_;
    opened_ = new QuantWorkbenchSelect(actions_.select(control), this);
    // The key ties the widget to its control: paintEvent uses it to skip the painted twin and
    // resizeEvent to find the new rectangle.
    openedKey_ = control.key();
    opened_->setGeometry(placed.rect);
    opened_->show();
    if (QLayout *layout = opened_->layout())
        layout->activate();
    opened_->open();
}

} // namespace tavrin
