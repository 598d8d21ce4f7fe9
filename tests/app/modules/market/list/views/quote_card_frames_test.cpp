#include "app/modules/market/list/views/quote_card_frames.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tavrin::test {
namespace {

QImage canvas(QSize size, double ratio, const std::optional<QColor> &ground)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ground.value_or(QColor(Qt::transparent)));
    return image;
}

// The largest difference of one channel between two pictures of a size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x])),
                                std::abs(qAlpha(left[x]) - qAlpha(right[x]))});
        }
    }
    return largest;
}

// A card's frame copied from its kept picture is the frame painted in
// place, over a known ground and over none, at both pixel ratios, with and
// without its accent and flash, and it leaves the same areas for the
// header and the tiles. Cards of one look share one picture.
TEST(QuoteCardFrames, AKeptFrameIsTheFramePaintedInPlace)
{
    QWidget context;
    const QuoteCardLook look = QuoteCardLook::of(&context);
    const QColor up = QColor::fromRgba(0xFF26A69A);
    const QColor down = QColor::fromRgba(0xFFEF5350);
    struct Case {
        const char *name;
        std::optional<QColor> accent;
        std::optional<QColor> flash;
        std::optional<QColor> ground;
        double ratio;
    };
    const Case cases[] = {
        {"at rest over a dark ground", std::nullopt, std::nullopt, QColor(0x12, 0x14, 0x18), 1},
        {"an accent over a light ground", up, std::nullopt, QColor(0xFA, 0xF7, 0xF0), 1},
        {"flashing over a dark ground", down, down, QColor(0x12, 0x14, 0x18), 1},
        {"over no known ground", up, up, std::nullopt, 1},
        {"at pixel ratio 2", up, std::nullopt, QColor(0x12, 0x14, 0x18), 2},
    };
    const QRect cell(12, 20, 262, 196);
    const QRectF box = QRectF(cell).adjusted(6, 6, -6, -6);
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        const DesktopQuoteCompactCard card{QColor(40, 44, 52, 97), QColor(120, 120, 130, 31), each.accent, each.flash,
                                           QStringLiteral("FX"), QColor(0xFF4C8DF6)};
        QImage inPlace = canvas(QSize(300, 240), each.ratio, each.ground);
        std::pair<QRectF, QRectF> placed;
        {
            QPainter painter(&inPlace);
            painter.setRenderHint(QPainter::Antialiasing);
            placed = card.paint(painter, box, look);
        }
        QuoteCardFrames frames;
        QImage copied = canvas(QSize(300, 240), each.ratio, each.ground);
        std::pair<QRectF, QRectF> kept;
        {
            QPainter painter(&copied);
            painter.setRenderHint(QPainter::Antialiasing);
            kept = frames.paint(painter, cell, box, card, each.ground, look);
        }
        EXPECT_EQ(kept, placed);
        EXPECT_LE(largestDifference(copied, inPlace), 1);

        // Another cell of the same look, elsewhere, takes the same picture.
        {
            QPainter painter(&copied);
            frames.paint(painter, cell.translated(0, cell.height()), box.translated(0, cell.height()), card,
                         each.ground, look);
        }
        EXPECT_EQ(frames.kept(), 1);
    }
}

} // namespace
} // namespace tavrin::test
