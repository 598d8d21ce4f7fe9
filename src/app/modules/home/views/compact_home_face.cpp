/*
 * Builds a stack of pages over a bottom bar and keeps both in step with the controller's page
 * index. A click on an item does not switch the stack itself: it asks the controller to change the
 * page, and showPage() runs when the controller calls the attached jump or its page index
 * notifies. Counter changes arrive through refreshCounts(), style changes through restyle().
 */
#include "app/modules/home/views/compact_home_face.h"

#include "app/modules/home/controllers/desktop_destination.h"
#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/controllers/standard_shell_layout.h"
#include "app/modules/home/views/compact_nav_item.h"
#include "app/modules/home/views/face_settings_shortcut.h"
#include "app/modules/home/views/home_page_slots.h"
#include "app/modules/home/views/home_services.h"
#include "app/widgets/containers/keep_alive_wrapper.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <limits>

namespace tavrin {

CompactHomeFace::CompactHomeFace(HomeController &controller, HomeServices &services, const HomePageSlots &pageSlots,
                                 QWidget *parent)
    : QWidget(parent), controller_(controller), services_(services)
{
    setObjectName(QStringLiteral("compactHomeFace"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pages_ = new QStackedWidget(this);
    // The order of this list gives each page its index: market is 0, trade is 2. Item i of the bar
    // asks the controller for page i, so this list and compactDestinations() must keep the same
    // order.
    for (const HomePageFactory *factory : {&pageSlots.marketPage, &pageSlots.legacyCommunityPage, &pageSlots.tradePage, &pageSlots.infoPage})
        pages_->addWidget(new KeepAliveWrapper(buildHomePage(*factory, nullptr)));
    column->addWidget(pages_, 1);

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("compactBottomBar"));
    bar_->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar_);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    const QList<DesktopDestination> destinations = compactDestinations();
    for (int i = 0; i < destinations.size(); ++i) {
        auto *item = new CompactNavItem(destinations[i], bar_);
        connect(item, &CompactNavItem::clicked, this, [this, i] { controller_.changePage(i); });
        row->addWidget(item, 1);
        items_ << item;
    }
    auto *barRow = new QHBoxLayout;
    barRow->setContentsMargins(12, 0, 12, 10);
    barRow->addWidget(bar_);
    column->addLayout(barRow);

    // The jump carries a token that lives exactly as long as the controller
    // holds it, so that the face can tell on its way out whether there is
    // still a live controller with its jump to detach: the page that owns
    // the controller may have released it before deleting its faces.
    auto attachment = std::make_shared<int>(0);
    // The member holds the token weakly. Once the constructor returns, only the copies captured by
    // the jump keep it alive, so dropping the jump expires it.
    pageViewAttachment_ = attachment;
    controller_.attachPageView([this, attachment](int index) { showPage(index); });
    pageWatch_ = controller_.pageIndex().subscribe([this](int index) { showPage(index); });
    counterWatches_ = services_.watchCounters([this] { refreshCounts(); });
    // Page and counts are set once by hand, so the first display does not depend on a subscription
    // reporting its current value.
    showPage(controller_.pageIndex()());
    refreshCounts();
    restyle();
    shortcuts_ = bindFaceSettingsShortcut(this, pageSlots);
}

CompactHomeFace::~CompactHomeFace()
{
    // With the token expired, the controller may be destroyed or may hold another view's jump, so
    // it must not be touched.
    if (!pageViewAttachment_.expired())
        controller_.detachPageView();
}

int CompactHomeFace::currentPage() const { return pages_->currentIndex(); }

QWidget *CompactHomeFace::page(int index) const { return pages_->widget(index); }

void CompactHomeFace::showPage(int index)
{
    const int shown = clampedPageIndex(index, pages_->count());
    pages_->setCurrentIndex(shown);
    // Every item is told its state, so the same pass clears the earlier selection: for index 2,
    // item 2 gets true and the others false.
    for (int i = 0; i < items_.size(); ++i)
        items_[i]->setSelected(i == index);
}

void CompactHomeFace::refreshCounts()
{
    const qint64 notices = services_.noticeCount();
    // The 64-bit count is capped before it is narrowed: 3000000000 becomes 2147483647 instead of
    // turning negative. The notice badge belongs to the last item, so that destination must stay
    // at the end.
    items_.last()->setBadgeCount(int(std::min<qint64>(notices, std::numeric_limits<int>::max())));
}

void CompactHomeFace::restyle()
{
    const QColor surface = ColorSchemeExtension::surfaceColor(this);
    const QColor outline = ColorSchemeExtension::outlineVariantColor(this);
    // The id selector confines border and radius to the bar, so its child widgets do not take them
    // on. HexArgb keeps the colours' alpha.
    bar_->setStyleSheet(QStringLiteral("#compactBottomBar { background: %1; border: 1px solid %2; border-radius: 22px; }")
                            .arg(surface.name(QColor::HexArgb), outline.name(QColor::HexArgb)));
}

void CompactHomeFace::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // restyle() sets a sheet on the bar, a child, so the style change it causes does not come back
    // to this handler.
    if (event->type() == QEvent::StyleChange)
        restyle();
}

} // namespace tavrin
