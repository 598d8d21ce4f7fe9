#pragma once

#include "app/modules/home/widgets/workspace/dock_gesture.h"

#include <QWidget>

#include <functional>

namespace tavrin {

class DockIconButton;
class ElidedTextLabel;

// One tab of a tab group: the title and a small close button; the
// selected tab is tinted and underlined in the accent colour. A click
// selects it, a double click maximises, a drag moves the panel.
class DockTab : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 32;

    // `gesture.onTap` is the selection.
    DockTab(const QString &title, bool selected, DockGestureActions gesture, std::function<void()> onClose,
            QWidget *parent = nullptr);

    bool isSelected() const noexcept { return selected_; }
    QString title() const;
    DockIconButton *closeButton() const { return close_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    bool selected_;
    int preferredWidth_ = 0;
    ElidedTextLabel *label_;
    DockIconButton *close_;
};

} // namespace tavrin
