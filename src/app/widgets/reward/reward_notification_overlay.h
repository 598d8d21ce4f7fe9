#pragma once

#include "app/widgets/reward/reward_roll.h"

#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace tavrin {

class RewardNotificationWidget;

// The layer of the reward cards over the whole window, above every page:
// it takes no input, so clicks reach what lies beneath. It draws the card
// that rolls out and, on top, the card that rolls in or shows, in a box of
// 198 x 62 centred at the top of the window inside the insets.
class RewardNotificationOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize boxSize{198, 62};
    // Distance of the box from the window's top edge, in design units
    // (scaled to the screen height).
    static constexpr double topOffset = 6;
    // How far the cards shift while they roll, in design units.
    static constexpr double rollShift = 58;

    RewardNotificationOverlay(QWidget *window, QMargins insets);

    // The cards to draw (either may be null) and the roll's value t.
    void setCards(RewardNotificationWidget *previous, RewardNotificationWidget *current, double t);

    // Where the box lies now.
    QRect boxRect() const;
    // Where the card rests inside the box.
    QRect cardRect(const RewardNotificationWidget &card) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawCard(QPainter &painter, RewardNotificationWidget &card, const RewardRoll::Frame &frame) const;

    QMargins insets_;
    QPointer<RewardNotificationWidget> previous_;
    QPointer<RewardNotificationWidget> current_;
    double t_ = 0;
};

} // namespace tavrin
