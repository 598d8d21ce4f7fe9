/*
 * Shows closed trades as a column in which collapsed cards are only painted and the expanded one
 * is a child widget. setRecords takes the new rows and keeps the lines it can, makeCard and place
 * bring the child widgets in step, and paintEvent builds a row's lines when it first comes into
 * sight. Painting, hit testing and the size hints all rest on cardTop and cardHeight, so they
 * agree on where a card is. expandedIndex_, card_ and lines_ describe records_ and have to change
 * along with it.
 */
#include "app/modules/trade/history/views/history_record_list.h"

#include "app/modules/trade/history/views/history_record_card.h"
#include "app/modules/trade/views/trade_text.h"

#include "app/widgets/containers/list_empty_widget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

HistoryRecordList::HistoryRecordList(std::function<void(const QString &)> tap, QWidget *parent)
    : QWidget(parent), tap_(std::move(tap))
{
    setObjectName(QStringLiteral("historyRecords"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

HistoryRecordList::~HistoryRecordList() = default;

void HistoryRecordList::setRecords(const QList<TradeHistoryItem> &records, const std::optional<QString> &expanded,
                                   bool loading, bool desktop)
{
    // The rows of the same first records keep their lines; a new look or
    // other records draw all again. Keys are made only for the rows that
    // need one: making a key reads the close time in local time, which
    // costs a look at the time zone each time.
    qsizetype same = 0;
    if (desktop == desktop_) {
        const qsizetype both = std::min(records.size(), records_.size());
        while (same < both && records.at(same).id == records_.at(same).id
               && records.at(same).closeTime == records_.at(same).closeTime)
            ++same;
    }
    // The first resize drops the lines from the first differing row on, the second adds empty
    // slots. With 50 rows kept and 100 now shown, rows 50 to 99 stay empty until painted.
    lines_.resize(std::size_t(same));
    lines_.resize(std::size_t(records.size()));
    // Worked out before the members are overwritten, as it compares the old state with the new.
    // The card is kept only when its row is among the unchanged ones.
    const bool cardStays = card_ && desktop == desktop_ && expanded == expanded_ && expandedIndex_ < same;
    records_ = records;
    desktop_ = desktop;
    expanded_ = expanded;
    expandedIndex_ = indexOfKey(expanded);
    if (!cardStays)
        makeCard();
    if (loading != (spinner_ != nullptr)) {
        if (loading) {
            spinner_ = new ListEmptyWidget(true, this);
            spinner_->show();
        } else {
            discardWidget(std::exchange(spinner_, nullptr));
        }
    }
    place();
    update();
}

// The prefix test sorts out other ids first, so recordKey runs only for a row whose id fits the
// key.
qsizetype HistoryRecordList::indexOfKey(const std::optional<QString> &key) const
{
    if (!key)
        return -1;
    // A key starts with its record's id.
    for (qsizetype i = 0; i < records_.size(); ++i)
        if (key->startsWith(records_.at(i).id.text()) && HistoryLogic::recordKey(records_.at(i), i) == *key)
            return i;
    return -1;
}

void HistoryRecordList::makeCard()
{
    discardWidget(std::exchange(card_, nullptr));
    if (expandedIndex_ < 0)
        return;
    // The callback holds its own copy of the key, so it still names this trade after expanded_ has
    // changed.
    const QString key = *expanded_;
    card_ = new HistoryRecordCard(records_.at(expandedIndex_), desktop_, [this, key] { tap_(key); }, this);
    card_->show();
}

const HistoryHeadStyle &HistoryRecordList::headStyle() const
{
    if (!style_)
        style_.emplace(*this);
    return *style_;
}

int HistoryRecordList::rowHeight() const { return headStyle().height(desktop_) + 2 * HistoryRecordCard::marginY; }

int HistoryRecordList::cardHeight(qsizetype index) const
{
    if (index != expandedIndex_ || !card_)
        return rowHeight();
    return card_->hasHeightForWidth() ? card_->heightForWidth(width()) : card_->sizeHint().height();
}

// Every row above is first counted as collapsed, then rows below the expanded card move down by
// its extra height. With rows of 60 and card 1 at 200, card 2 starts at 2 * 68 + 140 = 276.
int HistoryRecordList::cardTop(qsizetype index) const
{
    const int top = int(index) * (rowHeight() + spacing);
    return card_ && expandedIndex_ >= 0 && index > expandedIndex_ ? top + cardHeight(expandedIndex_) - rowHeight() : top;
}

int HistoryRecordList::cardsHeight() const
{
    return records_.isEmpty() ? 0 : cardTop(records_.size() - 1) + cardHeight(records_.size() - 1);
}

QRect HistoryRecordList::cardRect(qsizetype index) const
{
    if (index < 0 || index >= records_.size())
        return {};
    return {0, cardTop(index), width(), cardHeight(index)};
}

qsizetype HistoryRecordList::firstCardReaching(int y) const
{
    if (records_.isEmpty())
        return -1;
    // Rows are of one height but the expanded one: a guess from the
    // height, then the steps back to the first card whose bottom reaches y.
    const int step = rowHeight() + spacing;
    const int extra = card_ && expandedIndex_ >= 0 ? cardHeight(expandedIndex_) - rowHeight() : 0;
    // With those same heights, y = 300 gives 300 / 68 = 4, which is past card 1, so the guess
    // becomes max(1, 160 / 68) = 2. Card 1 ends at 268 and card 2 at 336, so 2 stands.
    qsizetype index = std::max(0, y) / step;
    if (extra && index > expandedIndex_)
        index = std::max<qsizetype>(expandedIndex_, std::max(0, y - extra) / step);
    index = std::min<qsizetype>(index, records_.size() - 1);
    while (index > 0 && cardTop(index - 1) + cardHeight(index - 1) >= y)
        --index;
    while (index < records_.size() - 1 && cardTop(index) + cardHeight(index) < y)
        ++index;
    return index;
}

qsizetype HistoryRecordList::cardAt(QPoint point) const
{
    if (point.x() < 0 || point.x() >= width())
        return -1;
    // A point in the gap under a card yields the next card, whose box does not hold the point, so
    // the answer is -1.
    const qsizetype index = firstCardReaching(point.y());
    return index >= 0 && cardRect(index).contains(point) ? index : -1;
}

QSize HistoryRecordList::sizeHint() const
{
    int height = cardsHeight();
    if (spinner_)
        height += (records_.isEmpty() ? 0 : spacing) + spinner_->sizeHint().height();
    return {0, height};
}

QSize HistoryRecordList::minimumSizeHint() const { return sizeHint(); }

void HistoryRecordList::place()
{
    if (card_)
        card_->setGeometry(cardRect(expandedIndex_));
    if (spinner_) {
        const int top = records_.isEmpty() ? 0 : cardsHeight() + spacing;
        spinner_->setGeometry(0, top, width(), spinner_->sizeHint().height());
    }
    updateGeometry();
}

void HistoryRecordList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (card_)
        card_->setGeometry(cardRect(expandedIndex_));
    if (spinner_)
        spinner_->setGeometry(0, spinner_->y(), width(), spinner_->height());
}

void HistoryRecordList::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    if (type != QEvent::FontChange && type != QEvent::PaletteChange && type != QEvent::StyleChange
        && type != QEvent::LanguageChange)
        return;
    // The kept lines carry the fonts and words of the old look, so they go together with the
    // style. Their slots remain, one for each record.
    style_.reset();
    for (std::unique_ptr<HistoryRecordLines> &lines : lines_)
        lines.reset();
    // The expanded card is made again after the event: a style sheet
    // change still walks the widgets it would delete.
    if (!restylePending_) {
        // Several changes in a row share one queued restyle. With the list as the call's context,
        // Qt drops the call if the list is destroyed first.
        restylePending_ = true;
        QMetaObject::invokeMethod(this, [this] { restyle(); }, Qt::QueuedConnection);
    }
    update();
}

void HistoryRecordList::restyle()
{
    restylePending_ = false;
    makeCard();
    place();
    update();
}

void HistoryRecordList::paintEvent(QPaintEvent *event)
{
    if (records_.isEmpty())
        return;
    QPainter painter(this);
    const QRect exposed = event->rect();
    for (qsizetype index = firstCardReaching(exposed.top()); index < records_.size(); ++index) {
        const QRect box = cardRect(index);
        if (box.top() > exposed.bottom())
            break;
        // The first card found can still end just above the exposed area: a row from 0 to 59
        // reaches y = 60 by top plus height, yet its last pixel is 59.
        if (box.bottom() < exposed.top() || (index == expandedIndex_ && card_))
            continue;
        HistoryRecordCard::paintGround(painter, box, *this);
        std::unique_ptr<HistoryRecordLines> &lines = lines_.at(std::size_t(index));
        if (!lines)
            lines = std::make_unique<HistoryRecordLines>(records_.at(index), false, desktop_, headStyle());
        lines->paint(painter, box.adjusted(HistoryRecordCard::marginX, HistoryRecordCard::marginY,
                                           -HistoryRecordCard::marginX, -HistoryRecordCard::marginY));
    }
}

void HistoryRecordList::mousePressEvent(QMouseEvent *event)
{
    const qsizetype index = cardAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && tap_)
        tap_(HistoryLogic::recordKey(records_.at(index), index));
}

} // namespace tavrin
