/*
 * Fills the card from the favourites feed. The constructor subscribes to the counts and builds
 * once itself; each later change reads the lines anew and sets a fresh list as the body instead of
 * updating the old widgets. Taps on a line and on the header button run the same page action.
 */
#include "app/modules/home/widgets/standard_shell/watchlist_rail.h"

#include "app/modules/home/widgets/standard_shell/shell_spinner_look.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Market types without a case of their own share the candles icon.
Icon marketIcon(MarketType type)
{
    switch (type) {
    case MarketType::forex:
        return Icon::exchange;
    case MarketType::indices:
        return Icon::bars;
    case MarketType::crypto:
        return Icon::coin;
    case MarketType::spot:
        return Icon::spot;
    default:
        return Icon::candles;
    }
}

// One market's line; the whole line is the tap target.
class WatchlistLineView final : public QWidget {
public:
    // Keeps its own copy of the line, which painting and restyling read later. The count is set
    // once here: a new count arrives with a new view, made by the card's rebuild.
    WatchlistLineView(const WatchlistLine &line, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), line_(line), onTap_(std::move(onTap))
    {
        // The card's lineViews finds the lines by this name, so both places must use the same
        // text.
        setObjectName(QStringLiteral("watchlistLine"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(38);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 0, 12, 0);
        row->setSpacing(10);
        icon_ = new QLabel(this);
        icon_->setFixedSize(18, 18);
        row->addWidget(icon_);
        // The texts take their own height, centred on the line's, as the
        // icon is; stretched to the line they would draw at its top.
        row->addWidget(new ShellText(ShellTextSource::key(line.labelKey), {13, 600}, 1, this), 1, Qt::AlignVCenter);
        count_ = new ShellText(ShellTextSource::plain(QString::number(line.count)), {13, 800}, 1, this);
        count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count_->setFixedWidth(44);
        row->addWidget(count_, 0, Qt::AlignVCenter);
        restyle();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A line without highlight paints nothing, so the card's own background shows.
        if (!line_.highlighted())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(DesktopDesign::panelMuted(this));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release counts as a tap if it is still inside the line, so moving off before letting
        // go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && onTap_)
            onTap_();
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            restyle();
        QWidget::changeEvent(event);
    }

private:
    // The icon is a pixmap tinted in advance and does not follow the style by itself, so it is
    // drawn again on each style change.
    void restyle()
    {
        const ShellTone tone = line_.highlighted() ? ShellTone::primary : ShellTone::muted;
        icon_->setPixmap(tintedIcon(lineIcon(marketIcon(line_.type)), {18, 18}, shellToneColor(this, tone),
                                    devicePixelRatioF()));
    }

    WatchlistLine line_;
    std::function<void()> onTap_;
    QLabel *icon_;
    ShellText *count_;
};

} // namespace

// The button's handler is made before pages_ is bound, which works because it reads pages_ on a
// tap and not while it is made. The pages are held by reference and must outlive the card.
WatchlistRail::WatchlistRail(std::shared_ptr<FocusListFeed> feed, const StandardShellPages &pages, QWidget *parent)
    : StandardShellSideCard(ShellTextSource::key(QStringLiteral("desktop_watchlists")), nullptr,
                            shellTextButton(ShellTextSource::key(QStringLiteral("ViewAll")),
                                            [this] { openShellPage(pages_.openFocusList, this); }),
                            parent),
      feed_(std::move(feed)), pages_(pages)
{
    setObjectName(QStringLiteral("watchlistRail"));
    if (feed_)
        watch_ = feed_->favouriteCounts().subscribe([this](const FocusListFeed::Counts &) { rebuild(); });
    rebuild();
}

// Searches the current body on each call instead of keeping pointers, as a rebuild puts other line
// widgets in place.
QList<QWidget *> WatchlistRail::lineViews() const
{
    QList<QWidget *> views;
    if (body())
        for (QWidget *view : body()->findChildren<QWidget *>(QStringLiteral("watchlistLine")))
            views << view;
    return views;
}

void WatchlistRail::rebuild()
{
    // The feed is set at construction and not later, so a card made without one keeps the progress
    // ring.
    if (!feed_) {
        lines_.clear();
        setBody(centredProgressRing(shellSpinner(), this));
        body()->setFixedHeight(64);
        return;
    }
    lines_ = watchlistLines(*feed_);
    auto *list = new QWidget(this);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const WatchlistLine &line : std::as_const(lines_))
        column->addWidget(new WatchlistLineView(line, [this] { openShellPage(pages_.openFocusList, this); }, list));
    setBody(list);
}

} // namespace tavrin
