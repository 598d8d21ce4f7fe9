#pragma once

#include "app/modules/market/list/detail/desktop/detail_avatar_images.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace tavrin {

// The instrument's picture in the order form: the logo in a circle once it
// has arrived (only http and https addresses are loaded), and until then,
// when it fails or when there is none, a tile with the instrument's first
// letter in the order type's accent.
class TradeFormLogo : public QWidget {
public:
    enum class Tile { rounded, round };

    TradeFormLogo(int side, Tile tile, QWidget *parent = nullptr);

    // An empty address shows the tile only.
    void setContent(const QString &logoAddress, const QString &letter, const QColor &accent);
    // Whether the logo itself was drawn at the last paint.
    bool showsLogo() const { return showsLogo_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tile tile_;
    QString address_;
    QString letter_;
    QColor accent_;
    bool showsLogo_ = false;
    DetailAvatarImages images_{this};
};

} // namespace tavrin
