#include "app/modules/home/views/full_desktop_oms_dashboard/watchlist/quote_row_menu.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace tavrin {

namespace {

constexpr int kIconSide = 16;

// The sign drawn sharp for the row's screen. The same picture serves the
// disabled state, so a muted sign stays in its own colour.
QIcon iconOf(const QWidget *row, Icon icon, const QColor &color)
{
    const qreal ratio = row ? row->devicePixelRatioF() : 1.0;
    QPixmap pixmap(QSize(kIconSide, kIconSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paintBoxIcon(painter, QRectF(0, 0, kIconSide, kIconSide), icon, color);
    }
    QIcon shown;
    shown.addPixmap(pixmap, QIcon::Normal);
    shown.addPixmap(pixmap, QIcon::Disabled);
    return shown;
}

} // namespace

QMenu *buildRowMenu(QWidget *row, const QList<QuoteRowMenuEntry> &entries,
                    std::function<void(const QString &value)> choose, int itemHeight)
{
    auto *menu = new QMenu(row);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    FullDesktopMenuStyle::apply(*menu, itemHeight);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QuoteRowMenuEntry &entry = entries.at(i);
        if (i > 0)
            menu->addSeparator();
        QAction *action = menu->addAction(iconOf(row, entry.icon, entry.iconColor), fullDesktopText(entry.text));
        action->setData(entry.value);
        action->setEnabled(entry.enabled);
    }
    // The choice runs once the menu has closed, and only while the row is
    // still there: what it does may replace the row and its menu with it.
    QObject::connect(menu, &QMenu::triggered, row, [row, choose = std::move(choose)](QAction *chosen) {
        QMetaObject::invokeMethod(
            row, [choose, value = chosen->data().toString()] { choose(value); }, Qt::QueuedConnection);
    });
    return menu;
}

} // namespace tavrin
