/*
 * Builds the frame around a workspace panel and places its parts by hand. The spec fixes at
 * construction which parts exist: a floating frame has a title bar and a shadow, a docked one has
 * buttons over its content and perhaps a header row, a drag handle or a compact bar. relayout then
 * sets geometry, visibility and stacking on each resize and show, and switches a compactable
 * docked frame by its width. Drags, menus and clicks go out through actions_, while a Border child
 * draws the outline above the content.
 */
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/workspace/dock_drag_strip.h"
#include "app/modules/home/widgets/workspace/dock_icon_button.h"
#include "app/modules/home/widgets/workspace/dock_resize_grip.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

constexpr int kRadius = 6;
constexpr int kReserved = FullDesktopPanelTitleBarScope::reservedTrailingWidth;
constexpr int kButtonsHeight = 28;
constexpr int kButtonSide = 25;
constexpr int kGripWidth = 32;
constexpr int kGripHeight = 30;
// Both distances count from the frame's right edge: at a width of 400 the small drag handle covers
// x = 248 to 280 and the menu opens at x = 310.
constexpr int kGripFromRight = 120;
constexpr int kMenuFromRight = 90;

const QString kMenuText = QStringLiteral("窗口菜单");

} // namespace

// The 1 px outline drawn over the content, ignoring the pointer.
class DockPanelFrame::Border : public QWidget {
public:
    explicit Border(DockPanelFrame *frame) : QWidget(frame), frame_(frame)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The outline lies over the whole content but covers only its edges
    // and corners: its shape says so, so a view of the content that
    // repaints (a flashing row, a rolling number) neither paints the
    // outline again nor counts as covered by it.
    void resizeEvent(QResizeEvent *event) override
    {
        reshape();
        QWidget::resizeEvent(event);
    }

    void showEvent(QShowEvent *event) override
    {
        // The mask depends on the device pixel ratio and the outline's colour as well as the size,
        // so it is worked out again on show and on a style change.
        reshape();
        QWidget::showEvent(event);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            reshape();
        QWidget::changeEvent(event);
    }

    // Builds the mask as a ring as thick as the straight edges, plus a square at each corner where
    // the curve reaches further in.
    void reshape()
    {
        const QRect whole = rect();
        const int edge = frame_->straightEdge();
        QRegion shape = QRegion(whole).subtracted(whole.adjusted(edge, edge, -edge, -edge));
        const QSize corner(outlineCorner, outlineCorner);
        // QRect::right() is left + width - 1, hence the + 1: at a width of 200 the right squares
        // start at 200 minus the corner's side.
        for (const QPoint &at : {whole.topLeft(), QPoint(whole.right() + 1 - corner.width(), whole.top()),
                                 QPoint(whole.left(), whole.bottom() + 1 - corner.height()),
                                 QPoint(whole.right() + 1 - corner.width(), whole.bottom() + 1 - corner.height())})
            shape += QRect(at, corner);
        if (shape != mask())
            setMask(shape);
    }

    // Content that reaches under the edges (a watchlist row's flash) has
    // the outline painted again on each of its frames: it is drawn once
    // into a picture, and each paint copies the picture's parts it covers.
    void paintEvent(QPaintEvent *event) override
    {
        const QColor color = frame_->outlineColor();
        const qreal ratio = devicePixelRatioF();
        // The picture is redrawn when the ratio, size or colour differs. Sizes are compared after
        // rounding, since device pixels are whole: a width of 201 at ratio 1.5 makes 302 pixels,
        // which reads back as 201.33 and rounds to 201.
        if (outline_.isNull() || outline_.devicePixelRatio() != ratio ||
            outline_.deviceIndependentSize().toSize() != size() || outlineColor_ != color.rgba()) {
            outline_ = QPixmap((QSizeF(size()) * ratio).toSize());
            outline_.setDevicePixelRatio(ratio);
            outline_.fill(Qt::transparent);
            outlineColor_ = color.rgba();
            QPainter onPicture(&outline_);
            onPicture.setRenderHint(QPainter::Antialiasing);
            onPicture.setPen(QPen(color, 1));
            onPicture.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        }
        QPainter painter(this);
        for (const QRect &part : event->region()) {
            // Under a clip of one rectangle Qt copies the picture row by
            // row; under the region's clip it blends each row's span on its
            // own and hands tall edges (hundreds of spans) to its thread
            // pool, waiting for every part.
            painter.setClipRect(part);
            // The target is in logical and the source in device pixels: at ratio 2 a part at (10,
            // 0) of 20 x 1 is read from (20, 0) with 40 x 2.
            painter.drawPixmap(QRectF(part), outline_,
                               QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
        }
    }

private:
    QPixmap outline_;
    QRgb outlineColor_ = 0;
    // How far the antialiased 1 px outline reaches in from an edge.
    static constexpr int kEdge = outlineEdge;
    // Ties the corner squares of the mask to the drawn radius, so that a change of one alone
    // doesn't compile.
    static_assert(outlineCorner == kRadius + kEdge);
    DockPanelFrame *frame_;
};

// Creates the parts that the spec calls for and leaves their placing to relayout. Members for
// parts that aren't created have to be tested before use, as relayout and applyStyle do.
DockPanelFrame::DockPanelFrame(DockFrameSpec spec, DockFrameActions actions, QWidget *parent)
    : QWidget(parent), spec_(std::move(spec)), actions_(std::move(actions))
{
    setAttribute(Qt::WA_StyledBackground, false);
    scope_.wrapDragRegion = [this](QWidget *region) { return wrapDragRegion(region); };
    if (spec_.content) {
        spec_.content->setParent(this);
        // Shown only when the move left it hidden: showing a content that
        // would show with the frame anyway lays it out now, at a size it
        // never keeps, before the frame is placed.
        if (spec_.content->isHidden())
            spec_.content->show();
    }
    if (spec_.floating) {
        titleBar_ = new QWidget(this);
        auto *row = new QHBoxLayout(titleBar_);
        row->setContentsMargins(10, 0, 2, 0);
        row->setSpacing(4);
        if (spec_.header) {
            row->addWidget(spec_.header, 1);
        } else {
            titleLabel_ = new ElidedTextLabel(1, titleBar_);
            titleLabel_->setText(spec_.title);
            row->addWidget(titleLabel_, 1, Qt::AlignVCenter);
        }
        // The gesture is a child of the title bar and is deleted with it, so no pointer to it is
        // kept.
        new DockGesture(titleBar_, actions_.title);
        buildButtons();
        row->addWidget(buttons_, 0, Qt::AlignVCenter);
        if (actions_.onResize)
            grip_ = new DockResizeGrip(actions_.onResize, this);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 6);
        shadow->setColor(FullDesktopPalette::role(&DesktopRoleColors::dockPanelShadow, this));
        setGraphicsEffect(shadow);
    } else {
        // relayout goes compact under the same two conditions, compactable and not floating, and
        // so can use the bar and its menu button without a test.
        if (spec_.compactable) {
            compactBar_ = new QWidget(this);
            compactBar_->setCursor(Qt::SizeAllCursor);
            new DockGesture(compactBar_, actions_.title);
            compactMenu_ = new DockIconButton(Icon::dockMore, &FullDesktopPalette::muted, QString(), compactBar_);
            connect(compactMenu_, &QAbstractButton::clicked, this, [this] { showMenuAt(QPoint(0, 32)); });
        }
        if (spec_.header) {
            headerRow_ = new QWidget(this);
            spec_.header->setParent(headerRow_);
            // With the other actions left empty, a press on the header row itself can open the
            // menu but never starts a drag of the panel.
            DockGestureActions menuOnly;
            menuOnly.onShowMenu = actions_.title.onShowMenu;
            new DockGesture(headerRow_, menuOnly);
        } else if (!(spec_.hasTitleBar && spec_.embeddedTitleBars)) {
            // With an embedded title bar, the content gets its drag region through titleBarScope
            // and wrapDragRegion instead, so no handle is laid over it.
            handle_ = new DockDragStrip(actions_.title, this);
        }
        buildButtons();
    }
    border_ = new Border(this);
    applyStyle();
}

// Needs titleBar_ to exist when floating. There the title bar's layout places the buttons; in a
// docked frame they are a direct child that relayout moves.
void DockPanelFrame::buildButtons()
{
    buttons_ = new QWidget(spec_.floating ? titleBar_ : this);
    auto *row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Both forms call onToggleFloating; dockable only picks the icon, colour and tooltip.
    floatButton_ = spec_.dockable
                       ? new DockIconButton(Icon::pinFilled, &FullDesktopPalette::blue,
                                            QStringLiteral("停靠窗口"), buttons_)
                       : new DockIconButton(Icon::pin, &FullDesktopPalette::muted, QStringLiteral("浮动窗口"), buttons_);
    menuButton_ = new DockIconButton(Icon::dockMore, &FullDesktopPalette::muted, kMenuText, buttons_);
    closeButton_ = new DockIconButton(Icon::dockClose, &FullDesktopPalette::muted, QStringLiteral("关闭窗口"), buttons_);
    for (DockIconButton *button : {floatButton_, menuButton_, closeButton_})
        row->addWidget(button);
    buttons_->setFixedSize(3 * kButtonSide, kButtonsHeight);
    connect(floatButton_, &QAbstractButton::clicked, this, [this] {
        if (actions_.onToggleFloating)
            actions_.onToggleFloating();
    });
    connect(menuButton_, &QAbstractButton::clicked, this,
            [this] { showMenuAt(QPoint(width() - kMenuFromRight, 32)); });
    connect(closeButton_, &QAbstractButton::clicked, this, [this] {
        if (actions_.onClose)
            actions_.onClose();
    });
}

void DockPanelFrame::showMenuAt(const QPoint &local)
{
    if (actions_.title.onShowMenu)
        actions_.title.onShowMenu(mapToGlobal(local));
}

// Makes a widget inside the content drag the panel. The returned gesture is a child of the region,
// and deleting it also removes its event filter.
QObject *DockPanelFrame::wrapDragRegion(QWidget *region)
{
    region->setCursor(Qt::SizeAllCursor);
    DockGestureActions actions = actions_.title;
    // A plain click on the region reports nothing, though the gesture still takes its press and
    // release.
    actions.onTap = nullptr;
    return new DockGesture(region, std::move(actions));
}

QWidget *DockPanelFrame::outline() const { return border_; }

// The answer changes with compact_, which is why relayout notifies the content when that flips.
const FullDesktopPanelTitleBarScope *DockPanelFrame::titleBarScope() const
{
    const bool offers = !spec_.floating && !spec_.header && !compact_ && spec_.hasTitleBar && spec_.embeddedTitleBars;
    return offers ? &scope_ : nullptr;
}

// Tells how much of the right end of a widget's top row the docked buttons cover: 75 + 2 = 77 px
// when they are shown. The nearest enclosing frame decides; a floating or compact one, or none at
// all, gives 0.
int DockPanelFrame::coveredTrailingWidth(const QWidget *context)
{
    for (const QWidget *widget = context ? context->parentWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (const auto *frame = qobject_cast<const DockPanelFrame *>(widget)) {
            const bool over = !frame->spec_.floating && !frame->compact_ && !frame->buttons_->isHidden();
            // Where relayout puts them: 2 px in from the right edge.
            return over ? frame->buttons_->width() + 2 : 0;
        }
    }
    return 0;
}

QColor DockPanelFrame::outlineColor() const
{
    return spec_.floating ? FullDesktopPalette::blue(this) : FullDesktopPalette::line(this);
}

int DockPanelFrame::straightEdge() const
{
    // The 1 px pen lies half a pixel in: at a whole device pixel ratio it
    // covers the edge's device pixels wholly and the next ones not at all.
    const qreal ratio = devicePixelRatioF();
    const bool whole = qFuzzyCompare(ratio, std::round(ratio));
    // An opaque outline gives 1 at ratio 1 or 2; at ratio 1.25, or with a translucent colour, the
    // wider outlineEdge is used.
    return whole && outlineColor().alpha() == 255 ? 1 : outlineEdge;
}

// Returns, in the widget's own coordinates, the pixels that the nearest frame's outline covers
// completely. The rounded corners are left out, as antialiased pixels there are covered only in
// part.
QRegion DockPanelFrame::outlineCover(const QWidget *widget)
{
    for (const QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        const auto *frame = qobject_cast<const DockPanelFrame *>(up);
        if (!frame)
            continue;
        // A floating frame is drawn through its shadow's effect, whole.
        if (frame->spec_.floating || frame->straightEdge() != 1)
            return {};
        // The straight edges between the rounded corners.
        const QRect whole = frame->rect();
        const int along = outlineCorner;
        QRegion ink;
        ink += QRect(whole.left(), along, 1, whole.height() - 2 * along);
        ink += QRect(whole.right(), along, 1, whole.height() - 2 * along);
        ink += QRect(along, whole.top(), whole.width() - 2 * along, 1);
        ink += QRect(along, whole.bottom(), whole.width() - 2 * along, 1);
        // For a widget at (0, 30) in a frame 100 px high, the bottom line at y = 99 becomes y =
        // 69; what lies outside the widget is cut off.
        return ink.translated(-widget->mapTo(frame, QPoint(0, 0))) & widget->rect();
    }
    return {};
}

// Safe to repeat, since it derives everything from the current size and the spec. Later steps rely
// on the stacking order: content first, then handle and buttons raised, and the outline last.
void DockPanelFrame::relayout()
{
    const int w = width();
    const int h = height();
    // The width must be strictly below compactBelow, and a floating frame is never compact.
    const bool compact = spec_.compactable && !spec_.floating && w < compactBelow;
    const bool changed = compact != compact_;
    compact_ = compact;
    // A retired frame waiting for deletion may still be laid out: it must not
    // move a content that a newer frame shows.
    QWidget *content = spec_.content && spec_.content->parentWidget() == this ? spec_.content.data() : nullptr;
    if (spec_.floating) {
        titleBar_->setGeometry(0, 0, w, floatingTitleHeight);
        if (content)
            content->setGeometry(0, floatingTitleHeight, w, std::max(0, h - floatingTitleHeight));
        if (grip_) {
            grip_->move(w - 1 - DockResizeGrip::side, h - 1 - DockResizeGrip::side);
            grip_->raise();
        }
    } else if (compact_) {
        compactBar_->setGeometry(0, 0, w, dockedTitleHeight);
        compactMenu_->move(4, (dockedTitleHeight - kButtonSide) / 2);
        if (content)
            content->setGeometry(0, dockedTitleHeight, w, std::max(0, h - dockedTitleHeight));
    } else {
        // Without a header row top stays 0, so the content fills the frame and the handle and
        // buttons lie over its upper edge.
        int top = 0;
        if (headerRow_ && spec_.header) {
            headerRow_->setGeometry(0, 0, w, dockedTitleHeight);
            spec_.header->setGeometry(0, 0, std::max(0, w - kReserved), dockedTitleHeight);
            top = dockedTitleHeight;
        }
        if (content)
            content->setGeometry(0, top, w, std::max(0, h - top));
        if (handle_) {
            // With embedded title bars the handle spans the top up to the reserved width;
            // otherwise it is a 32 x 30 grip left of the buttons.
            if (spec_.embeddedTitleBars)
                handle_->setGeometry(0, 0, std::max(0, w - kReserved), dockedTitleHeight);
            else
                handle_->setGeometry(w - kGripFromRight - kGripWidth, 0, kGripWidth, kGripHeight);
            handle_->raise();
        }
        // coveredTrailingWidth counts on this 2 px inset: at a width of 400 the buttons start at x
        // = 323.
        buttons_->move(w - 2 - buttons_->width(), 1);
        buttons_->raise();
    }
    if (compactBar_)
        compactBar_->setVisible(compact_);
    // A floating frame's buttons live in its title bar and stay as they are.
    if (!spec_.floating) {
        buttons_->setVisible(!compact_);
        if (handle_)
            handle_->setVisible(!compact_);
    }
    border_->setGeometry(rect());
    border_->raise();
    // Sent after the layout is done, so a listener that asks titleBarScope gets the answer for the
    // new mode.
    if (changed && content)
        FullDesktopPanelTitleBarScope::notifyChanged(content);
}

void DockPanelFrame::applyStyle()
{
    const QString dragTip = fullDesktopText(QStringLiteral("拖动以停靠、合并标签或浮动：") + spec_.title);
    if (handle_)
        handle_->setToolTip(dragTip);
    if (compactMenu_)
        compactMenu_->setToolTip(spec_.title + QStringLiteral(" · ") + fullDesktopText(kMenuText));
    if (titleLabel_) {
        // Starts from the label's present font and changes only size and weight, so the family is
        // kept.
        QFont font = titleLabel_->textFont();
        font.setPixelSize(12);
        font.setBold(true);
        titleLabel_->setTextFont(font);
        titleLabel_->setTextColor(FullDesktopPalette::text(this));
    }
    if (titleBar_) {
        QPalette palette = titleBar_->palette();
        palette.setColor(QPalette::Window, FullDesktopPalette::raised(this));
        titleBar_->setPalette(palette);
        titleBar_->setAutoFillBackground(true);
    }
    update();
}

void DockPanelFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DockPanelFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show without a change of size brings no resize event, so geometry, stacking and the check
    // of the content's parent are repeated here.
    relayout();
}

void DockPanelFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FullDesktopPalette::panel(this));
    // Fills the background only; the outline has to be a separate widget, because child widgets
    // are painted over this one.
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void DockPanelFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        applyStyle();
    QWidget::changeEvent(event);
}

} // namespace tavrin
