/*
 * Builds one page that shows shared widgets side by side with demo data: order rows, title bars
 * and list placeholders, an open message menu and a half-collapsed page. Small builder functions
 * and demo classes each fill a card, and the function at the end places the cards in a
 * three-column grid. Widgets belong to their Qt parents, so the returned page owns the whole tree.
 * Two of the demos finish their set-up in a queued call after being shown, so the event loop has
 * to run before the picture is taken.
 */
#include "screenshots/rows_gallery.h"

#include "screenshots/gallery_parts.h"

#include "app/localization/key_translator.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/containers/draggable_home.h"
#include "app/widgets/containers/list_empty_widget.h"
#include "app/widgets/containers/title_bar_widget.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/lists/unordered_list_widget.h"
#include "app/widgets/order_item/order_item_container_widget.h"
#include "app/widgets/order_item/order_item_row_widget.h"
#include "app/widgets/popup/custom_popup_menu_wrap.h"
#include "app/widgets/popup/popup_menu_panel.h"
#include "app/utils/popup/popup_menu_controller.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Opaque ARGB values, handed to pair() as the optional value colour. An item without one passes
// nullopt and leaves the colour to the row widget.
constexpr QRgb kRise = 0xFF00B670;
constexpr QRgb kFall = 0xFFFF4D4F;

// A demo pair: a value from the server under a translated label.
OrderItem pair(const QString &value, const char *labelKey, std::optional<QRgb> valueColor = std::nullopt)
{
    // The label is a translation key held as plain Latin-1 text. The value is used as given, so a
    // value that is itself a word, such as the sell direction, has to go through keyText() at the
    // call.
    return {value, keyText(QString::fromLatin1(labelKey)), valueColor, {}};
}

QWidget *orderDetails(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    card->add(new OrderItemContainerWidget(pair(QStringLiteral("64,218.50"), "tradeOrder_price"),
                                           pair(QStringLiteral("0.250"), "tradeOrder_quantity")));
    card->add(new OrderItemContainerWidget(
        pair(keyText(QStringLiteral("tradeOrder_sell")), "tradeOrder_direction", kFall),
        pair(QStringLiteral("12.84 USDT"), "tradeOrder_openFee")));
    card->add(new OrderItemContainerWidget(pair(QStringLiteral("+1,024.36"), "tradeOrder_price", kRise)));
    card->add(new OrderItemRowWidget(pair(QStringLiteral("0.250"), "tradeOrder_quantity")));
    card->add(new OrderItemRowWidget(pair(QStringLiteral("--"), "tradeOrder_openFee")));
    OrderItem target = pair(QString(), "tradeOrder_copyTarget");
    // The row gets a function instead of a text value. It captures the card by pointer to read the
    // text style, so the card must still exist when the row calls it, and the label comes back
    // without a parent for the caller to adopt.
    target.valueView = [card] {
        // A pilot's name from the server, shown as it is.
        auto *pilot = galleryText(QStringLiteral("<b>Aurora</b> Quant · #1024"),
                                 TextSchemeExtension::labelMediumTextStyle(card), nullptr);
        pilot->setWordWrap(false);
        return pilot;
    };
    card->add(new OrderItemRowWidget(target));
    card->add(new UnorderedListWidget({keyText(QStringLiteral("noticeCenter_tpl_passwordChange_tip1")),
                                       keyText(QStringLiteral("noticeCenter_tpl_passwordChange_tip2"))}));
    return card;
}

QWidget *titles(QWidget *parent)
{
    auto *card = new GalleryCard(parent);
    card->add(new TitleBarWidget({keyText(QStringLiteral("resetPassword_title")),
                                  keyText(QStringLiteral("resetPassword_subtitle")), true, nullptr}));
    card->add(new TitleBarWidget({keyText(QStringLiteral("tradeOrder_copyTarget")), QString(), false, nullptr}));
    auto *lists = new QWidget(card);
    auto *row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    // The same widget in its two states, false for empty and true for loading. Equal fixed heights
    // keep the pair level in the row.
    auto *empty = new ListEmptyWidget(false, lists);
    empty->setFixedHeight(130);
    auto *loading = new ListEmptyWidget(true, lists);
    loading->setFixedHeight(130);
    row->addWidget(empty);
    row->addWidget(loading);
    card->add(lists);
    return card;
}

// A coloured header with the page's name.
class DemoHeader : public QWidget {
public:
    explicit DemoHeader(QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 60, 24, 30);
        // The stretch takes the spare height, which holds the name at the bottom of the header,
        // above the 30 px margin.
        column->addStretch(1);
        name_ = galleryText(QStringLiteral("Aurora Quant"), TextSchemeExtension::titleLargeTextStyle(this), this);
        column->addWidget(name_);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Gradient and colours are worked out at each paint, so the fill follows the header's
        // current size and colour scheme.
        QLinearGradient fill(rect().topLeft(), rect().bottomRight());
        fill.setColorAt(0, ColorSchemeExtension::primaryColor(this));
        fill.setColorAt(1, ColorSchemeExtension::tertiaryContainerColor(this));
        painter.fillRect(rect(), fill);
    }

private:
    QLabel *name_;
};

// The collapsing page, scrolled part of the way once it is laid out.
class PartlyCollapsedHome : public QWidget {
public:
    explicit PartlyCollapsedHome(QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *back = new QToolButton;
        back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
        back->setAutoRaise(true);
        auto *title = galleryText(keyText(QStringLiteral("tradeOrder_copyTarget")),
                                 TextSchemeExtension::titleSmallTextStyle(this), nullptr);
        title->setWordWrap(false);
        QList<QWidget *> body;
        // Six rows make the body long enough to scroll. The amounts rise by 35: i = 0 gives
        // "120.00 USDT" and i = 5 gives "295.00 USDT".
        for (int i = 0; i < 6; ++i)
            body << new OrderItemRowWidget(pair(QStringLiteral("%1.00 USDT").arg(120 + 35 * i), "tradeOrder_openFee"));
        home_ = new DraggableHome({back, title, 0.4, new DemoHeader, body}, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(home_);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // The scroll range is not settled while the show event is being handled, and a scroll bar
        // clamps its value to its range, so scrolling at once could leave the page at the top. The
        // queued call runs from the event loop, and Qt drops it if this widget is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Four fifths of the collapse offset leaves the header partly visible. The result
                // is cut to a whole pixel: an offset of 201 gives 160.8 and scrolls to 160.
                const double partWay = home_->collapse().collapseOffset() * 0.8;
                home_->scrollArea()->verticalScrollBar()->setValue(int(partWay));
            },
            Qt::QueuedConnection);
    }

private:
    DraggableHome *home_;
};

// A line icon of the menu's demo entries (the menu draws it white).
QIcon menuIcon(Icon icon)
{
    return singleScaleBoxIcon(icon, Qt::black, 40);
}

// A message bubble with its menu open above it, drawn in the page (a
// window of its own would not appear in the picture).
class OpenMenuDemo : public QWidget {
public:
    explicit OpenMenuDemo(QWidget *parent = nullptr) : QWidget(parent)
    {
        // The layout's 100 px top margin keeps room for the menu above the bubble, which leaves 70
        // px of this minimum for the bubble itself.
        setMinimumHeight(170);
        auto *bubble = galleryText(QStringLiteral("Closing half of the position at 64,300 <tp>"),
                                  TextSchemeExtension::bodyMediumTextStyle(this), nullptr);
        bubble->setContentsMargins(14, 10, 14, 10);
        bubble->setAutoFillBackground(true);
        QPalette fill = bubble->palette();
        fill.setColor(QPalette::Window, ColorSchemeExtension::onSurfaceContainerHigh(this));
        bubble->setPalette(fill);
        const QList<ItemModel> items{{keyText(QStringLiteral("chat_menuCopy")), menuIcon(Icon::menuCopy), {}},
                                     {keyText(QStringLiteral("chat_menuReplay")), menuIcon(Icon::menuReply), {}},
                                     {keyText(QStringLiteral("chat_menuDelete")), menuIcon(Icon::menuRemove), {}}};
        wrap_ = new CustomPopupMenuWrap(Qt::AlignLeft, items, bubble, this);
        menu_ = new PopupMenuPanel(items, controller_, font().family());
        // Giving the panel a parent with the plain widget flag makes it part of this page.
        // setParent() also hides it, hence the show() in the queued step.
        menu_->setParent(this, Qt::Widget);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 100, 0, 0);
        column->addWidget(wrap_);
        column->addStretch(1);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // Placed once the bubble has its place.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The menu is a child of this widget, so the bubble's rectangle is mapped into
                // this widget's coordinates before it is placed within rect().
                const QWidget *bubble = wrap_->child();
                menu_->place(QRect(bubble->mapTo(this, QPoint(0, 0)), bubble->size()), rect());
                menu_->show();
                menu_->raise();
            },
            Qt::QueuedConnection);
    }

public:
    // The panel was built with controller_, a member that is destroyed before QWidget's destructor
    // deletes the children. Deleting the panel here ends it while the controller still exists, and
    // also takes it off the child list, so it is not deleted twice.
    ~OpenMenuDemo() override { delete menu_; }

private:
    PopupMenuController controller_;
    CustomPopupMenuWrap *wrap_;
    PopupMenuPanel *menu_;
};

} // namespace

std::unique_ptr<QWidget> buildRowsGallery()
{
    // The keys' texts, as the terminal shows them.
    KeyTranslator::install();
    auto page = std::make_unique<GalleryPage>();
    auto *grid = new QGridLayout(page.get());
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(18);
    // The order card and the collapsing page span both rows, while the titles and the menu share
    // the middle column.
    grid->addWidget(orderDetails(page.get()), 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(titles(page.get()), 0, 1, Qt::AlignTop);
    auto *menuCard = new GalleryCard(page.get());
    menuCard->add(new OpenMenuDemo(menuCard));
    grid->addWidget(menuCard, 1, 1, Qt::AlignTop);
    auto *homeCard = new GalleryCard(page.get());
    auto *home = new PartlyCollapsedHome(homeCard);
    // A fixed height gives the scroll area a bounded view, so that its content can overflow and
    // scroll.
    home->setFixedHeight(560);
    homeCard->add(home);
    grid->addWidget(homeCard, 0, 2, 2, 1, Qt::AlignTop);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(1, 1);
    return page;
}

} // namespace tavrin
