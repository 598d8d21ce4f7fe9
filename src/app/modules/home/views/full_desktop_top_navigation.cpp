#include "app/modules/home/views/full_desktop_top_navigation.h"

#include "app/modules/home/views/home_icons.h"
#include "app/modules/home/views/text_scale.h"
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

// The notifications switch: the bell in the muted colour, blue while the
// notifications are open, on a bordered box.
class NotificationsButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FullDesktopPalette::line(this), 1));
        painter.setBrush(isChecked() ? FullDesktopPalette::selected(this) : QColor(Qt::transparent));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        const QSize glyph(18, 18);
        const QColor color = isChecked() ? FullDesktopPalette::blue(this) : FullDesktopPalette::muted(this);
        painter.drawPixmap(QPoint((width() - glyph.width()) / 2, (height() - glyph.height()) / 2),
                           tintedIcon(homeIcon(HomeIconRole::notices), glyph, color, devicePixelRatioF()));
    }
};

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
    notifications_ = new NotificationsButton(this);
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
        // A dashboard's row keeps its own width, after the tabs.
        toolbarSlot_->addWidget(toolbar_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        toolbar_->show();
    }
}

void FullDesktopTopNavigation::restyle()
{
    const QColor text = FullDesktopPalette::text(this);
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor blue = FullDesktopPalette::blue(this);
    for (int i = 0; i < tabs_.size(); ++i) {
        const bool active = destinations_[i].id == activeId_;
        tabs_[i]->setChecked(active);
        tabs_[i]->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-radius: 0;"
                           " border-bottom: 2px solid %2; padding: 0 14px; min-height: 46px;"
                           " font-size: %3px; font-weight: %4; }"
                           " QPushButton:hover { color: %5; }")
                .arg(sheetColour(active ? text : muted), active ? sheetColour(blue) : QStringLiteral("transparent"))
                .arg(qRound(13 * textScaleOf(this)))
                .arg(active ? 700 : 500)
                .arg(sheetColour(text)));
    }
    notifications_->setChecked(notificationsOpen_);
    notifications_->update();
    update();
}

void FullDesktopTopNavigation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        restyle();
}

void FullDesktopTopNavigation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FullDesktopPalette::raised(this));
    painter.fillRect(QRect(0, height() - 1, width(), 1), FullDesktopPalette::line(this));
}

} // namespace tavrin
