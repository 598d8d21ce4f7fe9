/*
 * Warms Qt's font caches by measuring and drawing a sample off screen, and spreads slow
 * preparation over event-loop turns. readyFontsFor does the drawing, font by font, and a sample
 * from distinctCharacters spares it repeated characters. prepareTurnByTurn runs one step per
 * zero-delay timer, and each step that answers true arms the next.
 */
#include "app/widgets/desktop_kit/font_readiness.h"

#include "app/utils/clock/clock.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>

namespace tavrin {

void readyFontsFor(const QString &sample, const QList<QFont> &fonts)
{
    if (sample.isEmpty())
        return;
    // Every character is drawn inside the picture, so that each lands in
    // the glyph cache.
    QImage clear(512, 512, QImage::Format_ARGB32_Premultiplied);
    QImage opaque(512, 512, QImage::Format_RGB32);
    for (const QFont &font : fonts) {
        QFontMetrics(font).horizontalAdvance(sample);
        for (QImage *picture : {&clear, &opaque}) {
            picture->fill(Qt::transparent);
            QPainter painter(picture);
            painter.setFont(font);
            painter.drawText(picture->rect(), Qt::TextWrapAnywhere, sample);
        }
    }
}

QFont applicationFontAt(int pixelSize, int weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QString distinctCharacters(const QStringList &texts)
{
    QSet<char32_t> seen;
    QString sample;
    for (const QString &text : texts) {
        // Goes by whole code points, so a character that takes two QChars is neither split nor
        // counted twice.
        for (const char32_t character : text.toUcs4()) {
            if (!QChar::isSpace(character) && !seen.contains(character)) {
                seen.insert(character);
                sample += QString::fromUcs4(&character, 1);
            }
        }
    }
    return sample;
}

void prepareTurnByTurn(Timer &pending, bool (*ready)(), bool (*step)())
{
    // `ready` is asked just here, before the first turn; after that the step's own answer decides.
    if (!ready())
        prepareTurnByTurn(pending, std::function<bool()>(step));
}

void prepareTurnByTurn(Timer &pending, std::function<bool()> step)
{
    if (pending.isActive())
        return;
    // The callback holds `pending` by reference, so the Timer must stay at its address while a
    // turn waits.
    pending = Clock::current().singleShot(std::chrono::milliseconds(0), [&pending, step = std::move(step)] {
        if (step())
            prepareTurnByTurn(pending, step);
    });
}

} // namespace tavrin
