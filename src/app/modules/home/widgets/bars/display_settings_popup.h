#pragma once

#include "app/modules/home/controllers/text_size_setting.h"
#include "app/utils/reactive/subscription.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace tavrin {

// The display settings popup: the text size as a slider with a live
// preview on the workbench, stored on release. Closes on its buttons or a
// click outside; the scale stays as last set.
class DisplaySettingsPopup : public QFrame {
    Q_OBJECT

public:
    static constexpr int panelWidth = 360;

    // Without actions it previews on the context's workbench, stores
    // through the display settings and follows their scale; with actions it
    // starts at the default scale.
    explicit DisplaySettingsPopup(QWidget *context, TextSizeSetting::Actions actions = {});

    // Opens a popup above the anchor.
    static DisplaySettingsPopup *showFor(QWidget *anchor);

    QSlider *slider() const { return slider_; }
    QLabel *percentLabel() const { return percent_; }
    QLabel *previewLabel() const { return preview_; }
    QPushButton *restoreButton() const { return restore_; }
    QPushButton *doneButton() const { return done_; }
    QToolButton *closeButton() const { return close_; }
    const TextSizeSetting &setting() const { return setting_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showScale();
    void restyle();

    bool followsSettings_ = true;
    TextSizeSetting setting_;
    QLabel *title_ = nullptr;
    QLabel *sizeLabel_ = nullptr;
    QLabel *percent_ = nullptr;
    QSlider *slider_ = nullptr;
    QLabel *preview_ = nullptr;
    QPushButton *restore_ = nullptr;
    QPushButton *done_ = nullptr;
    QToolButton *close_ = nullptr;
    Subscription scaleWatch_;
    Subscription storedWatch_;
};

} // namespace tavrin
