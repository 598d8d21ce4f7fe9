/*
 * Lays out the bottom bar of the window: a market selector with its menu, a scrollable strip of
 * quotes, and the brand, full screen, display settings and sign-out controls. A state object holds
 * the selected market and the quotes; the menu only asks it to select, and the subscriptions then
 * refresh the selector and the strip. Quote widgets are reused between updates and adjusted in
 * number. Texts and styling are kept in two separate passes that can be repeated, run once at
 * construction and again on language, palette or style changes. The state is started last and
 * disposed in the destructor after the subscriptions are dropped.
 */
#include "app/modules/home/widgets/bars/full_desktop_bottom_status_bar.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/widgets/bars/bottom_bar_quote_item.h"
#include "app/modules/home/widgets/bars/display_settings_popup.h"
#include "app/services/global/global_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_window_controller.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/text_scale.h"
#include "app/widgets/toast/snack_bar.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace tavrin {

namespace {

QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

// A square icon button painted in the muted colour, the text colour under
// the pointer.
class GlyphButton final : public QToolButton {
public:
    GlyphButton(Icon glyph, QWidget *parent) : QToolButton(parent), glyph_(glyph)
    {
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the pointer enters or leaves, which the hover colours
        // in paintEvent rely on.
        setAttribute(Qt::WA_Hover);
    }
    void setGlyph(Icon glyph)
    {
        glyph_ = glyph;
        update();
    }
    Icon glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool hot = underMouse();
        if (hot) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(FullDesktopPalette::selected(this));
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        // A 16 px icon centred in the 32 px button, so 8 px from each side.
        paintBoxIcon(painter, QRectF((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16), glyph_,
                  hot ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this));
    }

private:
    Icon glyph_;
};

// The selector's face: candles, the current choice and a down arrow.
class SelectorButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

    // Must agree with the places used in paintEvent. The fixed parts add up to 64 px, so a text 60
    // px wide asks for 124 px, of which the text box gets 124 - 56 = 68.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {16 + 18 + metrics.horizontalAdvance(text()) + 8 + 10 + 12, 34};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FullDesktopPalette::line(this), 1));
        painter.setBrush(underMouse() ? FullDesktopPalette::selected(this) : FullDesktopPalette::raised(this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        paintBoxIcon(painter, QRectF(10, (height() - 16) / 2.0, 16, 16), Icon::statusBarCandles, FullDesktopPalette::blue(this));
        painter.setPen(FullDesktopPalette::text(this));
        // The same font that sizeHint measures with; another one here could cut the text off.
        painter.setFont(font());
        const QRect textBox(32, 0, width() - 32 - 24, height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
        painter.setPen(QPen(FullDesktopPalette::muted(this), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The arrow's centre lies 16 px from the right edge. At a width of 124 it spans 104 to
        // 112, clear of the text box, which ends at 100.
        const qreal cx = width() - 16, cy = height() / 2.0;
        painter.drawPolyline(QPolygonF({QPointF(cx - 4, cy - 2), QPointF(cx, cy + 2), QPointF(cx + 4, cy - 2)}));
    }
};

} // namespace

FullDesktopBottomStatusBar::Options FullDesktopBottomStatusBar::Options::app()
{
    Options options;
    options.services = BottomStatusBarState::Services::app();
    // Looks the service up at the time of the click, not when the options are made, and does
    // nothing if none is found.
    options.signOut = [] {
        if (const std::shared_ptr<GlobalService> global = DependencyContainer::instance().find<GlobalService>())
            global->setSignedIn(false);
    };
    return options;
}

// Picks the gain or loss role for the given widget; restyle also takes the sign-out colour from
// here, as the loss colour.
QColor FullDesktopBottomStatusBar::percentColor(bool isUp, const QWidget *context)
{
    return FullDesktopPalette::role(isUp ? &DesktopRoleColors::gain : &DesktopRoleColors::loss, context);
}

FullDesktopBottomStatusBar::FullDesktopBottomStatusBar(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)),
      state_(std::make_unique<BottomStatusBarState>(options_.services))
{
    setObjectName(QStringLiteral("fullDesktopBottomStatusBar"));
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 1, 14, 0);
    row->setSpacing(10);

    selector_ = new SelectorButton(this);
    selector_->setObjectName(QStringLiteral("bottomBarSelector"));
    selector_->setCursor(Qt::PointingHandCursor);
    selector_->setAttribute(Qt::WA_Hover);
    // The selector is the menu's parent and deletes it with itself.
    menu_ = new QMenu(selector_);
    menu_->setObjectName(QStringLiteral("bottomBarSelectorMenu"));
    for (const QString &choice : BottomStatusBarState::choices()) {
        QAction *action = menu_->addAction(choice);
        action->setCheckable(true);
        // The data keeps the untranslated choice, since the visible text changes with the
        // language. Retranslating and ticking the current entry both go by the data.
        action->setData(choice);
        // The choice is captured by value because the loop's reference does not outlive the loop.
        connect(action, &QAction::triggered, this, [this, choice] {
            startDetached(state_->selectMarket(choice), QStringLiteral("bottom bar selection"));
        });
    }
    // The menu opens over the button.
    connect(selector_, &QToolButton::clicked, this, [this] {
        // The size must be up to date first, as the position is worked out from the menu's height:
        // a menu 120 px high opens at y = -124 in the button's coordinates, 4 px above it.
        menu_->adjustSize();
        menu_->popup(selector_->mapToGlobal(QPoint(0, -menu_->sizeHint().height() - 4)));
    });
    row->addWidget(selector_);

    strip_ = new QScrollArea(this);
    strip_->setObjectName(QStringLiteral("bottomBarStrip"));
    strip_->setFrameShape(QFrame::NoFrame);
    // Lets the content fill the strip when the quotes are few; when they need more width, the
    // horizontal scroll bar appears.
    strip_->setWidgetResizable(true);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget(strip_);
    content->setObjectName(QStringLiteral("bottomBarStripContent"));
    stripRow_ = new QHBoxLayout(content);
    stripRow_->setContentsMargins(0, 0, 0, 0);
    stripRow_->setSpacing(0);
    empty_ = new QLabel(content);
    empty_->setObjectName(QStringLiteral("bottomBarEmpty"));
    empty_->hide();
    // The row always ends with the empty label and the stretch. Quote items are inserted in front
    // of both, and the stretch keeps them to the left.
    stripRow_->addWidget(empty_);
    stripRow_->addStretch(1);
    strip_->setWidget(content);
    row->addWidget(strip_, 1);

    brand_ = new QLabel(this);
    brand_->setObjectName(QStringLiteral("bottomBarBrand"));
    row->addWidget(brand_);

    // The local pointer keeps the GlyphButton type, whose setGlyph the full screen subscription
    // below needs.
    auto *fullScreen = new GlyphButton(Icon::statusBarEnterFullScreen, this);
    fullScreen_ = fullScreen;
    fullScreen_->setObjectName(QStringLiteral("bottomBarFullScreen"));
    connect(fullScreen_, &QToolButton::clicked, this, &FullDesktopBottomStatusBar::toggleWindowMode);
    row->addWidget(fullScreen_);

    display_ = new GlyphButton(Icon::statusBarTune, this);
    display_->setObjectName(QStringLiteral("bottomBarDisplaySettings"));
    connect(display_, &QToolButton::clicked, this, [this] { DisplaySettingsPopup::showFor(display_); });
    row->addWidget(display_);

    divider_ = new QWidget(this);
    divider_->setFixedSize(1, 20);
    row->addWidget(divider_);

    signOut_ = new QPushButton(this);
    signOut_->setObjectName(QStringLiteral("bottomBarSignOut"));
    signOut_->setCursor(Qt::PointingHandCursor);
    connect(signOut_, &QPushButton::clicked, this, [this] {
        // An unset sign-out function is allowed; the button then does nothing.
        if (options_.signOut)
            options_.signOut();
    });
    row->addWidget(signOut_);

    // Another market changes both the selector's text and the list that is visible, so both are
    // refreshed.
    watches_.push_back(state_->selectedMarket().subscribe([this](const QString &) {
        showSelection();
        showQuotes();
    }));
    watches_.push_back(state_->indexQuotes().subscribe([this](const QList<BottomBarQuote> &) { showQuotes(); }));
    watches_.push_back(state_->watchlistQuotes().subscribe([this](const QList<BottomBarQuote> &) { showQuotes(); }));
    watches_.push_back(DesktopWindowController::isFullScreen().subscribe([fullScreen](const bool &on) {
        fullScreen->setGlyph(on ? Icon::statusBarExitFullScreen : Icon::statusBarEnterFullScreen);
    }));
    // Sets the glyph for the current mode; the subscription takes care of later changes.
    fullScreen->setGlyph(DesktopWindowController::isFullScreen()() ? Icon::statusBarExitFullScreen : Icon::statusBarEnterFullScreen);
    startDetached(DesktopWindowController::refreshFullScreenState(), QStringLiteral("full screen state"));

    // The texts go in before the styling, and the state starts last, when the widgets and
    // subscriptions it reports to are all in place.
    retranslate();
    restyle();
    state_->start();
}

void FullDesktopBottomStatusBar::retranslate()
{
    selector_->setToolTip(fullDesktopText(QStringLiteral("切换市场概览")));
    // Translates from the stored key and not from the shown text, so the language can change any
    // number of times.
    for (QAction *action : menu_->actions())
        action->setText(fullDesktopText(action->data().toString()));
    empty_->setText(fullDesktopText(QStringLiteral("暂无自选行情")));
    brand_->setText(fullDesktopText(QStringLiteral("Tavrin Trader")));
    fullScreen_->setToolTip(fullDesktopText(QStringLiteral("切换全屏/窗口")));
    display_->setToolTip(fullDesktopText(QStringLiteral("显示设置")));
    signOut_->setText(fullDesktopText(QStringLiteral("退出登录")));
    // The selector's own text is a translation too and is renewed there.
    showSelection();
}

FullDesktopBottomStatusBar::~FullDesktopBottomStatusBar()
{
    // Tells a full screen toggle still in progress that the bar is gone, so it shows no message.
    alive_.end();
    // The callbacks use this object and its child widgets, so they are dropped before the state is
    // disposed and before the children are deleted.
    watches_.clear();
    state_->dispose();
}

// Brings the selector's text and the menu's tick marks in line with the state.
void FullDesktopBottomStatusBar::showSelection()
{
    const QString current = state_->selectedMarket()();
    selector_->setText(fullDesktopText(current));
    for (QAction *action : menu_->actions())
        action->setChecked(action->data().toString() == current);
    // The size hint depends on the text, so the layout has to ask for it again.
    selector_->updateGeometry();
    selector_->update();
}

// Matches the number of item widgets to the number of quotes, then fills them all in order. Going
// from five quotes to three deletes the last two widgets and gives the other three new contents.
void FullDesktopBottomStatusBar::showQuotes()
{
    const QList<BottomBarQuote> &quotes = state_->visibleQuotes();
    // takeLast removes the pointer from the list before the widget is deleted, so items_ holds no
    // dangling entry; the layout drops a deleted widget by itself.
    while (items_.size() > quotes.size())
        delete items_.takeLast();
    while (items_.size() < quotes.size()) {
        auto *item = new BottomBarQuoteItem(strip_->widget());
        // items_.size() is the index just behind the last quote: with three items the fourth goes
        // to index 3, in front of the empty label.
        stripRow_->insertWidget(int(items_.size()), item);
        items_ << item;
    }
    // The flag marks the leftmost item and is set on every pass, because an item's place in the
    // row decides it.
    for (qsizetype i = 0; i < quotes.size(); ++i)
        items_[i]->setQuote(quotes[i], i == 0);
    // Only an empty watchlist shows the label; another market without quotes leaves the strip
    // blank.
    empty_->setVisible(quotes.isEmpty() && state_->selectedMarket()() == BottomStatusBarState::watchlist);
}

void FullDesktopBottomStatusBar::toggleWindowMode()
{
    // The guards are passed as arguments and so live in the coroutine frame; captures would be
    // lost with the temporary lambda once it suspends.
    startDetached(
        [](QPointer<QWidget> self, AliveToken::Watch alive) -> QCoro::Task<void> {
            const bool toggled = co_await DesktopWindowController::toggleFullScreen();
            // A failed toggle is reported in the bar's window, but only if the bar outlived the
            // wait; self must not be touched before this check.
            if (!toggled && !alive.expired() && self)
                SnackBar::show(self->window(), fullDesktopText(QStringLiteral("请完全退出并重新启动应用后再试")));
        }(this, alive_.watch()),
        QStringLiteral("toggle full screen"));
}

// Takes all colours and text sizes afresh from the palette and the text scale. It styles the child
// widgets and not the bar itself, so the style changes it causes do not lead back here through
// changeEvent.
void FullDesktopBottomStatusBar::restyle()
{
    // The bar fills all of itself with the canvas colour: said to the paint
    // system, its rolling quotes do not repaint the window under it.
    setAttribute(Qt::WA_OpaquePaintEvent, FullDesktopPalette::canvas(this).alpha() == 255);
    const double scale = textScaleOf(this);
    const auto px = [scale](int size) { return qRound(size * scale); };
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const int itemHeight = QFontMetrics(selector_->font()).height() + 14;
    FullDesktopMenuStyle::apply(*menu_, itemHeight);
    // The selector paints and measures with its own font, so the size is set on the font and not
    // through a style sheet.
    QFont face = selector_->font();
    face.setPixelSize(px(12));
    selector_->setFont(face);
    selector_->updateGeometry();
    strip_->setStyleSheet(QStringLiteral("QScrollArea, QWidget#bottomBarStripContent { background: transparent; }"));
    strip_->viewport()->setAutoFillBackground(false);
    empty_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(sheetColour(muted)).arg(px(12)));
    brand_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;").arg(sheetColour(text)).arg(px(13)));
    divider_->setStyleSheet(QStringLiteral("background: %1;").arg(sheetColour(FullDesktopPalette::line(this))));
    const QColor signOut = percentColor(false, this);
    // The icon is a pixmap tinted in one colour for one pixel ratio, so it has to be made again
    // when the palette changes.
    signOut_->setIcon(QIcon(tintedIcon(homeIcon(Icon::signOut), QSize(16, 16), signOut, devicePixelRatioF())));
    signOut_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 4px 6px;"
                                           " font-size: %2px; font-weight: 600; }")
                                .arg(sheetColour(signOut))
                                .arg(px(12)));
    // Existing quote items are told directly to take up the new look.
    for (BottomBarQuoteItem *item : std::as_const(items_))
        item->restyle();
    update();
}

void FullDesktopBottomStatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        restyle();
    else if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void FullDesktopBottomStatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill has to cover the whole rectangle: with the opaque attribute set, Qt does not clear
    // the background first, and unpainted pixels would show leftovers.
    painter.fillRect(rect(), FullDesktopPalette::canvas(this));
    // Drawn over the fill, in the top pixel row that the layout's top margin of 1 keeps free of
    // children.
    painter.fillRect(QRect(0, 0, width(), 1), FullDesktopPalette::line(this));
}

} // namespace tavrin
