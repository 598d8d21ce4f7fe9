/*
 * Builds a row of three buttons that turns clicks into calls on the candle controller and redraws
 * itself from the drawing controller's state. The buttons never set their own state: a change in
 * the drawing controller calls refresh(), which reads the tool and the undo and clear flags again.
 * openMenu() builds a new menu at each opening, so its marked entry reflects the tool active at
 * that moment.
 */
#include "app/modules/market/widgets/kline/kline_drawing_tools.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_view_support.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace tavrin {

namespace {

constexpr int menuOffset = 3;
constexpr int menuPadding = 4;
constexpr int entryPadding = 12;
constexpr int entryIcon = 15;
constexpr int entryGap = 8;


// The menu entry and its action both carry this name. For none it yields the pen button's own
// name.
QString toolObjectName(ChartDrawTool tool)
{
    switch (tool) {
    case ChartDrawTool::trendLine:
        return QStringLiteral("kline-draw-tool-trendLine");
    case ChartDrawTool::horizontalLine:
        return QStringLiteral("kline-draw-tool-horizontalLine");
    case ChartDrawTool::verticalLine:
        return QStringLiteral("kline-draw-tool-verticalLine");
    case ChartDrawTool::none:
        break;
    }
    return QStringLiteral("kline-draw-tools");
}

Icon toolGlyph(ChartDrawTool tool)
{
    // There is no default label, so a compiler can warn when a new tool is not handled. Trend line
    // and none share the glyph returned at the end.
    switch (tool) {
    case ChartDrawTool::horizontalLine:
        return Icon::klineHorizontalRule;
    case ChartDrawTool::verticalLine:
        return Icon::klineVerticalSwap;
    case ChartDrawTool::trendLine:
    case ChartDrawTool::none:
        break;
    }
    return Icon::klineLineChart;
}

// One entry of the tools menu: the tool's icon (a check circle while it is
// active) and its label.
class DrawToolEntry : public QAbstractButton {
public:
    DrawToolEntry(ChartDrawTool tool, bool active, QWidget *parent) : QAbstractButton(parent), tool_(tool), active_(active)
    {
        setText(keyText(klineDrawToolLabelKey(tool)));
        setObjectName(toolObjectName(tool));
        // Callers and tests read which entry is marked.
        setProperty("current", active);
        setCursor(Qt::PointingHandCursor);
        // Hover tracking makes Qt repaint the entry as the pointer enters and leaves; paintEvent()
        // relies on that, since it asks underMouse() only while painting.
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override { return {KlineDrawingTools::menuMinimumWidth, KlineDrawingTools::menuEntryHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = FullDesktopPalette::text(this);
        if (underMouse())
            painter.fillRect(rect(), FullDesktopPalette::selected(this));
        // Centred vertically: an entry 34 high puts the 15 px icon at 9.5.
        const QRectF icon(entryPadding, (height() - entryIcon) / 2.0, entryIcon, entryIcon);
        paintBoxIcon(painter, icon, active_ ? Icon::klineCheckCircle : toolGlyph(tool_),
                     active_ ? ColorSchemeExtension::primaryColor(this) : ink);
        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.setPen(ink);
        // The label starts at 12 + 15 + 8 = 35 and keeps 12 free on the right, which leaves it 129
        // px in an entry of the minimum width of 176.
        const int left = entryPadding + entryIcon + entryGap;
        painter.drawText(QRect(left, 0, width() - left - entryPadding, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }

private:
    ChartDrawTool tool_;
    bool active_;
};

} // namespace

KlineDrawingTools::KlineDrawingTools(std::shared_ptr<KLineLogic> logic, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 0, 0);
    row->setSpacing(2);
    pen_ = new KlineControlButton(Icon::klinePen, this);
    pen_->setObjectName(QStringLiteral("kline-draw-tools"));
    undo_ = new KlineControlButton(Icon::klineUndo, this);
    undo_->setObjectName(QStringLiteral("kline-undo-drawing"));
    clear_ = new KlineControlButton(Icon::klineClear, this);
    clear_->setObjectName(QStringLiteral("kline-clear-drawing"));
    row->addWidget(pen_);
    row->addWidget(undo_);
    row->addWidget(clear_);
    connect(pen_, &QAbstractButton::clicked, this, &KlineDrawingTools::openMenu);
    connect(undo_, &QAbstractButton::clicked, this, [this] { logic_->undoDrawing(); });
    connect(clear_, &QAbstractButton::clicked, this, [this] { logic_->clearDrawings(); });
    // Subscribed only after the three buttons exist, because refresh() uses them all. The callback
    // holds this, so the subscription is kept as a member, and as the last one it is destroyed
    // before the controller pointer.
    listening_ = logic_->drawController->changed().subscribe([this] { refresh(); });
    // Gives the buttons their first look, tool tips and enabled state without waiting for a
    // change.
    refresh();
}

KlineDrawingTools::~KlineDrawingTools() = default;

// Sets everything from scratch on each call, so it can run at any time and in any order with the
// events that trigger it.
void KlineDrawingTools::refresh()
{
    const ChartDrawController &draw = *logic_->drawController;
    const bool active = draw.tool() != ChartDrawTool::none;
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    KlineControlButton::Look face;
    face.glyphSize = 16;
    // The size is the same with and without an active tool, so switching tools does not shift the
    // row. Only the colours differ, and the border stays transparent while no tool is active.
    face.size = {34, 34};
    if (active) {
        face.glyph = primary;
        face.background = klineWithAlpha(primary, 0.12);
        face.border = klineWithAlpha(primary, 0.24);
    } else {
        face.glyph = onSurface;
        face.background = klineWithAlpha(ColorSchemeExtension::surfaceVariantColor(this), 0.4);
    }
    pen_->setLook(face);
    pen_->setToolTip(keyText(QStringLiteral("marketPage_drawTool")));
    pen_->setProperty("active", active);

    // followsScheme stays off in these looks: changeEvent() runs refresh() on a style change,
    // which supplies the new colours.
    KlineControlButton::Look icon;
    icon.glyphSize = 17;
    icon.glyph = onSurface;
    undo_->setLook(icon);
    clear_->setLook(icon);
    undo_->setToolTip(keyText(QStringLiteral("marketPage_undoDrawing")));
    clear_->setToolTip(keyText(QStringLiteral("marketPage_clearDrawing")));
    undo_->setEnabled(draw.canUndo());
    clear_->setEnabled(draw.canClear());
}

void KlineDrawingTools::openMenu()
{
    // The pointer turns null once a closed menu has been deleted, so this closes only a menu that
    // still exists.
    if (menu_)
        menu_->close();
    auto *menu = new QMenu(this);
    // Each opening creates a menu, so a closed one must delete itself or they would pile up as
    // children of this widget until it goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("kline-draw-tools-menu"));
    FullDesktopMenuStyle::apply(*menu);
    menu->setMinimumWidth(menuMinimumWidth);
    menu->setMaximumWidth(menuMaximumWidth);
    menu->setContentsMargins(0, menuPadding, 0, menuPadding);
    const ChartDrawTool current = logic_->drawController->tool();
    for (const ChartDrawTool tool : klineDrawMenuTools) {
        auto *action = new QWidgetAction(menu);
        auto *entry = new DrawToolEntry(tool, tool == current, menu);
        // The action takes ownership of the entry and belongs to the menu itself, so both go with
        // the menu.
        action->setDefaultWidget(entry);
        action->setObjectName(entry->objectName());
        // A click on an embedded button does not close the menu by itself, hence the explicit
        // close(). Deletion on close is deferred to the event loop, so the entry and this handler
        // outlive the call and the tool can still be passed on.
        connect(entry, &QAbstractButton::clicked, menu, [this, menu, tool] {
            menu->close();
            logic_->toggleDrawTool(tool);
        });
        menu->addAction(action);
    }
    menu_ = menu;
    // popup() returns at once instead of waiting for a choice; the choice arrives through the
    // entries' clicks. With the pen button 34 high, the menu is asked to open 37 px below the
    // button's top, aligned with its left edge.
    menu->popup(pen_->mapToGlobal(QPoint(0, pen_->height() + menuOffset)));
}

void KlineDrawingTools::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours depend on the style and tool tips on the language, and refresh() renews both.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        refresh();
}

} // namespace tavrin
