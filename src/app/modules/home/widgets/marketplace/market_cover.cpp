/*
 * Turns a cover's Base64 text into one of three widgets (a box of no height, a message or the
 * picture), so the caller has something to place whatever the text holds.
 */
#include "app/modules/home/widgets/marketplace/market_cover.h"

#include "app/modules/home/workbench/marketplace/market_publish_form.h"
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace tavrin {

QWidget *marketCover(const QString &base64, QWidget *parent)
{
    // Strict decoding makes a stray character an error; the default mode would skip it and pass on
    // altered bytes.
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() > MarketPublishForm::coverLimit) {
        auto *empty = new QWidget(parent);
        empty->setFixedHeight(0);
        return empty;
    }
    QImage image;
    // Only the two formats a cover may be, so no other decoder sees the bytes.
    if (!image.loadFromData(decoded.decoded, "PNG") && !image.loadFromData(decoded.decoded, "JPEG"))
        return modelDetailLabel(QStringLiteral("封面图片无法显示"), {.color = ModelDetailColours::of(parent).muted}, parent);
    auto *view = new QLabel(parent);
    view->setObjectName(QStringLiteral("market-cover"));
    // The width follows the height, so an 800 by 400 image is shown 400 by 200.
    view->setPixmap(QPixmap::fromImage(image.scaledToHeight(200, Qt::SmoothTransformation)));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setFixedHeight(200);
    view->setContentsMargins(0, 0, 0, 12);
    return view;
}

} // namespace tavrin
