#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/modules/market/list/view_models/quote_flash.h"
#include "app/modules/market/list/views/kept_styled_background.h"
#include "app/modules/market/list/views/quote_card_pictures.h"
#include "app/modules/market/list/views/quote_row_paint.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/clock/timer.h"
#include "app/utils/reactive/subscription.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QRegion>
#include <QSet>
#include <QUrl>

class QScrollBar;

#include <functional>
#include <optional>
#include <vector>

namespace tavrin {

class MarketListLogic;

// The one view of a quote list's rows: compact rows in the page face and
// a grid of cards in a desktop window, painted by the row delegate of the
// market's style, so only the rows on screen cost anything. Each list
// position remembers its last prices and flashes when a redraw of the list
// brings a change; flashes step on the clock's display frames and repaint
// only the rows that flash. A hidden list keeps its memory but steps no
// frames; shown again, it picks up the flashes still under way. What the
// rows' changes and flashes show repaints on the display frames only, at
// most once each.
// Without a
// style the rows are empty (and, in the compact face, take no height).
class QuoteListView : public QListView {
    Q_OBJECT
public:
    using OpenRow = std::function<void(const MarketListItem &item)>;

    QuoteListView(MarketListLogic &logic, std::optional<QuoteRowStyle> style, OpenRow open, QWidget *parent = nullptr);
    ~QuoteListView() override;

    // Grows with its rows instead of scrolling (a list inside a page that
    // scrolls as a whole).
    void setEmbedded(bool embedded);

    MarketListLogic &logic() const noexcept { return logic_; }
    std::optional<QuoteRowStyle> style() const noexcept { return style_; }
    bool showsCards() const noexcept { return cards_; }
    // The memory of a list position; nullptr past the rows.
    const QuoteRowFlash *flashAt(int row) const;
    // A flash is under way somewhere in the list.
    bool isFlashing() const;
    // The row item at a position.
    const MarketListItem &itemAt(int row) const;
    // How many display frames the view has stepped its flashes on.
    quint64 steppedFrames() const noexcept { return steppedFrames_; }

    // A row's logo when it is loaded; a loadable address not yet loaded
    // starts its load and repaints the list when it comes.
    QImage logoImage(const QString &address) const;
    // The one colour beneath the rows, when it is known (the viewport then
    // fills itself with it).
    const std::optional<QColor> &ground() const noexcept { return ground_; }
    // The style, look and ground the rows are painted in now.
    QuoteRowScene rowScene() const;
    // Cards drawn ahead for rows that came in since their last paint.
    QuoteCardPictures &cardPictures() const noexcept { return pictures_; }
    const KeptStyledBackground &styledBackground() const noexcept { return styledBackground_; }

    QSize sizeHint() const override;
    void reset() override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dataChanged(const QModelIndex &first, const QModelIndex &last, const QList<int> &roles = QList<int>()) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void doItemsLayout() override;

private:
    // What the view looked like when rows were first added at the end of
    // the list since its last layout: while nothing else changed, the next
    // layout moves none of the rows already shown.
    struct Appended {
        int firstRow = 0;
        QSize grid;
        QSize viewport;
        int scroll = 0;
        bool cards = false;
    };
    Appended appendedAt(int firstRow) const;
    QRegion shownRowsBetween(int first, int last) const;
    bool stillAsWhen(const Appended &appended) const;

    void takeGround();
    void fillGroundAroundCards();
    void fillGroundOutsideCards(const QRegion &region);
    int gridBarRoom() const;
    int gridWidth() const;
    void applyScrolling();
    void placeGridBar();
    void relayout();
    void observe(int first, int last);
    void syncPositions();
    void scheduleFrame();
    void frame();
    // Draws on a worker the cards of a coming page that will show on
    // screen where it lands.
    QCoro::Task<void> prepareCards(const QList<MarketListItem> &rows);
    void drawCardsBelowAhead();
    QCoro::Task<void> loadLogo(QUrl url, QString address);
    void settleLogo(const QString &address, const QImage &image) const;
    void repaintRowsShowing(const QString &logo);

    MarketListLogic &logic_;
    std::optional<QuoteRowStyle> style_;
    OpenRow open_;
    bool cards_ = false;
    bool embedded_ = false;
    std::vector<QuoteRowFlash> flashes_;
    Timer frame_;
    Timer belowFrame_;
    // What changed since the last frame, repainted with its flashes.
    QRegion dirty_;
    quint64 steppedFrames_ = 0;
    mutable QSet<QString> loadingLogos_;
    // Logos by address once loaded, failed or found unloadable; the memory
    // starts again past this many (the loader keeps the images anyway).
    static constexpr qsizetype settledLogosAtMost = 512;
    mutable QHash<QString, QImage> settledLogos_;
    std::optional<QColor> ground_;
    // The grid's scroll bar, in a room kept for it whether it shows or not
    // (the list's own bar stays hidden and scrolls): a bar that came with a
    // page would narrow the viewport and repaint every card on screen.
    QScrollBar *gridBar_ = nullptr;
    std::optional<Appended> appended_;
    mutable QuoteCardPictures pictures_;
    // The style sheet's background beside the viewport, copied instead of
    // painted by the style at every repaint of the grid's bar.
    KeptStyledBackground styledBackground_{*this};
    Subscription preparing_;
    // A layout is due for another reason than rows added at the end.
    bool wholeLayoutDue_ = false;
    AliveToken alive_;
};

} // namespace tavrin
