#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;

namespace tavrin {

class ProfileText;

// One reason of the deletion: a rounded tile with the reason's text and a
// tick box showing whether it is the chosen one, and an optional view
// under the row (the free-text field). Tapping the tile chooses it; on the
// desktop the tick box does too, in the compact form the tick box shows
// the choice only. It holds no choice of its own: the owner sets it.
class ReasonCheckBox : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        bool isSelected = false;
        std::function<void()> onTap;
        QString text;
        QWidget *child = nullptr; // taken
    };

    ReasonCheckBox(Settings settings, bool desktop, QWidget *parent = nullptr);

    bool isSelected() const { return settings_.isSelected; }
    void setSelected(bool selected);
    QCheckBox *tickBox() const { return tick_; }
    ProfileText *textView() const { return text_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Settings settings_;
    bool desktop_;
    QCheckBox *tick_;
    ProfileText *text_;
    bool pressed_ = false;
};

} // namespace tavrin
