/*
 * Paints a scrolling list of calendar days as cards and keeps the painted cards as images, so that
 * a scroll mostly moves pixels and copies pictures. The logic's signals lead to relayout(), which
 * gives each day a section with a top and a height; painting, hit testing and the choice of the
 * pinned day read those sections. forEachCard() turns a section into cards, drawCard() takes or
 * makes their pictures, and prepareAhead() has pictures for nearby days painted on worker threads
 * between paints. Scrolling reports the pinned day to the logic and asks for more days at either
 * end.
 */
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/view_models/calendar_date_texts.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_event_painter.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_page_look.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/network_image/network_image_loader.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QCoroFuture>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QScrollBar>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// A day's card: its event's index, or one of these.
constexpr int headerSlot = 0xFFFF;
constexpr int moreCardSlot = 0xFFFE;
constexpr int emptyCardSlot = 0xFFFD;

// Packs the Julian day above the low 16 bits and the slot into them, so day 2460000 with slot 3
// gives 2460000 * 65536 + 3. An event's index shares those bits with the named slots and must stay
// below emptyCardSlot to keep the keys apart.
quint64 pictureKey(const QDate &day, int slot)
{
    return (quint64(day.toJulianDay()) << 16) | quint64(slot & 0xFFFF);
}

// The timeline's own workers, so that its cards never queue behind other
// background work.
QThreadPool &cardPool()
{
    // Made on first use and not deleted, so no destructor has to wait for its workers when the
    // program ends.
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(2);
        return created;
    }();
    return *pool;
}

// The most cards on the workers at once.
constexpr int aheadAtOnce = 4;

// A card's picture at the screen's ratio; on any thread.
QImage paintPicture(const std::function<void(QPainter &, const QRectF &)> &art, QSizeF size, qreal ratio)
{
    // Rounded up so that a fractional ratio cuts nothing off: 343 wide at 1.25 is 428.75 and gives
    // 429 pixels.
    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the art paints in the card's logical units and needs
    // no scaling of its own.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, and the card's rounded corners leave some of them
    // unpainted.
    image.fill(Qt::transparent);
    QPainter into(&image);
    into.setRenderHint(QPainter::Antialiasing);
    art(into, QRectF(QPointF(0, 0), size));
    // Ended before the return, so that nothing is still painting on the image when it is handed
    // over.
    into.end();
    return image;
}

// What a day's header shows, in the language in use.
struct HeaderFace {
    bool today = false;
    bool moreButton = false;
    QString weekday;
    QString day;
    QString longDate;
    QString caption;
    QString more;
};

// Takes its texts and colours ready made and asks no widget for anything, because it may run on a
// worker thread.
void paintHeaderCard(QPainter &painter, const QRectF &box, const HeaderFace &face, const CalendarCardLook &look)
{
    painter.setLayoutDirection(look.direction);
    const QColor primary = look.primary;
    QColor fill = look.surfaceVariant;
    fill.setAlpha(255);
    painter.setPen(QPen(look.border, 1));
    painter.setBrush(fill);
    // The half pixel inset puts the one pixel border on pixel centres, which keeps it sharp and
    // inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    const QRectF badge(box.left() + 10, box.top() + 8, 48, 48);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face.today ? primary : CalendarEventPainter::faded(primary, 0.12));
    painter.drawRoundedRect(badge, 12, 12);
    const QColor badgeText = face.today ? look.onPrimary : primary;
    CalendarEventPainter::text(painter, QRectF(badge.left(), badge.top() + 5, badge.width(), 16), face.weekday,
                               look.fontOf(10, 700), badgeText, Qt::AlignCenter);
    CalendarEventPainter::text(painter, QRectF(badge.left(), badge.top() + 20, badge.width(), 24), face.day,
                               look.fontOf(18, 900), badgeText, Qt::AlignCenter);
    const double buttonWidth = face.moreButton ? 104 : 0;
    // The 34 is the badge's 10 on the left, 12 between badge and texts and 12 on the right. With
    // the button, the texts end 116 from the box's right edge and the button begins at 112, so a
    // long date stops 4 short of it.
    const QRectF texts(badge.right() + 12, box.top() + 10, box.width() - badge.width() - 34 - buttonWidth, 44);
    CalendarEventPainter::text(painter, QRectF(texts.left(), texts.top(), texts.width(), 22), face.longDate,
                               look.fontOf(15, 800), look.onSurface);
    CalendarEventPainter::text(painter, QRectF(texts.left(), texts.top() + 24, texts.width(), 18), face.caption,
                               look.fontOf(11, 500), look.onSurfaceVariant);
    if (face.moreButton) {
        const QRectF button(box.right() - 16 - 96, box.top() + 16, 96, 32);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CalendarEventPainter::faded(primary, 0.1));
        painter.drawRoundedRect(button, 16, 16);
        CalendarEventPainter::text(painter, button.adjusted(12, 0, -28, 0), face.more, look.fontOf(12, 700), primary);
        CalendarEventPainter::text(painter, QRectF(button.right() - 26, button.top(), 16, button.height()),
                                   QStringLiteral("↗"), look.fontOf(12, 700), primary, Qt::AlignCenter);
    }
}

// The label keeps 40 clear on the right, where the arrow takes 20 of them and ends 16 from the
// edge.
void paintMoreCard(QPainter &painter, const QRectF &box, const QString &label, const CalendarCardLook &look)
{
    painter.setLayoutDirection(look.direction);
    const QColor primary = look.primary;
    painter.setPen(QPen(CalendarEventPainter::faded(primary, 0.3), 1));
    painter.setBrush(CalendarEventPainter::faded(primary, 0.08));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    CalendarEventPainter::text(painter, box.adjusted(16, 0, -40, 0), label, look.fontOf(13, 700), primary);
    CalendarEventPainter::text(painter, QRectF(box.right() - 36, box.top(), 20, box.height()), QStringLiteral("›"),
                               look.fontOf(20, 700), primary, Qt::AlignCenter);
}

void paintEmptyCard(QPainter &painter, const QRectF &box, const QString &label, const CalendarCardLook &look)
{
    painter.setLayoutDirection(look.direction);
    painter.setPen(QPen(look.border, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    CalendarEventPainter::text(painter, box.adjusted(16, 0, -16, 0), label, look.fontOf(13, 500), look.onSurfaceVariant,
                               Qt::AlignCenter);
}

} // namespace

CalendarTimeline::CalendarTimeline(FinancialCalendarLogic &logic, bool desktop, std::function<void(QDate)> openDay,
                                   QWidget *parent)
    : QAbstractScrollArea(parent), logic_(logic), desktop_(desktop), openDay_(std::move(openDay))
{
    setObjectName(QStringLiteral("calendarTimeline"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The timeline paints its own ground, so a scroll moves what is on
    // screen and paints only what comes into view.
    viewport()->setAutoFillBackground(false);
    // Promises Qt that each paint covers its whole area, so Qt doesn't clear it first.
    // paintExposed() keeps the promise by filling the ground before anything else.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(40);
    // The animation moves the scroll bar rather than the content, so an animated scroll goes
    // through scrollContentsBy() like one made by hand.
    scroll_.onStep([this](double value) { verticalScrollBar()->setValue(int(value)); });
    const auto relay = [this](const auto &) { relayout(); };
    watches_.push_back(logic_.daysBefore().subscribe(relay));
    watches_.push_back(logic_.daysFromAnchor().subscribe(relay));
    // Edge loads add days of their own; the cards of the days listed stay.
    watches_.push_back(logic_.eventsChanged().subscribe(relay));
    watches_.push_back(logic_.loadingBefore().subscribe(relay));
    watches_.push_back(logic_.loadingAfter().subscribe(relay));
    watches_.push_back(logic_.status().subscribe([this](FinancialCalendarLogic::Status status) {
        const bool loading = status == FinancialCalendarLogic::Status::loading;
        // A window replaced (a picked date, back to today) may give a day
        // other events.
        if (loading != wasLoading_)
            forgetPictures();
        // A new window shows its anchor at the top.
        if (wasLoading_ && !loading) {
            // Stopped first, or the next step of a running animation would move the view away from
            // the anchor again. The layout must follow before the value is set, since the bar
            // clamps the value to its range.
            scroll_.stop();
            relayout();
            verticalScrollBar()->setValue(0);
            // Needed although the value was just set: a bar already at 0 reports no change, and
            // the new window's anchor may be another day.
            updatePinned();
        }
        wasLoading_ = loading;
    }));
    // Picks up a load that is already running, so that its end is handled as the end of a load.
    wasLoading_ = logic_.status()() == FinancialCalendarLogic::Status::loading;
    relayout();
    verticalScrollBar()->setValue(0);
    updatePinned();
}

CalendarTimeline::~CalendarTimeline() = default;

int CalendarTimeline::rowHeight() const
{
    return logic_.calendarType() == FinancialCalendarType::economic ? CalendarEventPainter::economicHeight(desktop_)
                                                                     : CalendarEventPainter::financialHeight(desktop_);
}

// A fingerprint of what the viewport shows: the offset, the pinned day and the day, top, height
// and count of each section in view. relayout() takes it before and after its work and repaints if
// the two differ.
std::vector<qint64> CalendarTimeline::onScreen() const
{
    const int top = offset();
    const int bottom = top + viewport()->height();
    std::vector<qint64> shown{top, pinned_.toJulianDay()};
    // The parts beyond the first and the last day (loaders, the intro card).
    if (sections_.empty() || top < sections_.front().top || bottom > sections_.back().bottom())
        shown.insert(shown.end(), {-1, logic_.loadingBefore()(), logic_.loadingAfter()()});
    // Finds the first section whose bottom lies below the top line. The binary search relies on
    // sections_ being sorted from top to bottom.
    const auto first = std::upper_bound(sections_.cbegin(), sections_.cend(), top,
                                        [](int y, const Section &section) { return y < section.bottom(); });
    for (auto it = first; it != sections_.cend() && it->top <= bottom; ++it)
        shown.insert(shown.end(), {it->day.toJulianDay(), it->top, it->height, it->count});
    return shown;
}

// Rebuilds the sections from the logic's day lists. The anchor's top is y 0, days before it have
// negative tops and days from it on have tops of 0 or more. Days added above therefore move none
// of the rows already laid out, and the scroll value stays right without being corrected.
void CalendarTimeline::relayout()
{
    const std::vector<qint64> shownBefore = onScreen();
    const QList<QDate> &before = logic_.daysBefore()();
    const QList<QDate> &from = logic_.daysFromAnchor()();
    const int row = rowHeight();
    // Works out one day's section, all but its top. The heights added up here must match the steps
    // forEachCard() takes and the place moreCardRect() computes, or cards would overlap and clicks
    // would miss.
    const auto build = [&](const QDate &day, bool reversed) {
        Section section;
        section.day = day;
        section.reversed = reversed;
        section.count = logic_.eventCount(day);
        const int shown = std::min(section.count, shownPerDay);
        // Below the anchor the first five; above it the last five, in event
        // order under the more card.
        const int first = reversed ? section.count - shown : 0;
        // The indexes point into the day's event list. With 8 events and five shown, a reversed
        // day gets 3 to 7 and any other day 0 to 4.
        for (int i = 0; i < shown; ++i)
            section.shown.append(first + i);
        section.moreCard = section.moreButton = section.count > shownPerDay;
        int height = headerHeight + gap;
        if (section.count == 0)
            height += emptyCardHeight;
        else
            height += shown * row + (shown - 1) * gap + (section.moreCard ? gap + moreCardHeight : 0);
        // Three rows stand in the sum with two gaps between them; the more card brings a gap of
        // its own. The padding at the end parts the day from the next one.
        section.height = height + sectionPadding;
        return section;
    };
    std::vector<Section> next;
    next.reserve(std::size_t(before.size() + from.size()));
    // Above the anchor, laid out upwards from it.
    int top = 0;
    std::vector<Section> above;
    above.reserve(std::size_t(before.size()));
    // Walks from the day nearest the anchor outwards. Heights of 200 and then 300 give tops of
    // -200 and -500.
    for (auto it = before.crbegin(); it != before.crend(); ++it) {
        Section section = build(*it, true);
        top -= section.height;
        section.top = top;
        above.push_back(std::move(section));
    }
    // The loader and the intro card take space above the first day but belong to no section, so
    // they are added to the scroll range alone.
    int aboveHeight = -top;
    if (logic_.loadingBefore()())
        aboveHeight += loaderHeight;
    if (!desktop_)
        aboveHeight += introHeight;
    // Collected from the anchor upwards, so turned round here to run from top to bottom as the
    // binary searches need.
    next.assign(above.rbegin(), above.rend());
    int y = 0;
    for (const QDate &day : from) {
        Section section = build(day, false);
        section.top = y;
        y += section.height;
        next.push_back(std::move(section));
    }
    if (logic_.loadingAfter()())
        y += loaderHeight;
    sections_ = std::move(next);
    beforeCount_ = int(before.size());
    aboveHeight_ = aboveHeight;
    belowHeight_ = y + endSpace;
    syncRange();
    // Days added off screen (an edge load while the rows in view stay) cost
    // no paint.
    if (onScreen() != shownBefore)
        viewport()->update();
}

// Fits the scroll bar to the laid out heights and the viewport while keeping the reader's place.
// Called after a layout and after a resize.
void CalendarTimeline::syncRange()
{
    QScrollBar *bar = verticalScrollBar();
    // A changed range may clamp the value, and its signal would run scrollContentsBy() and could
    // start an edge load in the middle of a layout. With the signals held back, updatePinned() has
    // to be called by hand below.
    const QSignalBlocker quiet(bar);
    const int value = bar->value();
    // The maximum doesn't drop below 0, so the anchor can sit at the top even when the days after
    // it fill less than the screen: 500 of content in a viewport of 800 gives 0, not -300.
    bar->setRange(-aboveHeight_, std::max(0, belowHeight_ - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setValue(value);
    updatePinned();
}

int CalendarTimeline::offset() const { return verticalScrollBar()->value(); }
int CalendarTimeline::minimumOffset() const { return verticalScrollBar()->minimum(); }
int CalendarTimeline::maximumOffset() const { return verticalScrollBar()->maximum(); }

const CalendarTimeline::Section *CalendarTimeline::sectionOf(const QDate &day) const
{
    for (const Section &section : sections_)
        if (section.day == day)
            return &section;
    return nullptr;
}

// Gives 0 for a day that isn't laid out, which looks the same as a day standing exactly at the
// viewport's top.
int CalendarTimeline::viewportTopOf(const QDate &day) const
{
    const Section *section = sectionOf(day);
    return section ? section->top - offset() : 0;
}

int CalendarTimeline::pinnedHeaderTop() const
{
    const Section *section = sectionOf(pinned_);
    if (!section)
        return 0;
    const int top = offset();
    // The header stays with its section, stops at the viewport's top and is pushed out by the
    // section's end. For a header 64 high and a section from 300 to 700, an offset of 250 gives
    // 50, 400 gives 0 and 660 gives -24.
    return std::min(std::max(section->top - top, 0), section->bottom() - top - headerHeight);
}

// Makes the day under the viewport's top line the pinned one and tells the logic when it changes.
// The comparison with the old day keeps the logic from being told the same date at each scroll
// step.
void CalendarTimeline::updatePinned()
{
    const int top = offset();
    // The section the viewport's top line falls in.
    const auto found = std::upper_bound(sections_.cbegin(), sections_.cend(), top,
                                        [](int y, const Section &section) { return y < section.bottom(); });
    // Over the intro card or the loader the first day may still be far down, and past the last day
    // there is none; the day pinned before then stays.
    if (found == sections_.cend() || found->top > top + headerHeight)
        return;
    if (found->day == pinned_)
        return;
    pinned_ = found->day;
    logic_.setSelectedDate(pinned_);
}

// Asks for later days from 100 pixels before the lower end, and for earlier ones at the very top.
// When the content is so short that both hold, the later days win.
void CalendarTimeline::checkEdges()
{
    const int value = offset();
    if (value >= maximumOffset() - 100)
        logic_.loadAfter();
    else if (value <= minimumOffset())
        logic_.loadBefore();
}

void CalendarTimeline::scrollContentsBy(int dx, int dy)
{
    // Comes before the repaint below, which draws the header of whatever day is pinned by then.
    updatePinned();
    checkEdges();
    // Moves the pixels already on screen; Qt then asks for a paint of the strip that this
    // uncovers. With a dy of 40 and a header 64 high, the old header's pixels land at 40 to 104,
    // so the band repainted below is 104 high.
    viewport()->scroll(dx, dy);
    // The pinned header stands still over the moving rows (and the one
    // moved down with them goes).
    viewport()->update(QRect(0, 0, viewport()->width(), headerHeight + std::max(0, dy)));
}

void CalendarTimeline::wheelEvent(QWheelEvent *event)
{
    QAbstractScrollArea::wheelEvent(event);
    // A wheel turned at an end scrolls nothing, yet asks again for the days
    // beyond it: an earlier load there may have failed.
    checkEdges();
}

// Tells whether a box in viewport coordinates meets the part now being painted; touching counts.
// The one added makes up for QRect::bottom(), which gives the last row inside the rectangle.
bool CalendarTimeline::exposed(const QRectF &box) const
{
    return box.bottom() >= exposed_.top() && box.top() <= exposed_.bottom() + 1;
}

void CalendarTimeline::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Card widths follow the viewport's width and their heights don't follow its height, so a
    // change of height alone leaves the pictures usable.
    if (event->size().width() != event->oldSize().width())
        forgetPictures();
    syncRange();
}

void CalendarTimeline::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        forgetPictures();
        viewport()->update();
        break;
    default:
        break;
    }
}

// Drops all that was painted with the old look or the old events. aheadInFlight_ is left alone on
// purpose: the workers' jobs still come back, and each one takes itself off the count. The raised
// generation makes paintAhead() throw their pictures away.
void CalendarTimeline::forgetPictures()
{
    pictures_.clear();
    look_.reset();
    aheadNow_.clear();
    ++lookGeneration_;
    viewport()->update();
}

// Built on first use after a reset. Cards hold the look through the shared pointer, so one being
// painted on a worker keeps the old look alive while a new one is made.
const std::shared_ptr<const CalendarCardLook> &CalendarTimeline::look() const
{
    if (!look_)
        look_ = std::make_shared<const CalendarCardLook>(CalendarCardLook::of(viewport()));
    return look_;
}

// Finds a picture that still fits the card: same event count and same pixel ratio, so a move to
// another screen makes it paint anew. The pointer leads into pictures_ and holds until that
// container changes.
const CalendarTimeline::Picture *CalendarTimeline::keptPicture(const Card &card) const
{
    const auto found = pictures_.find(card.key);
    if (found == pictures_.end() || found->stamp != card.stamp
        || found->image.devicePixelRatio() != viewport()->devicePixelRatioF())
        return nullptr;
    // Notes where the card stands now, in content coordinates, because paintEvent() drops pictures
    // by this value and a layout may have moved the day.
    found->top = int(card.box.top()) + offset();
    return &*found;
}

// Draws from the kept picture if there is one, or else paints the card, keeps the picture and
// draws that.
void CalendarTimeline::drawCard(QPainter &painter, const Card &card) const
{
    if (!exposed(card.box))
        return;
    if (const Picture *picture = keptPicture(card)) {
        painter.drawImage(card.box.topLeft(), picture->image);
        return;
    }
    bool keep = true;
    // Gathers the card's data and may clear keep, so the flag has to be read after this call.
    const CardArt art = card.art(keep);
    ++cardPaints_.whilePainting;
    if (!keep) {
        // A card that isn't to be kept is painted straight into the viewport, where its pens and
        // brushes must not leak into the next card.
        painter.save();
        art(painter, card.box);
        painter.restore();
        return;
    }
    const auto kept = pictures_.insert(
        card.key, Picture{paintPicture(art, card.box.size(), viewport()->devicePixelRatioF()),
                          int(card.box.top()) + offset(), card.stamp});
    painter.drawImage(card.box.topLeft(), kept->image);
}

// Describes the day's header at a given viewport y, so that one key and one picture serve both its
// place in the list and its pinned place. The maker refers to the section and must be called
// before the next relayout(); the art it returns holds its own copies.
CalendarTimeline::Card CalendarTimeline::headerCard(const Section &section, int y) const
{
    return {pictureKey(section.day, headerSlot), section.count, QRectF(16, y + 4, viewport()->width() - 32, headerHeight - 8),
            [this, &section](bool &) -> CardArt {
                HeaderFace face;
                face.today = section.day == logic_.today();
                face.moreButton = section.moreButton;
                face.weekday = CalendarDateTexts::format(section.day, CalendarDateTexts::Skeleton::weekday);
                face.day = QString::number(section.day.day());
                face.longDate = CalendarDateTexts::format(section.day, CalendarDateTexts::Skeleton::longDate);
                face.caption = fullDesktopText(CalendarDateTexts::format(section.day, CalendarDateTexts::Skeleton::month)
                                               + QStringLiteral(" timeline · ") + QString::number(section.count)
                                               + QStringLiteral(" events"));
                face.more = keyText(QStringLiteral("More"));
                return [look = look(), face](QPainter &into, const QRectF &at) { paintHeaderCard(into, at, face, *look); };
            }};
}

// Hands out the day's cards from top to bottom, in viewport coordinates. Building a card is cheap,
// as its art is made when a visitor asks for it. The painting and the painting ahead both come
// through here, so they agree on keys, stamps and boxes.
void CalendarTimeline::forEachCard(const Section &section, int viewTop, const std::function<void(const Card &)> &visit) const
{
    const double left = 16;
    const double inner = viewport()->width() - 32;
    visit(headerCard(section, section.top - viewTop));
    double y = section.top - viewTop + headerHeight + gap;
    const int row = rowHeight();
    const auto rows = [&] {
        for (int index : section.shown) {
            // The event count is the stamp: when a day goes from 3 events to 5, the pictures made
            // for 3 no longer match and are painted again.
            visit({pictureKey(section.day, index), section.count, QRectF(left, y, inner, row),
                   [this, &section, index](bool &keep) -> CardArt {
                       if (logic_.calendarType() == FinancialCalendarType::economic) {
                           return [look = look(), row = EconomicRow::of(logic_.economicByDay().value(section.day).at(index))](
                                      QPainter &into, const QRectF &at) {
                               CalendarEventPainter::paintEconomic(into, at, row, *look);
                           };
                       }
                       // The index comes from the last layout, so the day's list must still be at
                       // least as long as it was then.
                       FinancialRow item = FinancialRow::of(logic_.financialByDay().value(section.day).at(index));
                       // Fetched here and not inside the art, because the art may run on a worker,
                       // where the viewport must not be touched.
                       QImage logo = calendarLogo(item.logo, const_cast<QWidget *>(static_cast<const QWidget *>(viewport())));
                       // A logo still on its way (or failed) leaves the card
                       // unkept, so that it shows once it comes.
                       if (logo.isNull() && !item.logo.isEmpty() && NetworkImageLoader::isLoadable(QUrl(item.logo)))
                           keep = false;
                       QString cap = CalendarEventPainter::capText(item);
                       return [look = look(), item = std::move(item), cap = std::move(cap),
                               logo = std::move(logo)](QPainter &into, const QRectF &at) {
                           CalendarEventPainter::paintFinancial(into, at, item, cap, logo, *look);
                       };
                   }});
            y += row + gap;
        }
    };
    const auto moreCard = [&] {
        visit({pictureKey(section.day, moreCardSlot), section.count, QRectF(left, y, inner, moreCardHeight),
               [this, &section](bool &) -> CardArt {
                   return [look = look(), label = keyText(QStringLiteral("More")) + QStringLiteral(" (")
                                                  + QString::number(section.count) + u')'](QPainter &into, const QRectF &at) {
                       paintMoreCard(into, at, label, *look);
                   };
               }});
    };
    if (section.count == 0) {
        visit({pictureKey(section.day, emptyCardSlot), 0, QRectF(left, y, inner, emptyCardHeight),
               [this](bool &) -> CardArt {
                   return [look = look(), label = keyText(QStringLiteral("emptyEconomic"))](QPainter &into, const QRectF &at) {
                       paintEmptyCard(into, at, label, *look);
                   };
               }});
    } else if (section.reversed) {
        // The rows shown above the anchor are the day's last ones, so the card for the rest stands
        // before them, where the earlier events would be.
        if (section.moreCard) {
            moreCard();
            y += moreCardHeight + gap;
        }
        rows();
    } else {
        rows();
        if (section.moreCard)
            moreCard();
    }
}

bool CalendarTimeline::paintingAhead() const
{
    return aheadInFlight_ > 0 || prepare_.isActive();
}

// Puts the work off until the event loop runs again, so that it doesn't lengthen the paint that
// asked for it. Further calls while one is waiting add nothing.
void CalendarTimeline::schedulePrepare()
{
    if (prepare_.isActive())
        return;
    prepare_ = Clock::current().singleShot(std::chrono::milliseconds(0), [this] { prepareAhead(); });
}

// Fills the free places on the workers with cards that are likely to be seen next. It doesn't wait
// for them: each finished card calls schedulePrepare(), which brings the next round.
void CalendarTimeline::prepareAhead()
{
    if (aheadInFlight_ >= aheadAtOnce)
        return;
    const int top = offset();
    const int height = viewport()->height();
    const qreal ratio = viewport()->devicePixelRatioF();
    // A screen ahead either way, the coming one below first; all well
    // inside what the paint keeps.
    const int bottom = top + height;
    // Ranks a section by its distance from the screen, 0 if any of it is in view. For a screen
    // from 1000 to 1800, a day starting at 1900 gets 100 and one ending at 900 gets 101; the one
    // added lets the day below win a tie.
    const auto nearest = [&](const Section &section) {
        return section.top >= bottom ? section.top - bottom : section.bottom() <= top ? top - section.bottom() + 1 : 0;
    };
    std::vector<const Section *> near;
    for (const Section &section : sections_)
        if (section.bottom() >= top - height && section.top <= bottom + height)
            near.push_back(&section);
    std::stable_sort(near.begin(), near.end(),
                     [&](const Section *a, const Section *b) { return nearest(*a) < nearest(*b); });
    for (const Section *section : near) {
        forEachCard(*section, top, [&](const Card &card) {
            if (aheadInFlight_ >= aheadAtOnce || card.box.bottom() < -height || card.box.top() > 2 * height)
                return;
            // Skips cards already painted or already on a worker with the same count. An event
            // count is not negative, so -1 stands for a card that wasn't asked for.
            if (keptPicture(card) || aheadNow_.value(card.key, -1) == card.stamp)
                return;
            bool keep = true;
            // The data is gathered on this thread; the worker gets nothing but the finished art. A
            // card still lacking its logo is left out and may be tried again in a later round.
            CardArt art = card.art(keep);
            if (!keep)
                return;
            // Both notes are made before the task starts, because paintAhead() takes them back
            // when its picture is done.
            ++aheadInFlight_;
            aheadNow_.insert(card.key, card.stamp);
            startDetached(paintAhead(card.key, card.stamp, int(card.box.top()) + top, card.box.size(), ratio, std::move(art)),
                          QStringLiteral("a calendar card painted ahead"));
        });
        if (aheadInFlight_ >= aheadAtOnce)
            return;
    }
}

// Paints one card on a worker and stores the picture once back on the timeline's thread. The
// arguments come by value, since they must outlive the caller while the coroutine waits.
QCoro::Task<void> CalendarTimeline::paintAhead(quint64 key, int stamp, int top, QSizeF size, qreal ratio, CardArt art)
{
    // Taken before the wait, because the timeline may be destroyed during it. After the wait no
    // member may be touched until this has been checked.
    const AliveToken::Watch alive = alive_.watch();
    const quint64 generation = lookGeneration_;
    QFuture<QImage> painting = QtConcurrent::run(&cardPool(), [art = std::move(art), size, ratio] {
        return paintPicture(art, size, ratio);
    });
    QImage image = co_await std::move(painting);
    if (alive.expired())
        co_return;
    // Comes before the check of the generation: a job whose picture is out of date has still given
    // up its place. Without this the count would stay high and in the end stop all painting ahead.
    --aheadInFlight_;
    if (generation != lookGeneration_)
        co_return;
    // Not when the card was asked for again since (it shows another count
    // now), nor when the screen reached it first and painted it.
    if (const auto asked = aheadNow_.constFind(key); asked != aheadNow_.cend() && *asked == stamp) {
        aheadNow_.erase(asked);
        if (!pictures_.contains(key)) {
            pictures_.insert(key, Picture{std::move(image), top, stamp});
            ++cardPaints_.ahead;
        }
    }
    schedulePrepare();
}

void CalendarTimeline::scrollToOffset(int target)
{
    // Clamped here so that the animation ends at a place the bar can reach, rather than running on
    // against its end.
    scroll_.start(offset(), std::clamp(target, minimumOffset(), maximumOffset()));
}

// Does nothing for a day that isn't laid out; it doesn't load one.
void CalendarTimeline::scrollToDate(const QDate &day)
{
    if (const Section *section = sectionOf(day))
        scrollToOffset(section->top);
}

// Runs the action at the next frame, when the mouse handler has returned. The timeline may be gone
// by then, so the action is dropped if the pointer has become null.
void CalendarTimeline::afterGesture(std::function<void()> action)
{
    const QPointer<CalendarTimeline> self(this);
    gesture_ = Clock::current().atNextFrame([self, action = std::move(action)] {
        if (self)
            action();
    });
}

QRect CalendarTimeline::moreButtonRect(const QDate &day) const
{
    const Section *section = sectionOf(day);
    if (!section || !section->moreButton)
        return {};
    // The pinned day's header is drawn away from its section's top once the rows scroll under it,
    // so its button has to be looked for there.
    const int headerTop = section->day == pinned_ ? pinnedHeaderTop() : section->top - offset();
    return QRect(viewport()->width() - 16 - 96, headerTop + 4 + 16, 96, 32);
}

QRect CalendarTimeline::moreCardRect(const QDate &day) const
{
    const Section *section = sectionOf(day);
    if (!section || !section->moreCard)
        return {};
    const int first = section->top - offset() + headerHeight + gap;
    const int rows = int(section->shown.size());
    // A reversed day has the card right under its header, any other day below its rows. Five rows
    // of 80 with gaps of 8 put it 440 below the first row's top.
    const int y = section->reversed ? first : first + rows * rowHeight() + rows * gap;
    return QRect(16, y, viewport()->width() - 32, moreCardHeight);
}

void CalendarTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint() - viewport()->pos();
    for (const Section &section : sections_) {
        if (moreButtonRect(section.day).contains(at) || moreCardRect(section.day).contains(at)) {
            // Copied because a layout before the next frame replaces the sections, and the
            // reference would then lead nowhere.
            const QDate day = section.day;
            afterGesture([this, day] {
                if (openDay_)
                    openDay_(day);
            });
            return;
        }
    }
}

void CalendarTimeline::paintLoader(QPainter &painter, int y) const
{
    const QRectF ring(viewport()->width() / 2.0 - 9, y + loaderHeight / 2.0 - 9, 18, 18);
    painter.setPen(QPen(ColorSchemeExtension::primaryColor(this), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // One turn a second, taken from the clock: 250 ms into a second gives 90 degrees. Qt counts
    // angles in sixteenths of a degree and counterclockwise, so the minus sign below makes the
    // ring turn clockwise.
    const int turn = int(Clock::current().nowMs() % 1000) * 360 / 1000;
    painter.drawArc(ring, -turn * 16, 270 * 16);
}

void CalendarTimeline::paintIntro(QPainter &painter, const QRectF &box) const
{
    const CalendarPageLook look = CalendarPageLook::of(logic_.calendarType());
    CalendarPageLook::paintTintedCard(painter, box, look.accent, this);
    CalendarPageLook::paintKindIcon(painter, QRectF(box.left() + 16, box.top() + 18, 44, 44), logic_.calendarType(),
                                    look.accent);
    // The texts start at 72, past the icon that ends at 60, and the 88 taken off the width leaves
    // 16 free on the right.
    const QRectF texts(box.left() + 72, box.top() + 16, box.width() - 88, box.height() - 32);
    CalendarEventPainter::text(painter, QRectF(texts.left(), texts.top(), texts.width(), 22), look.title(),
                               CalendarEventPainter::font(this, 16, 800), ColorSchemeExtension::onSurfaceColor(this));
    painter.setFont(CalendarEventPainter::font(this, 12, 400));
    painter.setPen(ColorSchemeExtension::onSurfaceVariantColor(this));
    painter.drawText(QRectF(texts.left(), texts.top() + 26, texts.width(), texts.height() - 26),
                     int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), look.introText);
}

// Paints the exposed parts, then drops the pictures that are far away and lastly asks for the
// coming ones to be painted.
void CalendarTimeline::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // After a scroll: the rows come into view at one edge and the pinned
    // header's band at the top, each painted on its own.
    const QRegion &region = event->region();
    const auto paintPart = [&](const QRect &part) {
        painter.save();
        painter.setClipRect(part);
        exposed_ = part;
        paintExposed(painter);
        painter.restore();
    };
    // With few rectangles each is painted for itself, so a thin strip at the bottom and the
    // header's band don't drag in the rows between them. With more than four, one pass over their
    // bounds replaces going through the sections for each.
    if (region.rectCount() <= 4) {
        for (const QRect &part : region)
            paintPart(part);
    } else {
        paintPart(region.boundingRect());
    }
    // Cards two screens or more away are painted again if they come back.
    const int top = offset();
    const int height = viewport()->height();
    // Goes by the card's top in content coordinates. At offset 1000 in a viewport of 800, pictures
    // with tops from -600 to 3400 stay.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->top < top - 2 * height || it->top > top + 3 * height)
            it = pictures_.erase(it);
        else
            ++it;
    }
    schedulePrepare();
}

// Paints one exposed rectangle from back to front: ground, intro card and loaders, rows, pinned
// header. exposed_ must be set beforehand, as the fill and the checks of what to draw read it.
void CalendarTimeline::paintExposed(QPainter &painter)
{
    painter.fillRect(exposed_, desktop_ ? CalendarPageLook::timelineCardGround(this) : CalendarPageLook::pageGround(this));
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = offset();
    const int height = viewport()->height();
    // The parts above the first day: the intro card and the loader.
    const int firstTop = sections_.empty() ? 0 : std::min(0, sections_.front().top);
    // The order of the test matters: with days before the anchor there is at least one section, so
    // front() isn't reached on an empty list.
    if (beforeCount_ == 0 || sections_.front().reversed) {
        // Builds upwards from the first day, the loader right above it and the intro card above
        // that, in the same space relayout() added to the range.
        int y = firstTop;
        if (logic_.loadingBefore()()) {
            y -= loaderHeight;
            paintLoader(painter, y - top);
        }
        const QRectF intro(16, y - introHeight - top + 8, viewport()->width() - 32, introHeight - 16);
        if (!desktop_ && exposed(intro))
            paintIntro(painter, intro);
    }
    const auto first = std::upper_bound(sections_.cbegin(), sections_.cend(), top + exposed_.top(),
                                        [](int y, const Section &section) { return y <= section.bottom(); });
    for (auto it = first == sections_.cbegin() ? first : std::prev(first); it != sections_.cend(); ++it) {
        const Section &section = *it;
        if (section.top > top + exposed_.bottom() + 1)
            break;
        if (section.bottom() < top + exposed_.top())
            continue;
        const quint64 pinnedHeader = pictureKey(pinned_, headerSlot);
        // The pinned day's header is left out here and drawn last, or it would show twice once it
        // stands away from its section's top.
        forEachCard(section, top, [&](const Card &card) {
            if (card.key != pinnedHeader)
                drawCard(painter, card);
        });
    }
    if (logic_.loadingAfter()() && !sections_.empty())
        paintLoader(painter, sections_.back().bottom() - top);
    // The pinned header over the rows.
    if (const Section *pinned = sectionOf(pinned_)) {
        // Skipped if the pinned day is out of view or its header lies outside the exposed part, so
        // a strip at the bottom doesn't pay for the header.
        if (pinned->bottom() >= top && pinned->top <= top + height && pinnedHeaderTop() < exposed_.bottom() + 1
            && pinnedHeaderTop() + headerHeight > exposed_.top()) {
            // Rows scroll under it: nothing shows through.
            QColor ground = ColorSchemeExtension::surfaceColor(this);
            ground.setAlpha(255);
            painter.fillRect(QRectF(0, pinnedHeaderTop(), viewport()->width(), headerHeight), ground);
            drawCard(painter, headerCard(*pinned, pinnedHeaderTop()));
        }
    }
}

} // namespace tavrin
