#pragma once

#include "app/utils/clock/timer.h"

#include <QAbstractButton>
#include <QIcon>

#include <functional>

namespace tavrin {

// An icon-and-label button of the desktop style: a muted surface with a
// strong border, corners of 14, 38 high, with a hover highlight and a
// pressed splash that fade over 200 ms. Without an action it looks the same
// and does not react.
class DesktopActionButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Settings {
        QIcon icon;
        QString label;
        std::function<void()> action;
        // Drawn as the chosen one of a group: the primary colour's tint and
        // border on the surface.
        bool selected = false;
        // Off: the icon alone, the label kept as the tool tip.
        bool showLabel = true;
    };

    explicit DesktopActionButton(Settings settings, QWidget *parent = nullptr);

    bool hasAction() const { return static_cast<bool>(settings_.action); }
    // A new label (after a language change).
    void setLabel(const QString &label);
    // The ink over the surface now: 0 at rest, up to 1 while pressed.
    double inkLevel() const;
    QColor surfaceColor() const;
    QColor borderColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont labelFont() const;
    void fadeInkTo(double level);
    void applyStyle();

    Settings settings_;
    double inkFrom_ = 0;
    double inkTo_ = 0;
    qint64 inkStartMs_ = 0;
    Timer inkFrames_;
};

} // namespace tavrin
