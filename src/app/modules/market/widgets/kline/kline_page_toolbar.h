#pragma once

#include "app/utils/reactive/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;

namespace tavrin {

class KLineLogic;
class KlineControlButton;
class KlineDrawingTools;
class KlineTextButton;

// The chart toolbar of the page form: a scrolling row of the line switch,
// the grid button, the MA, BOLL and VOL buttons and the drawing tools,
// then the settings and full-screen buttons. It only flips the candle
// controller's flags; nothing is stored.
class KlinePageToolbar : public QWidget {
public:
    KlinePageToolbar(std::shared_ptr<KLineLogic> logic, bool showVol, QWidget *parent = nullptr);
    ~KlinePageToolbar() override;

    std::function<void()> onSettings;
    std::function<void()> onFullScreen;

    KlineControlButton *lineSwitch() const noexcept { return line_; }
    KlineControlButton *gridButton() const noexcept { return grid_; }
    KlineTextButton *maButton() const noexcept { return ma_; }
    KlineTextButton *bollButton() const noexcept { return boll_; }
    // Null without the view's showVol.
    KlineTextButton *volButton() const noexcept { return vol_; }
    KlineDrawingTools *drawingTools() const noexcept { return drawing_; }
    KlineControlButton *settingsButton() const noexcept { return settings_; }
    KlineControlButton *fullScreenButton() const noexcept { return fullScreen_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    std::shared_ptr<KLineLogic> logic_;
    KlineControlButton *line_ = nullptr;
    KlineControlButton *grid_ = nullptr;
    KlineTextButton *ma_ = nullptr;
    KlineTextButton *boll_ = nullptr;
    KlineTextButton *vol_ = nullptr;
    KlineDrawingTools *drawing_ = nullptr;
    KlineControlButton *settings_ = nullptr;
    KlineControlButton *fullScreen_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavrin
