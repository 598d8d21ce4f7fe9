#pragma once

#include <QFont>
#include <QHashFunctions>
#include <QString>

#include <cmath>

namespace tavrin {

// What laying a text out depends on: the text, the font, the width it is
// laid out in (in eighths of a pixel) and a count of the caller's own (the
// most lines, say). Keys the caches of laid-out texts.
struct TextLayoutKey {
    QString text;
    QFont font;
    int width = 0;
    int count = 0;

    TextLayoutKey(QString text, QFont font, double width, int count = 0)
        : text(std::move(text)), font(std::move(font)), width(int(std::lround(width * 8))), count(count)
    {
    }

    friend bool operator==(const TextLayoutKey &a, const TextLayoutKey &b)
    {
        return a.width == b.width && a.count == b.count && a.text == b.text && a.font == b.font;
    }
    friend size_t qHash(const TextLayoutKey &key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.font, key.width, key.count);
    }
};

} // namespace tavrin
