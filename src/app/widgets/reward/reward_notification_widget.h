#pragma once

#include "app/utils/async/alive_token.h"
#include "app/utils/decimal/decimal.h"
#include "theme/kit_role_colors.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace tavrin {

// The reward card: a pill on a dark fill with a thin glowing border in the
// reward accent colour; the payer's round avatar on the left and, on the
// right, the kind of reward and "+$" with the amount (cut to two decimals),
// both one line, cut with an ellipsis, drawn as plain text. An amount of 0
// or less draws nothing. It takes no input.
class RewardNotificationWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb accentColor = kitRoleColors(Brightness::dark).rewardAccent;
    static constexpr int maximumWidth = 192;
    static constexpr int minimumHeight = 50;
    static constexpr int avatarRadius = 11;
    static constexpr int maximumTextWidth = 122;

    // An empty avatar shows the default avatar of the static resource
    // origin; an address that is not http(s) with a host shows none.
    RewardNotificationWidget(QString avatar, QString title, Decimal amount, QWidget *parent = nullptr);
    ~RewardNotificationWidget() override;

    const QString &title() const { return title_; }
    // "+$" and formatAmount of the amount; empty when nothing is drawn.
    QString amountText() const;
    // The address the avatar is loaded from (empty when none).
    const QString &avatarAddress() const { return avatarAddress_; }
    bool hasAvatarImage() const { return !avatarImage_.isNull(); }

    QSize sizeHint() const override;

    // The default avatar under the configured static resource origin;
    // empty while no origin is configured.
    static QString defaultAvatarAddress();

signals:
    // The avatar image arrived; a drawing of the card is out of date.
    void changed();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();
    void loadAvatar();

    QString avatarAddress_;
    QString title_;
    Decimal amount_;
    QImage avatarImage_;
    AliveToken alive_;
};

} // namespace tavrin
