#pragma once

#include <QAbstractButton>

namespace tavrin {

// The on/off switch of a settings row. It shows the value it is given and
// only reports presses: the owner changes the value it stands for and
// gives the new one back.
class SettingsSwitch : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int trackWidth = 44;
    static constexpr int trackHeight = 24;

    explicit SettingsSwitch(QWidget *parent = nullptr);

    bool isOn() const noexcept { return on_; }
    void setOn(bool on);

    QSize sizeHint() const override { return {trackWidth, trackHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool on_ = false;
};

} // namespace tavrin
