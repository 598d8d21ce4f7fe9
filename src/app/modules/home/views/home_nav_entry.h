#pragma once

#include "app/modules/home/controllers/desktop_destination.h"
#include "app/utils/clock/timer.h"

#include <QWidget>

namespace tavrin {

class BadgeTip;

// What the home's navigation entries share: the destination, the
// selection (a rounded fill of the primary colour that fades in and out
// over 220 ms on the clock), the count badge over the icon and the tap.
// Subclasses lay the entry out and restyle it.
class HomeNavEntry : public QWidget {
    Q_OBJECT

public:
    const DesktopDestination &destination() const noexcept { return destination_; }
    void setSelected(bool selected);
    bool isSelected() const noexcept { return selected_; }
    void setBadgeCount(int count);
    int badgeCount() const;
    // How far the fill is in: 1 selected, 0 not, between while it fades.
    double fillProgress() const noexcept { return progress_; }

    static constexpr std::chrono::milliseconds fadeDuration{220};

signals:
    void clicked();

protected:
    // radius: of the selection fill; shadow: whether it casts one.
    HomeNavEntry(DesktopDestination destination, double radius, bool shadow, QWidget *parent);

    // Makes the badge around the icon view (the entry's child from now on).
    BadgeTip *makeBadge(QWidget *icon, int top, int end);
    // Applies the scheme, the language and the selection.
    virtual void restyle() = 0;

    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    DesktopDestination destination_;
    double radius_;
    bool shadow_;
    void step();

    BadgeTip *badge_ = nullptr;
    bool selected_ = false;
    double progress_ = 0;
    double fadeFrom_ = 0;
    qint64 fadeStartMs_ = 0;
    Timer fade_;
};

} // namespace tavrin
