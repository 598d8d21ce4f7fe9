/*
 * Builds the calendar page as one of two bodies, narrow or desktop, and keeps it in step with the
 * calendar logic. The logic holds the state and the widgets mirror it: rebuild() replaces the
 * body, then syncStatus() and syncSelected() fill in what the builders leave empty, and the same
 * two run again when the logic's status, selected day or events change. Button clicks pass through
 * afterGesture() and act on the next frame. A picked day goes through choose(), which waits for
 * the logic's answer before it scrolls the timeline. The small painted widgets at the top keep
 * their pictures, so a repaint with nothing changed is one blit.
 */
#include "app/modules/market/stock/financial_calendar/views/financial_calendar_page.h"

#include "app/modules/market/stock/financial_calendar/controllers/financial_calendar_logic.h"
#include "app/modules/market/stock/financial_calendar/view_models/calendar_date_texts.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_event_painter.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_page_look.h"
#include "app/modules/market/stock/financial_calendar/views/calendar_timeline.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/select_field/date_picker_dialog.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

constexpr int desktopMaxWidth = 1420;
constexpr int sidePanelWidth = 288;

// A widget standing over the scrolling timeline is painted again at each
// scroll step: it keeps its picture while its size and what it shows (its
// colours, its text) stay.
class KeptPicture {
public:
    // Renders `paint` into a pixmap when the size, the pixel ratio, the colours or the text differ
    // from the last call, then blits it. `shows` and `text` must therefore name whatever can
    // change in the picture: a change left out of them would not be seen until another one forces
    // a new rendering. The blit uses the caller's painter, so an opacity set there applies without
    // rendering again.
    template <typename Paint>
    void draw(QWidget &widget, QPainter &painter, QList<QRgb> shows, const QString &text, const Paint &paint)
    {
        const qreal ratio = widget.devicePixelRatioF();
        if (pixmap_.isNull() || size_ != widget.size() || ratio_ != ratio || shows_ != shows || text_ != text) {
            // The pixmap is sized in device pixels and rounded up, so a fractional ratio does not
            // cut off the last column or row: 101 wide at a ratio of 1.5 is 151.5, which becomes
            // 152. With the ratio set on the pixmap, `paint` still draws in the widget's own
            // coordinates.
            pixmap_ = QPixmap(QSize(int(std::ceil(widget.width() * ratio)), int(std::ceil(widget.height() * ratio))));
            pixmap_.setDevicePixelRatio(ratio);
            pixmap_.fill(Qt::transparent);
            QPainter into(&pixmap_);
            into.setRenderHint(QPainter::Antialiasing);
            paint(into);
            size_ = widget.size();
            ratio_ = ratio;
            shows_ = std::move(shows);
            text_ = text;
        }
        painter.drawPixmap(0, 0, pixmap_);
    }

private:
    QPixmap pixmap_;
    QSize size_;
    qreal ratio_ = 0;
    QList<QRgb> shows_;
    QString text_;
};

// A rounded, painted button: a glyph and a label; `filled` in the primary
// colour, else tinted. Its opacity lets it fade in and out.
class CalendarButton final : public QAbstractButton {
public:
    CalendarButton(Icon glyph, bool filled, QWidget *parent) : QAbstractButton(parent), glyph_(glyph), filled_(filled)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
    }

    // Takes effect in paintEvent(), as the opacity of the blit. It is not part of what the kept
    // picture is compared by, so the steps of a fade reuse one picture.
    void setOpacity(double opacity)
    {
        opacity_ = opacity;
        update();
    }

    // The width is 54 plus, when there is a text, its advance and 10 for the space after the
    // glyph. A text 80 wide gives 18 + 18 + 90 + 18 = 144. It depends on the text, so callers set
    // the text before they size the button from this.
    QSize sizeHint() const override
    {
        const int label = text().isEmpty() ? 0 : QFontMetrics(labelFont()).horizontalAdvance(text()) + 10;
        return {18 + 18 + label + 18, 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        const QColor primary = ColorSchemeExtension::primaryColor(this);
        const QColor ink = filled_ ? ColorSchemeExtension::onPrimaryColor(this) : primary;
        // The text goes in with the two colours because it changes during the button's life (the
        // date chip's does), while the glyph and `filled_` are fixed at construction and need no
        // comparing.
        picture_.draw(*this, painter, {primary.rgba(), ink.rgba()}, text(),
                      [&](QPainter &into) { paintButton(into, primary, ink); });
    }

private:
    void paintButton(QPainter &painter, const QColor &primary, const QColor &ink) const
    {
        painter.setPen(filled_ ? Qt::NoPen : QPen(CalendarEventPainter::faded(primary, 0.3), 1));
        painter.setBrush(filled_ ? primary : CalendarEventPainter::faded(primary, 0.08));
        // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp and
        // inside the widget. The radius of 20 is half the fixed height, which makes the ends
        // round.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        const QRectF icon(16, height() / 2.0 - 8, 16, 16);
        paintBoxIcon(painter, icon, glyph_, ink);
        // The label starts 8 after the glyph, at x 40, and its box ends 14 before the right edge.
        // At the hinted width of 144 for a text 80 wide, the box is 144 - 32 - 22 = 90 wide, so
        // the text fits with 10 to spare.
        if (!text().isEmpty())
            CalendarEventPainter::text(painter, QRectF(icon.right() + 8, 0, width() - icon.right() - 22, height()), text(),
                                       labelFont(), ink);
    }

    QFont labelFont() const
    {
        return CalendarEventPainter::font(this, 13, 700);
    }

    Icon glyph_;
    bool filled_;
    double opacity_ = 1;
    KeptPicture picture_;
};

// A card on the raised surface.
class CalendarCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor border = CalendarEventPainter::cardBorder(this);
        const QColor ground = CalendarPageLook::timelineCardGround(this);
        // There is no text to compare, so the two colours, the size and the ratio alone decide
        // when the card is rendered again.
        picture_.draw(*this, painter, {border.rgba(), ground.rgba()}, {}, [&](QPainter &into) {
            into.setPen(QPen(border, 1));
            into.setBrush(ground);
            into.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        });
    }

private:
    KeptPicture picture_;
};

// The kind's icon box.
class KindIcon final : public QWidget {
public:
    KindIcon(FinancialCalendarType type, QWidget *parent) : QWidget(parent), type_(type) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        CalendarPageLook::paintKindIcon(painter, rect(), type_, CalendarPageLook::of(type_).accent);
    }

private:
    FinancialCalendarType type_;
};

// Makes a label in the calendar's font that shows its value literally, markup characters included.
// `muted` changes the text colour in the label's own palette and leaves the parent's as it is.
QLabel *plainText(const QString &value, int pixels, int weight, QWidget *parent, bool muted = false)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(CalendarEventPainter::font(parent, pixels, weight));
    // A minimum of 1 lets a layout squeeze the label below the width of its text, so a long title
    // does not widen the page. It is 1 and not 0 because layouts take 0 as "not set" and fall back
    // to the label's own minimum hint.
    label->setMinimumWidth(1);
    if (muted) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ColorSchemeExtension::onSurfaceVariantColor(parent));
        label->setPalette(palette);
    }
    return label;
}

// Makes a label from a source text. syncSelected() later replaces the source of the one kept in
// `countLine_`.
FinancialText *desktopText(const QString &source, int pixels, int weight, QWidget *parent)
{
    auto *label = new FinancialText(source, {}, parent);
    label->setFont(CalendarEventPainter::font(parent, pixels, weight));
    return label;
}

} // namespace

FinancialCalendarPage::FinancialCalendarPage(std::shared_ptr<FinancialCalendarLogic> logic, Actions actions,
                                             QWidget *parent)
    : QWidget(parent), logic_(std::move(logic)), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("financialCalendarPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Drives the desktop chip's fade. The step that reaches 0 also hides the chip, so it takes no
    // clicks once faded out. On the narrow page the button is shown and hidden at once by
    // syncSelected(), so steps still arriving there are ignored.
    fade_.onStep([this](double value) {
        if (desktop_ && backToday_) {
            static_cast<CalendarButton *>(backToday_)->setOpacity(value);
            backToday_->setVisible(value > 0);
        }
    });
    // The sync methods test each widget pointer before using it, and all of them are null until
    // rebuild() below, so a notification this early changes nothing.
    watches_.push_back(logic_->status().subscribe([this](auto) { syncStatus(); }));
    watches_.push_back(logic_->selectedDate().subscribe([this](const QDate &) { syncSelected(); }));
    watches_.push_back(logic_->eventsChanged().subscribe([this](quint64) { syncSelected(); }));
    // A first choice of layout, taken from the parent's window; without a parent, 393 stands in
    // for the width. resizeEvent() decides again once the real size is known.
    desktop_ = DesktopLayoutContext::isDesktopFrame(parent && parent->window() ? parent->window()->width() : 393);
    rebuild();
}

FinancialCalendarPage::~FinancialCalendarPage() = default;

void FinancialCalendarPage::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), CalendarPageLook::pageGround(this));
}

void FinancialCalendarPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout follows the width of the whole window, not of this page, which may fill just a
    // part of it. The body is rebuilt when the choice flips and not at each resize, since a
    // rebuild makes a new timeline and loses its scroll position. `desktop_` is set before
    // rebuild(), which reads it.
    const QWidget *frame = window();
    const bool desktop = DesktopLayoutContext::isDesktopFrame(frame ? frame->width() : width());
    if (desktop != desktop_ || !built_) {
        desktop_ = desktop;
        rebuild();
    }
}

void FinancialCalendarPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The texts are put into the widgets when they are built, so a new language needs new widgets.
    // The selected day survives because it lives in the logic.
    if (event->type() == QEvent::LanguageChange && built_)
        rebuild();
}

// Replaces the whole body for the current `desktop_`. The order matters: the old pointers are
// cleared, the new body is built, and then the sync methods fill it.
void FinancialCalendarPage::rebuild()
{
    built_ = true;
    if (body_) {
        // deleteLater() leaves the old body alive until control is back in the event loop. Hiding
        // it keeps it off the screen, and out of the layout it would otherwise share with the new
        // body.
        body_->hide();
        body_->deleteLater();
    }
    // These point into the old body. Without the reset syncStatus() would find a timeline and put
    // none into the new stack. The two side panel lines stay null in the narrow layout, which has
    // no such panel; the date chip and the back-to-today button are assigned by both builders.
    timeline_ = nullptr;
    status_ = nullptr;
    selectedLine_ = nullptr;
    countLine_ = nullptr;
    body_ = desktop_ ? buildDesktop() : buildNarrow();
    layout()->addWidget(body_);
    syncStatus();
    syncSelected();
}

QWidget *FinancialCalendarPage::buildNarrow()
{
    const CalendarPageLook look = CalendarPageLook::of(logic_->calendarType());
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("calendarAppBar"));
    auto *barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(12, 8, 12, 8);
    auto *titleRow = new QHBoxLayout;
    auto *back = new CalendarButton(Icon::calendarButtonBack, false, bar);
    back->setObjectName(QStringLiteral("calendarBack"));
    // At 48 wide the glyph, 16 wide and starting at x 16, sits in the middle.
    back->setFixedWidth(48);
    connect(back, &QAbstractButton::clicked, this, [this] { afterGesture([this] { if (actions_.back) actions_.back(); }); });
    titleRow->addWidget(back);
    titleRow->addWidget(plainText(look.title(), 18, 800, bar), 1);
    barColumn->addLayout(titleRow);
    auto *chip = new CalendarButton(Icon::calendarButtonCalendar, false, bar);
    chip->setObjectName(QStringLiteral("calendarDateChip"));
    connect(chip, &QAbstractButton::clicked, this, [this] { afterGesture([this] { pickDate(); }); });
    dateChip_ = chip;
    barColumn->addWidget(chip);
    column->addWidget(bar);
    status_ = new QStackedWidget(page);
    column->addWidget(status_, 1);
    // In no layout: it floats over the stack as a child of the page, so it gets its size from its
    // own hint here, after the text is set, and its place from the Floater below.
    auto *floating = new CalendarButton(Icon::calendarButtonUp, true, page);
    floating->setObjectName(QStringLiteral("calendarBackToToday"));
    floating->setText(keyText(QStringLiteral("backToday")));
    floating->resize(floating->sizeHint());
    connect(floating, &QAbstractButton::clicked, this, [this] { afterGesture([this] { goToToday(); }); });
    backToday_ = floating;
    // Over the timeline at the bottom centre, wherever the page's size goes.
    class Floater final : public QObject {
    public:
        Floater(QWidget *button, QWidget *page) : QObject(page), button_(button) { page->installEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize) {
                const auto *host = static_cast<QWidget *>(watched);
                // Centred, 24 above the bottom edge: on a page of 400 by 800 a button of 140 by 40
                // goes to x 130, y 736. Returning false afterwards lets the page handle its resize
                // as usual.
                button_->move((host->width() - button_->width()) / 2, host->height() - button_->height() - 24);
                button_->raise();
            }
            return false;
        }

    private:
        QWidget *button_;
    };
    // Owned by the page, so it goes when the body does. It is installed before the page gets its
    // size from the layout, so that resize already places the button.
    new Floater(floating, page);
    return page;
}

QWidget *FinancialCalendarPage::buildSidePanel(QWidget *parent)
{
    const CalendarPageLook look = CalendarPageLook::of(logic_->calendarType());
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("calendarSidePanel"));
    panel->setFixedWidth(sidePanelWidth);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *selected = new CalendarCard(panel);
    auto *selectedColumn = new QVBoxLayout(selected);
    selectedColumn->setContentsMargins(18, 16, 18, 16);
    selectedColumn->addWidget(desktopText(QStringLiteral("Selected Date"), 12, 600, selected));
    // Left empty, like the count line below it; syncSelected() writes both at the end of
    // rebuild().
    selectedLine_ = plainText(QString(), 18, 800, selected);
    selectedColumn->addWidget(selectedLine_);
    countLine_ = desktopText(QString(), 12, 500, selected);
    countLine_->setObjectName(QStringLiteral("calendarCountLine"));
    countLine_->setWordWrap(true);
    selectedColumn->addWidget(countLine_);
    column->addWidget(selected);
    auto *guide = new CalendarCard(panel);
    auto *guideColumn = new QVBoxLayout(guide);
    guideColumn->setContentsMargins(18, 16, 18, 16);
    guideColumn->setSpacing(12);
    guideColumn->addWidget(desktopText(QStringLiteral("Timeline Guide"), 14, 800, guide));
    const QList<std::pair<QString, QString>> tiles{
        {QStringLiteral("Jump date"), QStringLiteral("Pick a day from the header to move the timeline directly.")},
        {look.guideTitle, look.guideText},
        {QStringLiteral("Infinite timeline"),
         QStringLiteral("Scroll to load earlier and later dates without leaving this page.")}};
    for (const auto &[title, text] : tiles) {
        auto *tile = new QWidget(guide);
        auto *tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(0, 0, 0, 0);
        tileColumn->setSpacing(2);
        tileColumn->addWidget(plainText(title, 13, 700, tile));
        QLabel *body = plainText(text, 12, 400, tile, true);
        body->setWordWrap(true);
        tileColumn->addWidget(body);
        guideColumn->addWidget(tile);
    }
    guideColumn->addStretch(1);
    QLabel *titleBox = plainText(look.title(), 13, 800, guide);
    titleBox->setAlignment(Qt::AlignCenter);
    titleBox->setMinimumHeight(40);
    // HexArgb writes the alpha into the colour's name. The plain name() would drop it and paint
    // the tint at full strength.
    titleBox->setStyleSheet(QStringLiteral("QLabel{border-radius:12px;background:%1;color:%2;}")
                                .arg(CalendarEventPainter::faded(look.accent, 0.14).name(QColor::HexArgb), look.accent.name()));
    guideColumn->addWidget(titleBox);
    column->addWidget(guide, 1);
    return panel;
}

QWidget *FinancialCalendarPage::buildDesktop()
{
    const CalendarPageLook look = CalendarPageLook::of(logic_->calendarType());
    auto *page = new QWidget(this);
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(20, 16, 20, 16);
    auto *content = new QWidget(page);
    // On a wide window the content stops growing and the layout centres it: a page 1660 wide has
    // 1620 between its margins, so 100 stays free on each side of the 1420.
    content->setMaximumWidth(desktopMaxWidth);
    centre->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *header = new CalendarCard(content);
    header->setObjectName(QStringLiteral("calendarHeaderCard"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    auto *back = new CalendarButton(Icon::calendarButtonBack, false, header);
    back->setObjectName(QStringLiteral("calendarBack"));
    back->setFixedWidth(48);
    connect(back, &QAbstractButton::clicked, this, [this] { afterGesture([this] { if (actions_.back) actions_.back(); }); });
    row->addWidget(back);
    row->addWidget(new KindIcon(logic_->calendarType(), header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plainText(look.title(), 20, 800, header));
    titles->addWidget(plainText(look.desktopDescription, 12, 400, header, true));
    row->addLayout(titles, 1);
    auto *chip = new CalendarButton(Icon::calendarButtonCalendar, false, header);
    chip->setObjectName(QStringLiteral("calendarDateChip"));
    connect(chip, &QAbstractButton::clicked, this, [this] { afterGesture([this] { pickDate(); }); });
    dateChip_ = chip;
    row->addWidget(chip);
    auto *todayChip = new CalendarButton(Icon::calendarButtonUp, false, header);
    todayChip->setObjectName(QStringLiteral("calendarBackToToday"));
    todayChip->setText(keyText(QStringLiteral("backToday")));
    // The width is fixed here, with the text already set, because the slot below copies it from
    // width() before any layout has run.
    todayChip->setFixedWidth(todayChip->sizeHint().width());
    connect(todayChip, &QAbstractButton::clicked, this, [this] { afterGesture([this] { goToToday(); }); });
    backToday_ = todayChip;
    // The slot keeps its width, so the header does not move as it fades.
    auto *slot = new QWidget(header);
    slot->setFixedWidth(todayChip->width());
    auto *slotRow = new QHBoxLayout(slot);
    slotRow->setContentsMargins(0, 0, 0, 0);
    todayChip->setParent(slot);
    slotRow->addWidget(todayChip);
    row->addWidget(slot);
    column->addWidget(header);
    auto *lower = new QHBoxLayout;
    lower->setSpacing(14);
    lower->addWidget(buildSidePanel(content));
    auto *timelineCard = new CalendarCard(content);
    timelineCard->setObjectName(QStringLiteral("calendarTimelineCard"));
    auto *cardColumn = new QVBoxLayout(timelineCard);
    cardColumn->setContentsMargins(4, 8, 4, 8);
    status_ = new QStackedWidget(timelineCard);
    cardColumn->addWidget(status_);
    lower->addWidget(timelineCard, 1);
    column->addLayout(lower, 1);
    // The chip is new but `fade_` outlives a rebuild, so both are put straight into the state the
    // selected day asks for, without an animation. syncSelected() then finds the fade's target
    // right and starts nothing, and a rebuild does not replay the fade.
    const bool away = logic_->selectedDate()() != logic_->today();
    fade_.standAt(away ? 1 : 0);
    todayChip->setOpacity(away ? 1 : 0);
    todayChip->setVisible(away);
    return page;
}

// Shows the progress ring while the logic is loading and the timeline in any other status.
// `timeline_` is null exactly while the ring shows, which showsSpinner() and the null tests
// elsewhere rely on.
void FinancialCalendarPage::syncStatus()
{
    if (!status_)
        return;
    const bool loading = logic_->status()() == FinancialCalendarLogic::Status::loading;
    if (loading) {
        // Each load drops the timeline, and a fresh one is made when the load ends. deleteLater()
        // keeps the old one alive until control returns to the event loop, in case the status
        // changed during one of its own calls.
        if (timeline_) {
            status_->removeWidget(timeline_);
            timeline_->deleteLater();
            timeline_ = nullptr;
        }
        // The ring is made once per stack. It is at index 0 whenever this branch ends: either it
        // was added first and the timeline after it, or the timeline has just been removed and the
        // stack was empty.
        if (status_->count() == 0)
            status_->addWidget(centredProgressRing({}, status_));
        status_->setCurrentIndex(0);
        return;
    }
    if (!timeline_) {
        // The guarded pointer lets the callback do nothing if it is called after the page is gone.
        const QPointer<FinancialCalendarPage> self(this);
        timeline_ = new CalendarTimeline(*logic_, desktop_, [self](QDate day) {
            if (self && self->actions_.openDay)
                self->actions_.openDay(day, self->logic_->calendarType());
        }, status_);
        status_->addWidget(timeline_);
    }
    status_->setCurrentWidget(timeline_);
    // On the narrow page the button is a sibling of the stack and has to stay above it.
    if (backToday_)
        backToday_->raise();
}

bool FinancialCalendarPage::showsSpinner() const
{
    return !timeline_;
}

bool FinancialCalendarPage::showsBackToToday() const
{
    // isHidden() tells whether the button itself was hidden, so the answer does not depend on the
    // page being on screen. On the desktop a chip that is fading out counts as not shown although
    // it is still painted, because the fade's target decides.
    if (!backToday_ || backToday_->isHidden())
        return false;
    return !desktop_ || fade_.endValue() > 0;
}

// Writes the selected day into the widgets the current layout has: the date chip, the
// back-to-today button and, on the desktop, the side panel's two lines. It runs for changed events
// too, since the count line depends on them.
void FinancialCalendarPage::syncSelected()
{
    const QDate selected = logic_->selectedDate()();
    if (dateChip_) {
        dateChip_->setText(CalendarDateTexts::format(selected, CalendarDateTexts::Skeleton::longDate));
        if (!desktop_)
            dateChip_->setMinimumWidth(0);
        else
            dateChip_->setFixedWidth(static_cast<CalendarButton *>(dateChip_)->sizeHint().width());
    }
    const bool away = selected != logic_->today();
    if (backToday_) {
        if (desktop_) {
            // Starts a fade when its target is wrong for the day, or when it stands still at a
            // value that is. A fade already on its way to the right end is left alone, so repeated
            // calls do not restart it. Starting from the current value avoids a jump: if another
            // day is selected while the chip is fading out at 0.4, it goes from 0.4 back to 1.
            if ((fade_.endValue() > 0) != away || (!fade_.isRunning() && (fade_.value() > 0) != away)) {
                // Shown before the fade starts, or a fade in would run on a hidden chip; after a
                // fade out, the step at 0 hides it.
                backToday_->setVisible(true);
                fade_.start(fade_.value(), away ? 1 : 0);
            }
        } else {
            backToday_->setVisible(away);
            backToday_->raise();
        }
    }
    if (selectedLine_)
        selectedLine_->setText(CalendarDateTexts::format(selected, CalendarDateTexts::Skeleton::longDate));
    if (countLine_)
        countLine_->setSourceText(QString::number(logic_->eventCount(selected))
                                  + QStringLiteral(" events loaded for this day."));
}

// Runs the action on the next frame, when the click handler has returned. An action may leave the
// page or replace widgets, which should not happen while the clicked button is still delivering
// its signal. The actions hold a plain `this`, so they run only if the page still exists by then.
// One timer is kept, and a later call assigns over it.
void FinancialCalendarPage::afterGesture(std::function<void()> action)
{
    const QPointer<FinancialCalendarPage> self(this);
    gesture_ = Clock::current().atNextFrame([self, action = std::move(action)] {
        if (self)
            action();
    });
}

void FinancialCalendarPage::pickDate()
{
    const QDate today = logic_->today();
    auto *picker = new DatePickerDialog(logic_->selectedDate()(), today.addDays(-365), today.addDays(365), this);
    const QPointer<FinancialCalendarPage> self(this);
    connect(picker, &QDialog::accepted, this, [self, picker] {
        if (self)
            self->choose(picker->selectedDate());
    });
    // open() returns at once, so the result arrives through the accepted signal; a dismissed
    // picker changes nothing.
    picker->open();
}

// Hands the day to the logic and, if it answers true, scrolls to the day that is then selected. On
// false nothing is scrolled here.
void FinancialCalendarPage::choose(QDate day)
{
    const std::shared_ptr<FinancialCalendarLogic> logic = logic_;
    const QPointer<FinancialCalendarPage> self(this);
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. They stay valid after choose() has returned and `run` is gone, which captures
    // would not. The shared pointer keeps the logic alive over the wait, while the page may go in
    // the meantime.
    const auto run = [](std::shared_ptr<FinancialCalendarLogic> logic, QPointer<FinancialCalendarPage> self,
                        QDate day) -> QCoro::Task<void> {
        QCoro::Task<bool> asked = logic->changeCustomerDate(day);
        const bool listed = co_await std::move(asked);
        // Tested after the wait, because by then the page may be destroyed, or a load may have
        // removed or replaced its timeline.
        if (listed && self && self->timeline_)
            self->timeline_->scrollToDate(logic->selectedDate()());
    };
    startDetached(run(logic, self, day), QStringLiteral("the calendar's picked date"));
}

void FinancialCalendarPage::goToToday()
{
    // The logic goes first and the timeline is tested afterwards: if the jump sets off a load,
    // syncStatus() drops the timeline and there is nothing to scroll.
    logic_->jumpToday();
    if (timeline_)
        timeline_->scrollToDate(logic_->today());
}

} // namespace tavrin
