/*
 * Lays out a row of text tabs, paints them at a scroll offset and reports clicks to the owner.
 * relayout turns the labels into widths, which the nested strip paints and tapAt tests clicks
 * against. Wheel, arrows and relayout change the offset through setOffset, which also refreshes
 * the arrows and repaints. Widths depend on the strip's real width, so the arrows stay disabled
 * and scrollTabs does nothing until the strip gets its first resize event. A click leaves the
 * highlight alone: it moves when the owner calls setTabs or setSelected.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/section_tab_metrics.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kArrowBox = 42;
constexpr int kTrailingGap = 32;
constexpr int kChevron = 17;
constexpr double kTextSize = 11.5;
constexpr int kScrollMs = 180;

} // namespace

// The tabs, painted at the scroll offset; a click selects the tab under it.
class SectionTabs::Strip : public QWidget {
public:
    explicit Strip(SectionTabs &bar) : QWidget(&bar), bar_(bar) { setCursor(Qt::PointingHandCursor); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Set before relayout, because relayout ends in refreshArrows, which keeps both arrows
        // disabled while the flag is false.
        bar_.laidOut_ = true;
        bar_.relayout();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Adding the offset turns a widget position into strip coordinates: at offset 50 a click
        // at x = 30 is tested as x = 80.
        if (event->button() == Qt::LeftButton)
            bar_.tapAt(event->position() + QPointF(bar_.offset_, 0));
    }

    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint delta = event->angleDelta();
        // A sideways delta wins; without one the vertical wheel moves the tabs, so an ordinary
        // mouse can scroll the bar.
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        if (bar_.maxScrollExtent() > 0 && step != 0) {
            // The sign is turned because a positive delta means towards the start: a delta of 120
            // asks for a distance of -60. The offset jumps there without the animation the arrows
            // use.
            bar_.setOffset(SectionTabMetrics::scrollTarget(bar_.offset_, -step / 2.0, bar_.maxScrollExtent()));
            event->accept();
            return;
        }
        // When the tabs fit or there is no delta, the base class ignores the event, so a scrolling
        // parent can still use it.
        QWidget::wheelEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QList<QRectF> rects = bar_.tabRects();
        const QFont bold = chromeFont(kTextSize, QFont::Bold);
        const QFont medium = chromeFont(kTextSize, QFont::Medium);
        for (qsizetype i = 0; i < rects.size(); ++i) {
            const QString &label = bar_.options_.tabs.at(i);
            // The edge test that follows allows half a pixel, since widths and offset are
            // fractional and a tab ending right at the border must still be drawn.
            const QRectF box = rects.at(i).translated(-bar_.offset_, 0);
            // A tab cut by either edge shows no half title: the arrows
            // bring it in whole.
            if (box.left() < -0.5 || box.right() > width() + 0.5)
                continue;
            // Selection is matched by label and not by index, so a selected label that is not
            // among the tabs highlights nothing.
            const bool selected = label == bar_.options_.selected;
            if (selected) {
                painter.fillRect(box, TradeDeskPalette::selectedTab(this));
                painter.fillRect(QRectF(box.left(), box.bottom() - 2, box.width(), 2), TradeDeskPalette::accent(this));
            }
            painter.setFont(selected ? bold : medium);
            painter.setPen(selected ? TradeDeskPalette::text(this) : TradeDeskPalette::muted(this));
            const QRectF textBox = box.adjusted(SectionTabMetrics::textInset, 0, -SectionTabMetrics::textInset, 0);
            // The width is cut to a whole number, so the elided title is never allowed more room
            // than the inset box has.
            const QString text = painter.fontMetrics().elidedText(bar_.shownText(label), Qt::ElideRight,
                                                                  int(textBox.width()));
            painter.drawText(textBox, Qt::AlignCenter, text);
        }
    }

private:
    SectionTabs &bar_;
};

// The strip is made while the members declared after it do not exist yet; its constructor may only
// store the reference to the bar and must not read the layout through it.
SectionTabs::SectionTabs(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)), strip_(new Strip(*this)), scroll_(std::chrono::milliseconds(kScrollMs), QEasingCurve::OutCubic)
{
    // `height` is the class constant here, which hides QWidget::height().
    setFixedHeight(height);
    auto *row = new QHBoxLayout(this);
    // The free pixel at the bottom is where paintEvent draws the line; a child reaching down there
    // would cover it.
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    row->addWidget(strip_, 1);
    // Each animation step goes through setOffset, so the arrows switch on and off while the tabs
    // are still moving.
    scroll_.onStep([this](double value) { setOffset(value); });
    if (options_.scrollable) {
        if (options_.trailing)
            row->addSpacing(kTrailingGap);
        auto *arrows = new QWidget(this);
        arrows->setFixedWidth(kArrowBox);
        auto *pair = new QHBoxLayout(arrows);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(0);
        left_ = new QToolButton(arrows);
        right_ = new QToolButton(arrows);
        for (QToolButton *button : {left_, right_}) {
            button->setAutoRaise(true);
            button->setIconSize(QSize(kChevron, kChevron));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            pair->addWidget(button, 1);
        }
        connect(left_, &QToolButton::clicked, this, [this] { scrollTabs(-SectionTabMetrics::scrollStep); });
        connect(right_, &QToolButton::clicked, this, [this] { scrollTabs(SectionTabMetrics::scrollStep); });
        row->addWidget(arrows);
    }
    // Setting the parent gives the bar ownership: Qt deletes the trailing widget together with it.
    if (options_.trailing) {
        options_.trailing->setParent(this);
        row->addWidget(options_.trailing);
    }
    // A bar that is not scrollable has no arrow buttons, so both calls check left_ before they
    // touch them.
    restyle();
    refreshArrows();
}

SectionTabs::~SectionTabs() = default;

// Defined here because turning a Strip pointer into a QWidget pointer needs the complete Strip
// class, which the header only declares.
QWidget *SectionTabs::strip() const noexcept { return strip_; }

// Compares the shown texts as well as the labels: after a language change the labels are equal but
// the translations can differ, and the widths then have to be measured again.
void SectionTabs::setTabs(QStringList tabs, QString selected)
{
    // Owners hand their tabs over again with every change of their state
    // (a live list, at every quote): the same tabs are not measured again.
    if (tabs == options_.tabs && shownTexts() == shown_) {
        setSelected(std::move(selected));
        return;
    }
    options_.tabs = std::move(tabs);
    options_.selected = std::move(selected);
    relayout();
}

// A repaint is enough, because the widths do not depend on which tab is selected.
void SectionTabs::setSelected(QString selected)
{
    if (selected == options_.selected)
        return;
    options_.selected = std::move(selected);
    strip_->update();
}

QString SectionTabs::shownText(const QString &label) const
{
    return options_.labelBuilder ? options_.labelBuilder(label) : fullDesktopText(label);
}

// The text that sets a tab's basic width: the untranslated label, unless a builder is given. With
// a builder this equals shownText, so relayout takes its plain tabWidth branch.
QString SectionTabs::measuredText(const QString &label) const
{
    return options_.labelBuilder ? options_.labelBuilder(label) : label;
}

// Leaves the scroll offset out; painting subtracts it and clicks add it. Widths of 60 and 80 give
// tabs starting at x = 0 and x = 60.
QList<QRectF> SectionTabs::tabRects() const
{
    QList<QRectF> rects;
    qreal x = 0;
    for (qreal width : widths_) {
        rects.append(QRectF(x, 0, width, strip_->height()));
        x += width;
    }
    return rects;
}

// Tabs 500 wide in a strip of 380 can scroll by 120; tabs that fit give 0 and never a negative
// extent.
qreal SectionTabs::maxScrollExtent() const
{
    qreal extent = 0;
    for (qreal width : widths_)
        extent += width;
    return std::max(qreal(0), extent - strip_->width());
}

void SectionTabs::scrollTabs(qreal distance)
{
    if (!laidOut_)
        return;
    const qreal target = SectionTabMetrics::scrollTarget(offset_, distance, maxScrollExtent());
    // Starts from the current offset, so a second arrow click during a scroll goes on from where
    // the tabs stand.
    scroll_.start(offset_, target);
}

void SectionTabs::tapAt(const QPointF &stripPosition)
{
    const QList<QRectF> rects = tabRects();
    for (qsizetype i = 0; i < rects.size(); ++i) {
        // QRectF counts its edges as inside, so a click exactly on a shared edge goes to the left
        // tab, which is tested first. A click past the last tab selects nothing.
        if (rects.at(i).contains(stripPosition)) {
            if (options_.onSelected)
                options_.onSelected(options_.tabs.at(i));
            return;
        }
    }
}

QStringList SectionTabs::shownTexts() const
{
    QStringList texts;
    texts.reserve(options_.tabs.size());
    for (const QString &label : options_.tabs)
        texts.append(shownText(label));
    return texts;
}

void SectionTabs::relayout()
{
    shown_ = shownTexts();
    const qreal available = strip_->width();
    if (options_.scrollable) {
        QList<int> measured;
        QList<int> least;
        // Sized for the bold face, so that selecting never cuts a title.
        const QFontMetrics bold(chromeFont(kTextSize, QFont::Bold));
        for (const QString &label : options_.tabs) {
            // A title shown as measured keeps the measured width; one that
            // the language changed widens its tab where it needs to.
            const QString shown = shownText(label);
            const QString measure = measuredText(label);
            const int shownWidth = bold.horizontalAdvance(shown);
            measured.append(shown == measure ? SectionTabMetrics::tabWidth(measure)
                                             : SectionTabMetrics::tabWidthShowing(measure, shownWidth));
            // The least width follows the shown text and not the measured one, so fitting can
            // narrow a tab no further than its visible title requires.
            least.append(SectionTabMetrics::leastWidth(shownWidth));
        }
        widths_ = options_.fitBeforeScrolling ? SectionTabMetrics::fittingLayout(measured, least, available).widths
                                              : SectionTabMetrics::layout(measured, available).widths;
    } else {
        // Equal shares: 300 pixels over 4 tabs give 75 each. The empty check prevents a division
        // by zero.
        const qreal share = options_.tabs.isEmpty() ? 0 : available / qreal(options_.tabs.size());
        widths_ = QList<qreal>(options_.tabs.size(), share);
    }
    // Comes after the new widths, because fewer tabs or a wider strip can shrink the extent: an
    // offset of 120 with only 80 left to scroll becomes 80.
    setOffset(std::clamp(offset_, qreal(0), maxScrollExtent()));
    strip_->update();
}

// Stores the offset without clamping. relayout clamps its own value, while the wheel and the
// animation work from what scrollTarget returned.
void SectionTabs::setOffset(qreal offset)
{
    offset_ = offset;
    refreshArrows();
    strip_->update();
}

void SectionTabs::refreshArrows()
{
    if (!left_)
        return;
    // At offset 0 the left arrow is off; once the offset reaches the extent the right one is. Tabs
    // that fit turn both off.
    left_->setEnabled(laidOut_ && offset_ > 0);
    right_->setEnabled(laidOut_ && maxScrollExtent() > offset_);
}

void SectionTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, rect().bottom(), width(), 1), TradeDeskPalette::line(this));
}

void SectionTabs::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        restyle();
    QWidget::changeEvent(event);
}

void SectionTabs::restyle()
{
    if (left_) {
        // The icons are made with the colour in them, so a theme change needs new icons and not
        // just a repaint.
        const QColor muted = TradeDeskPalette::muted(this);
        left_->setIcon(sharpBoxIcon(Icon::sectionTabsChevronLeft, muted, kChevron));
        right_->setIcon(sharpBoxIcon(Icon::sectionTabsChevronRight, muted, kChevron));
        left_->setToolTip(fullDesktopText(QStringLiteral("向左滚动市场分类")));
        right_->setToolTip(fullDesktopText(QStringLiteral("向右滚动市场分类")));
        const QString flat = QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }");
        // The sheet goes on the buttons and not on the bar, so the style change it causes reaches
        // them and does not call restyle again.
        left_->setStyleSheet(flat);
        right_->setStyleSheet(flat);
    }
    update();
    strip_->update();
}

} // namespace tavrin
