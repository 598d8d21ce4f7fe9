#pragma once

#include "app/utils/async/alive_token.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace tavrin {

// The round pictures a panel shows (avatars, logos) from outside
// addresses: only http and https ones are loaded, each once; the panel
// repaints when one arrives and draws its own stand-in until then.
class DetailAvatarImages {
public:
    explicit DetailAvatarImages(QWidget *owner) : owner_(owner) {}

    // The picture when it has arrived; starts loading it otherwise.
    QImage image(const QString &address);

    // Draws the picture in a circle, or nothing when there is none yet:
    // answers whether it drew.
    bool drawCircle(QPainter &painter, const QRectF &box, const QString &address);

private:
    QPointer<QWidget> owner_;
    QHash<QString, QImage> images_;
    AliveToken alive_;
};

} // namespace tavrin
