#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace tavrin {

// A fixed square holding an icon in one colour, centred on a rounded fill
// (a transparent fill draws the icon alone). The owner gives the colours
// and restyles it on theme changes.
class SettingsIconBox : public QWidget {
    Q_OBJECT

public:
    SettingsIconBox(const QIcon &icon, int side, int iconSide, QWidget *parent = nullptr);

    void setColors(const QColor &icon, const QColor &fill);
    // For views whose sizes follow the window (scaled points).
    void setSizes(int side, int iconSide, double radius);

    QColor iconColor() const { return iconColor_; }
    QColor fillColor() const { return fillColor_; }
    int iconSide() const { return iconSide_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon icon_;
    int iconSide_;
    double radius_;
    QColor iconColor_;
    QColor fillColor_ = Qt::transparent;
};

} // namespace tavrin
