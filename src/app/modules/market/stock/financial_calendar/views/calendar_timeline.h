#pragma once

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_type.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/clock_animation.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>

#include <QCoroTask>

#include <functional>
#include <vector>

namespace tavrin {

class FinancialCalendarLogic;
struct CalendarCardLook;

// The timeline of days as one scrolling view of its own. Offset 0 puts the
// anchor (the first day from the anchor) at the top; the days before it lie
// at negative offsets, so days added above leave what shows where it was.
// The section at the top pins its header there, pushed up by the next one,
// and pinning selects its day. At most five events show per day, with a
// card leading to the day's page; only the sections on screen are painted.
class CalendarTimeline : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int headerHeight = 64;
    static constexpr int gap = 10;
    static constexpr int moreCardHeight = 46;
    static constexpr int emptyCardHeight = 54;
    static constexpr int sectionPadding = 16;
    static constexpr int loaderHeight = 36;
    static constexpr int introHeight = 118;
    static constexpr int endSpace = 100;
    static constexpr int shownPerDay = 5;

    // One day's section, in content coordinates.
    struct Section {
        QDate day;
        bool reversed = false;
        int top = 0;
        int height = 0;
        int count = 0;
        // The events shown, top to bottom, as indices into the day's list.
        QList<int> shown;
        bool moreCard = false;
        bool moreButton = false;
        int bottom() const { return top + height; }
    };

    CalendarTimeline(FinancialCalendarLogic &logic, bool desktop, std::function<void(QDate)> openDay,
                     QWidget *parent = nullptr);
    ~CalendarTimeline() override;

    const std::vector<Section> &sections() const noexcept { return sections_; }
    const Section *sectionOf(const QDate &day) const;
    // The scroll offset (0: the anchor at the top) and its bounds.
    int offset() const;
    int minimumOffset() const;
    int maximumOffset() const;
    // Where a day's section starts on screen.
    int viewportTopOf(const QDate &day) const;
    QDate pinnedDay() const noexcept { return pinned_; }
    // The pinned header's place on screen (0, or less while pushed up).
    int pinnedHeaderTop() const;
    // The day's more card and header More button on screen; empty when not
    // shown.
    QRect moreCardRect(const QDate &day) const;
    QRect moreButtonRect(const QDate &day) const;

    // How many cards were painted while the view painted and how many ahead
    // of it, on a worker.
    struct CardPaints {
        quint64 whilePainting = 0;
        quint64 ahead = 0;
    };
    CardPaints cardPaints() const noexcept { return cardPaints_; }
    // Whether cards near the screen are still to be painted ahead (or on
    // their way back from the worker).
    bool paintingAhead() const;

    // Over 300 ms on the clock, the day's header to the top.
    void scrollToDate(const QDate &day);
    void scrollToOffset(int offset);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int rowHeight() const;
    void relayout();
    // What decides the picture on screen: the offset, the pinned day, the
    // loaders and the sections in view; the same after a relayout, nothing
    // needs painting.
    std::vector<qint64> onScreen() const;
    void syncRange();
    void updatePinned();
    void checkEdges();
    // Paints what meets `exposed_`.
    void paintExposed(QPainter &painter);
    void paintLoader(QPainter &painter, int y) const;
    void paintIntro(QPainter &painter, const QRectF &box) const;
    // After the current frame, when still here.
    void afterGesture(std::function<void()> action);
    // What paints a card into a box, free of the view: it runs on the UI
    // thread or on a worker.
    using CardArt = std::function<void(QPainter &, const QRectF &)>;
    // One card of a section: its picture's key, what it shows (the day's
    // count: a picture of another stamp is painted again), its box on
    // screen and its art, made on the UI thread when it is to be painted;
    // `keep` is cleared when the picture cannot be kept yet (a logo still on
    // its way).
    struct Card {
        quint64 key = 0;
        int stamp = 0;
        QRectF box;
        std::function<CardArt(bool &keep)> art;
    };
    // A section's header card with its top at `y` on screen.
    Card headerCard(const Section &section, int y) const;
    // The cards of a section (its header first) where they stand when the
    // view's top is at `viewTop`.
    void forEachCard(const Section &section, int viewTop, const std::function<void(const Card &)> &visit) const;
    struct Picture;
    // The kept picture of a card, when it is current.
    const Picture *keptPicture(const Card &card) const;
    // Blits the card's picture, or paints it now (kept when it can be).
    void drawCard(QPainter &painter, const Card &card) const;
    // Whether a box meets the part of the viewport being painted.
    bool exposed(const QRectF &box) const;
    // The look the cards are painted in, taken once per look of the view.
    const std::shared_ptr<const CalendarCardLook> &look() const;
    // In a turn of its own after a paint, the cards near the screen that
    // have no picture yet go to a worker, a few at a time, so that a
    // scroll bringing them on screen blits them.
    void schedulePrepare();
    void prepareAhead();
    QCoro::Task<void> paintAhead(quint64 key, int stamp, int top, QSizeF size, qreal ratio, CardArt art);
    // Drops the pictures and paints all again.
    void forgetPictures();

    FinancialCalendarLogic &logic_;
    bool desktop_;
    std::function<void(QDate)> openDay_;
    std::vector<Section> sections_;
    int aboveHeight_ = 0;
    int belowHeight_ = 0;
    int beforeCount_ = 0;
    QDate pinned_;
    ClockAnimation scroll_{std::chrono::milliseconds(300), QEasingCurve::InOutCubic};
    Timer gesture_;
    bool wasLoading_ = true;
    // The pictures of rows and headers by day and place; they go with any
    // change of the width, the look, the language or the events. Scrolling
    // a year then costs a blit per card.
    struct Picture {
        QImage image;
        // Where the card stands in content coordinates: the pictures far
        // off screen are let go.
        int top = 0;
        int stamp = 0;
    };
    mutable QHash<quint64, Picture> pictures_;
    mutable std::shared_ptr<const CalendarCardLook> look_;
    // Bumped when the pictures go: a worker's picture of an older look is
    // dropped.
    quint64 lookGeneration_ = 0;
    // The cards on a worker now, by key.
    QHash<quint64, int> aheadNow_;
    int aheadInFlight_ = 0;
    QRect exposed_;
    Timer prepare_;
    mutable CardPaints cardPaints_;
    std::vector<Subscription> watches_;
    AliveToken alive_;
};

} // namespace tavrin
