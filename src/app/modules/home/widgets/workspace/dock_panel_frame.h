#pragma once

#include "app/modules/home/widgets/workspace/dock_gesture.h"
#include "app/modules/home/widgets/workspace/full_desktop_panel_title_bar_scope.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class DockDragStrip;
class DockIconButton;
class DockResizeGrip;
class ElidedTextLabel;

// What a panel frame shows.
struct DockFrameSpec {
    // Already translated.
    QString title;
    QPointer<QWidget> content = nullptr;
    bool floating = false;
    // The pin button docks instead of floating.
    bool dockable = false;
    // Drawn as the docked title row (a tab group's tab strip).
    QPointer<QWidget> header = nullptr;
    bool embeddedTitleBars = false;
    bool hasTitleBar = false;
    // Turns compact below 174 px (docked panels of a shared width).
    bool compactable = false;
};

// What the frame's buttons and drag handles ask of the workspace.
struct DockFrameActions {
    std::function<void()> onClose;
    std::function<void()> onToggleFloating;
    // The title drag gestures (drag, double tap, secondary press).
    DockGestureActions title;
    // Set for floating frames: the corner grip's pointer movements.
    std::function<void(const QPointF &delta)> onResize;
};

// The frame around one docked or floating panel (or a tab group): title or
// header row, the float / menu / close buttons, the drag handle and, when
// floating, the accent border and the resize grip. Holds no state of its
// own: the workspace builds a new frame on every layout change and moves
// the content into it.
class DockPanelFrame : public QWidget, public FullDesktopPanelTitleBarScopeHost {
    Q_OBJECT

public:
    static constexpr int compactBelow = 174;
    static constexpr int floatingTitleHeight = 34;
    static constexpr int dockedTitleHeight = 32;
    // The outline lies over the content along each edge (this deep) and
    // in each corner (a square this wide): a view that repaints on every
    // frame kept clear of both never has the outline painted again.
    static constexpr int outlineEdge = 2;
    static constexpr int outlineCorner = 8;

    DockPanelFrame(DockFrameSpec spec, DockFrameActions actions, QWidget *parent = nullptr);

    const DockFrameSpec &spec() const noexcept { return spec_; }
    bool isCompact() const noexcept { return compact_; }
    const FullDesktopPanelTitleBarScope *titleBarScope() const override;
    // How much of the top row's end the buttons of the docked frame around
    // the widget cover (0 outside a frame, or where they sit elsewhere).
    static int coveredTrailingWidth(const QWidget *context);
    // What of the widget the outline of the docked frame around it hides
    // under opaque ink, in the widget's coordinates (nothing outside a
    // docked frame): a repaint that leaves it out shows the same, and
    // leaves the outline unpainted. A view that repaints on every frame
    // (a flashing row) and reaches the edges repaints the rest of itself.
    static QRegion outlineCover(const QWidget *widget);

    // Parts, for tests and the workspace.
    DockIconButton *floatButton() const { return floatButton_; }
    DockIconButton *menuButton() const { return menuButton_; }
    DockIconButton *closeButton() const { return closeButton_; }
    DockIconButton *compactMenuButton() const { return compactMenu_; }
    QWidget *buttonsRow() const { return buttons_; }
    DockDragStrip *dragHandle() const { return handle_; }
    DockResizeGrip *resizeGrip() const { return grip_; }
    QWidget *titleBar() const { return titleBar_; }
    // The 1 px outline over the content.
    QWidget *outline() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Border;

    // How deep the outline reaches in along a straight edge: one pixel of
    // opaque ink where a device pixel is a whole number of the screen's,
    // else the antialiased outline's reach.
    int straightEdge() const;
    QColor outlineColor() const;

    void buildButtons();
    void relayout();
    void applyStyle();
    void showMenuAt(const QPoint &local);
    QObject *wrapDragRegion(QWidget *region);

    DockFrameSpec spec_;
    DockFrameActions actions_;
    FullDesktopPanelTitleBarScope scope_;
    bool compact_ = false;
    QWidget *compactBar_ = nullptr;
    DockIconButton *compactMenu_ = nullptr;
    QWidget *titleBar_ = nullptr;
    ElidedTextLabel *titleLabel_ = nullptr;
    QWidget *headerRow_ = nullptr;
    QWidget *buttons_ = nullptr;
    DockIconButton *floatButton_ = nullptr;
    DockIconButton *menuButton_ = nullptr;
    DockIconButton *closeButton_ = nullptr;
    DockDragStrip *handle_ = nullptr;
    DockResizeGrip *grip_ = nullptr;
    Border *border_ = nullptr;
};

} // namespace tavrin
