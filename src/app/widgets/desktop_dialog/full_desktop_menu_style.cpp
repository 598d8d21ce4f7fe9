/*
 * Builds the style sheet of a pop-up menu from palette colours and fixed measures, then keeps it
 * current. Applying it records the item height as a property of the menu, sets the window flags
 * and the sheet, and attaches one event filter. On a later style change the filter reads that
 * property and builds the sheet again.
 */
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QObject>
#include <QVariant>

namespace tavrin {

namespace {

const char *const itemHeightProperty = "fullDesktopMenuItemHeight";

// Restyles its menu whenever the theme in effect for it changes.
class MenuRestyler final : public QObject {
public:
    // The menu is the parent, so it deletes the filter along with itself.
    explicit MenuRestyler(QMenu &menu) : QObject(&menu), menu_(menu) { menu.installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Setting a style sheet sends StyleChange to the menu again; without the flag the filter
        // would keep calling itself.
        if (watched == &menu_ && event->type() == QEvent::StyleChange && !restyling_) {
            restyling_ = true;
            menu_.setStyleSheet(FullDesktopMenuStyle::shape(&menu_, menu_.property(itemHeightProperty).toInt()));
            restyling_ = false;
        }
        return false;
    }

private:
    QMenu &menu_;
    bool restyling_ = false;
};

// HexArgb writes the alpha as well, which the default name format drops.
QString colour(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

QString FullDesktopMenuStyle::fontFamily() { return QStringLiteral("Inter"); }

QString FullDesktopMenuStyle::shape(const QWidget *context, int itemHeight)
{
    int itemPadding = 6;
    if (itemHeight > 0) {
        QFont font = context ? context->font() : QFont();
        font.setFamily(fontFamily());
        // Height 32 with a font 18 high gives 7 above and below; a font taller than the item gives
        // 0.
        itemPadding = std::max(0, (itemHeight - QFontMetrics(font).height()) / 2);
    }
    // Each arg call fills the lowest place numbers still open, so the calls must follow the
    // numbering: the item padding is %9 and comes last, though it appears early in the text.
    return QStringLiteral("QMenu { background-color: %1; color: %2; border: %3px solid %4; border-radius: %5px;"
                          " padding: 4px; font-family: \"%6\"; }"
                          " QMenu::item { padding: %9px 18px; border-radius: 4px; }"
                          // A checked item keeps the selected background, the pointer on it or not.
                          " QMenu::item:selected, QMenu::item:checked { background-color: %7; }"
                          " QMenu::item:disabled { color: %8; }"
                          " QMenu::separator { height: 1px; background: %4; margin: 4px 6px; }")
        .arg(colour(FullDesktopPalette::raised(context)), colour(FullDesktopPalette::text(context)))
        .arg(borderWidth)
        .arg(colour(FullDesktopPalette::line(context)))
        .arg(radius)
        .arg(fontFamily(), colour(FullDesktopPalette::selected(context)), colour(FullDesktopPalette::muted(context)))
        .arg(itemPadding);
}

TextStyle FullDesktopMenuStyle::withFont(TextStyle style)
{
    style.fontFamily = fontFamily();
    return style;
}

void FullDesktopMenuStyle::apply(QMenu &menu, int itemHeight)
{
    // Stored before the sheet is set, since a filter from an earlier call reacts to the new sheet
    // and reads this height.
    menu.setProperty(itemHeightProperty, itemHeight);
    // Rounded corners need a see-through window behind the box.
    menu.setWindowFlag(Qt::FramelessWindowHint);
    menu.setWindowFlag(Qt::NoDropShadowWindowHint);
    menu.setAttribute(Qt::WA_TranslucentBackground);
    menu.setStyleSheet(shape(&menu, itemHeight));
    static const char *const restyled = "fullDesktopMenuRestyled";
    // A repeated call renews the height and the sheet but adds no second filter.
    if (!menu.property(restyled).toBool()) {
        menu.setProperty(restyled, true);
        new MenuRestyler(menu);
    }
}

} // namespace tavrin
