#include "app/modules/home/views/full_desktop_top_navigation.h"

#include "app/modules/home/views/home_icons.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/tinted_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tavrin {

namespace {

QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

FullDesktopTopNavigation::FullDesktopTopNavigation(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fullDesktopTopNavigation"));
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 10, 1);
    row->setSpacing(12);
    tabRow_ = new QHBoxLayout;
    tabRow_->setSpacing(2);
    row->addLayout(tabRow_);
    toolbarSlot_ = new QHBoxLayout;
    toolbarSlot_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(toolbarSlot_, 1);
    notifications_ = new QToolButton(this);
    notifications_->setObjectName(QStringLiteral("topNavigationNotifications"));
    notifications_->setCheckable(true);
    notifications_->setFixedSize(32, 32);
    notifications_->setCursor(Qt::PointingHandCursor);
    connect(notifications_, &QToolButton::clicked, this, &FullDesktopTopNavigation::notificationsToggled);
    row->addWidget(notifications_);
    restyle();
}

void FullDesktopTopNavigation::setDestinations(const QList<FullDesktopDestination> &destinations,
                                               const QString &activeId, bool notificationsOpen)
{
    activeId_ = activeId;
    notificationsOpen_ = notificationsOpen;
    if (destinations != destinations_) {
        destinations_ = destinations;
        qDeleteAll(tabs_);
        tabs_.clear();
        for (const FullDesktopDestination &destination : destinations_) {
            auto *tab = new QPushButton(destination.label, this);
            tab->setObjectName(QStringLiteral("topNavigationTab_") + destination.id);
            tab->setCheckable(true);
            tab->setCursor(Qt::PointingHandCursor);
            connect(tab, &QPushButton::clicked, this, [this, id = destination.id] { emit destinationSelected(id); });
            tabRow_->addWidget(tab);
            tabs_ << tab;
        }
    }
    restyle();
}

void FullDesktopTopNavigation::setToolbar(QWidget *toolbar)
{
    if (toolbar_ == toolbar)
        return;
    delete toolbar_;
    toolbar_ = toolbar;
    if (toolbar_) {
        toolbar_->setParent(this);
        toolbarSlot_->addWidget(toolbar_);
        toolbar_->show();
    }
}

void FullDesktopTopNavigation::restyle()
{
    restyling_ = true;
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor blue = FullDesktopPalette::blue(this);
    const QColor selected = FullDesktopPalette::selected(this);
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool active = destinations_[i].id == activeId_;
        tabs_[i]->setChecked(active);
        tabs_[i]->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-bottom: 2px solid %3;"
                           " padding: 0 14px; min-height: 46px; font-size: 13px; font-weight: %4; }"
                           " QPushButton:hover { color: %5; }")
                .arg(sheetColour(active ? text : muted), active ? sheetColour(selected) : QStringLiteral("transparent"),
                     active ? sheetColour(blue) : QStringLiteral("transparent"),
                     active ? QStringLiteral("700") : QStringLiteral("500"), sheetColour(text)));
    }
    notifications_->setChecked(notificationsOpen_);
    notifications_->setIconSize(QSize(18, 18));
    notifications_->setIcon(QIcon(tintedIcon(homeIcon(HomeIconRole::notices), QSize(18, 18),
                                             notificationsOpen_ ? blue : muted, devicePixelRatioF())));
    notifications_->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 6px; background: %2; }")
                                      .arg(sheetColour(FullDesktopPalette::line(this)),
                                           notificationsOpen_ ? sheetColour(selected) : QStringLiteral("transparent")));
    update();
    restyling_ = false;
}

void FullDesktopTopNavigation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange && !restyling_)
        restyle();
}

void FullDesktopTopNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::raised(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), FullDesktopPalette::line(this));
}

} // namespace tavrin
