/*
 * Shows a whole discussion as one widget that paints its rows and handles mouse and keyboard
 * itself. A layout per width gives the places of texts and reply buttons, and a single hidden
 * button supplies the size and pictures of all of them. Hover, press and focus are row indexes
 * with -1 for none, and a change repaints just the buttons concerned. New rows discard the
 * layouts; a change of palette, language or style also discards the button and its pictures.
 */
#include "app/modules/home/widgets/marketplace/market_discussion_list.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_detail_section.h"
#include "app/modules/home/widgets/marketplace/market_discussion_layout.h"
#include "app/modules/home/widgets/marketplace/market_model_button.h"
#include "app/modules/home/widgets/marketplace/market_scroll_into_view.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tavrin {

namespace {

// As the page's other buttons: at least 34 px high.
constexpr int buttonHeight = 34;

} // namespace

MarketDiscussionList::MarketDiscussionList(std::function<void(const QString &)> onReply, QWidget *parent)
    : QWidget(parent), onReply_(std::move(onReply))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height depends on how the comments wrap, so the parent layout has to ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, moves arrive only while a mouse button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // A click leaves the keyboard focus where it was (the comment input).
    setFocusPolicy(Qt::TabFocus);
}

MarketDiscussionList::~MarketDiscussionList() = default;

void MarketDiscussionList::setRows(QList<MarketDiscussionRow> rows)
{
    rows_ = std::move(rows);
    // The old indexes may now mean other comments, so hover and press are dropped. The focus keeps
    // its index while that still exists, so the keyboard user stays near the same place.
    hovered_ = pressed_ = -1;
    if (focused_ >= rows_.size())
        focused_ = -1;
    layouts_.clear();
    updateGeometry();
    update();
}

MarketModelButton &MarketDiscussionList::modelButton() const
{
    // Made once the list sits in the page, so that the page's sheet styles it.
    if (!button_) {
        button_ = new MarketModelButton(fullDesktopText(QStringLiteral("回复")), const_cast<MarketDiscussionList *>(this));
        button_->setProperty("marketDetail", QStringLiteral("button"));
        button_->setFont(quantWorkbenchFont(12, 600));
        button_->setFixedHeight(buttonHeight);
        button_->hide();
        // Property and font come before polishing, and polishing before the size hint, because the
        // sheet's padding and border are part of the width that every row reserves for its button.
        button_->ensurePolished();
        button_->resize(button_->sizeHint().width(), buttonHeight);
    }
    return *button_;
}

void MarketDiscussionList::forget()
{
    // Replaced after the change is delivered: the application may be
    // walking every widget to restyle it.
    if (button_)
        button_->deleteLater();
    button_ = nullptr;
    // The pictures hold the old colours and label, and the layouts the old button width; both are
    // made again on the next use.
    pictures_.clear();
    layouts_.clear();
    updateGeometry();
    update();
}

const QPixmap &MarketDiscussionList::picture(bool hovered, bool pressed, bool focused, qreal ratio) const
{
    // The states take the low three bits and the pixel ratio, in quarters, the bits above. Hovered
    // and focused at 1.5 gives 1 + 4 + (6 << 3) = 53. Screens of different ratios thus get
    // pictures of their own.
    const int key = (hovered ? 1 : 0) | (pressed ? 2 : 0) | (focused ? 4 : 0) | int(ratio * 4) << 3;
    auto found = pictures_.find(key);
    if (found == pictures_.end())
        found = pictures_.insert(key, modelButton().picture({hovered, pressed, focused}, ratio));
    return found.value();
}

// The reference points into layouts_, so it must not be kept across setRows or forget, which clear
// them.
const MarketDiscussionLayout &MarketDiscussionList::layoutFor(int width) const
{
    return layouts_.at(width, [this](int wide) {
        return std::make_unique<MarketDiscussionLayout>(rows_, quantWorkbenchFont(11), quantWorkbenchFont(13),
                                                        modelButton().size(), wide);
    });
}

int MarketDiscussionList::heightForWidth(int width) const
{
    return rows_.isEmpty() ? 0 : layoutFor(width).height();
}

QSize MarketDiscussionList::sizeHint() const
{
    // Before the first layout the widget may be very narrow; measuring at 200 or more avoids an
    // absurdly tall hint.
    const int width = std::max(this->width(), 200);
    return {width, heightForWidth(width)};
}

QSize MarketDiscussionList::minimumSizeHint() const
{
    return {0, 0};
}

// Gives an empty rectangle for -1 or a row that is gone, so callers may pass an index unchecked.
QRect MarketDiscussionList::replyRect(qsizetype row) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    return layoutFor(width()).rows()[row].reply;
}

void MarketDiscussionList::paintEvent(QPaintEvent *event)
{
    if (rows_.isEmpty())
        return;
    const MarketDiscussionLayout &layout = layoutFor(width());
    const MarketDetailColours colours = MarketDetailColours::of(this);
    const QRect exposed = event->rect();
    // Only rows touching the exposed area are drawn, so the repaint of one button does not run
    // through hundreds of comments.
    const auto [first, end] = layout.rowsBetween(exposed.top(), exposed.bottom());
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    for (qsizetype row = first; row < end; ++row) {
        layout.drawTexts(painter, row, colours.muted, colours.text);
        painter.drawPixmap(layout.rows()[row].reply.topLeft(), picture(row == hovered_, row == pressed_, hasFocus() && row == focused_, ratio));
    }
}

void MarketDiscussionList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange || event->type() == QEvent::StyleChange)
        forget();
}

void MarketDiscussionList::repaintReply(qsizetype row)
{
    if (row >= 0 && row < rows_.size())
        update(replyRect(row));
}

void MarketDiscussionList::setHovered(qsizetype row)
{
    if (row == hovered_)
        return;
    // The old button is repainted as well as the new one, or it would keep its hover look; -1 on
    // either side is skipped.
    repaintReply(std::exchange(hovered_, row));
    repaintReply(hovered_);
    if (row >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void MarketDiscussionList::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(rows_.isEmpty() ? -1 : layoutFor(width()).replyAt(event->position().toPoint()));
}

void MarketDiscussionList::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(-1);
}

void MarketDiscussionList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || rows_.isEmpty())
        return QWidget::mousePressEvent(event);
    // -1 when the press misses the buttons, which makes the release do nothing.
    pressed_ = layoutFor(width()).replyAt(event->position().toPoint());
    repaintReply(pressed_);
}

void MarketDiscussionList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || rows_.isEmpty())
        return QWidget::mouseReleaseEvent(event);
    // Cleared before the reply goes out, since the answer may replace the rows.
    const qsizetype pressed = std::exchange(pressed_, -1);
    repaintReply(pressed);
    // Pressing row 2's button and releasing on row 3's does nothing: as with an ordinary button,
    // sliding off cancels.
    if (pressed >= 0 && layoutFor(width()).replyAt(event->position().toPoint()) == pressed)
        reply(pressed);
}

void MarketDiscussionList::reply(qsizetype row)
{
    // Copied: the answer may hand the list new rows.
    const QString id = rows_[row].id;
    if (onReply_)
        onReply_(id);
}

// Moves the focus mark and scrolls the row's button into view, as the focused row can lie far
// outside the visible part.
void MarketDiscussionList::focusRow(qsizetype row)
{
    repaintReply(std::exchange(focused_, row));
    repaintReply(focused_);
    marketScrollIntoView(this, replyRect(focused_));
}

// Tab and Shift+Tab walk the rows before leaving the widget. With three rows, Tab goes from 0 to 1
// to 2; the next one finds no row 3 and the base class moves on to another widget.
bool MarketDiscussionList::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        const qsizetype row = focused_ + (next ? 1 : -1);
        if (focused_ >= 0 && row >= 0 && row < rows_.size()) {
            focusRow(row);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void MarketDiscussionList::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (rows_.isEmpty())
        return;
    // Shift+Tab enters from below at the last row and Tab at the first. For other reasons, such as
    // the window becoming active again, the former row is kept if there is one.
    if (event->reason() == Qt::BacktabFocusReason)
        focusRow(rows_.size() - 1);
    else if (event->reason() == Qt::TabFocusReason || focused_ < 0)
        focusRow(0);
    else
        repaintReply(focused_);
}

void MarketDiscussionList::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // The index stays for a later return; the repaint drops the mark because painting also asks
    // hasFocus().
    repaintReply(focused_);
}

void MarketDiscussionList::keyPressEvent(QKeyEvent *event)
{
    const bool pressing = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Auto-repeat is left out, so a key held down replies once.
    if (pressing && focused_ >= 0 && focused_ < rows_.size() && !event->isAutoRepeat()) {
        reply(focused_);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavrin
