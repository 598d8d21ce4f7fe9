#pragma once

#include "app/utils/reactive/subscription.h"
#include "candlegraph/chart_draw_tool.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tavrin {

class KLineLogic;
class KlineControlButton;

// The drawing-tools group of both chart toolbars: a pen button whose menu
// picks a tool, undo and clear. It acts through the candle controller and
// follows its drawing controller while it lives.
class KlineDrawingTools : public QWidget {
public:
    static constexpr int menuMinimumWidth = 176;
    static constexpr int menuMaximumWidth = 192;
    static constexpr int menuEntryHeight = 34;

    explicit KlineDrawingTools(std::shared_ptr<KLineLogic> logic, QWidget *parent = nullptr);
    ~KlineDrawingTools() override;

    KlineControlButton *toolButton() const noexcept { return pen_; }
    KlineControlButton *undoButton() const noexcept { return undo_; }
    KlineControlButton *clearButton() const noexcept { return clear_; }
    // The open tools menu, if any.
    QMenu *menu() const { return menu_; }
    void openMenu();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    std::shared_ptr<KLineLogic> logic_;
    KlineControlButton *pen_ = nullptr;
    KlineControlButton *undo_ = nullptr;
    KlineControlButton *clear_ = nullptr;
    QPointer<QMenu> menu_;
    Subscription listening_;
};

} // namespace tavrin
