#include "app/widgets/chart/number_roll_pieces.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QThread>

#include <cmath>

namespace tavrin {

namespace {

// Past this many bytes of pictures on a thread, every look's pictures are
// let go (and drawn again as used): a long text of ever new runs, or a zoom
// through many sizes, would otherwise grow them without end.
constexpr qint64 kMostPictureBytes = 16 * 1024 * 1024;

bool wholeDevicePixels(const QTransform &transform, qreal ratio)
{
    const auto whole = [](qreal value) { return std::abs(value - std::round(value)) < 1e-6; };
    return transform.type() <= QTransform::TxTranslate && whole(ratio) && whole(transform.dx() * ratio) &&
           whole(transform.dy() * ratio);
}

// A piece at a place, as one word: a single character (nearly every piece:
// a digit, a point, a comma) by its code, a longer run by its hash (its
// text is then compared too), with how far into its first device pixel it
// starts, in 64ths.
quint64 pieceKey(QStringView piece, int offset)
{
    const bool single = piece.size() == 1;
    const quint64 what = single ? piece.front().unicode() : quint64(quint32(qHash(piece)));
    return what << 8 | (single ? 0 : 0x80) | quint64(offset);
}

} // namespace

class NumberRollPieces::Pictures {
public:
    const QPixmap *find(quint64 key, QStringView piece) const
    {
        const auto found = kept_.constFind(key);
        if (found == kept_.cend() || (piece.size() > 1 && found->run != piece))
            return nullptr;
        return &found->picture;
    }
    // Keeps the picture (in place of another run of the same word).
    void keep(quint64 key, QStringView piece, const QPixmap &picture)
    {
        Kept &slot = kept_[key];
        slot.run = piece.size() > 1 ? piece.toString() : QString();
        slot.picture = picture;
    }
    void clear() { kept_.clear(); }

private:
    struct Kept {
        QString run; // empty for a single character
        QPixmap picture;
    };
    QHash<quint64, Kept> kept_;
};

namespace {

// The pictures of every look on this thread, and the bytes they hold.
struct NumberRollLooks {
    QHash<QString, std::shared_ptr<NumberRollPieces::Pictures>> looks;
    qint64 bytes = 0;

    void noteKept(qint64 added)
    {
        bytes += added;
        if (bytes <= kMostPictureBytes)
            return;
        bytes = 0;
        for (auto it = looks.begin(); it != looks.end();) {
            it.value()->clear();
            // A look no number draws in any more is let go.
            it = it.value().use_count() == 1 ? looks.erase(it) : std::next(it);
        }
    }
};

NumberRollLooks &numberRollLooks()
{
    thread_local NumberRollLooks looks;
    thread_local const bool letGoWithTheApplication = [] {
        // Pictures outliving the application would be freed after the
        // platform that made them; the main thread's go with it.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine([] {
                numberRollLooks().looks.clear();
                numberRollLooks().bytes = 0;
            });
        return true;
    }();
    Q_UNUSED(letGoWithTheApplication);
    return looks;
}

} // namespace

NumberRollPieces::NumberRollPieces() = default;

NumberRollPieces::~NumberRollPieces() = default;

void NumberRollPieces::keepLook(const TabularText &line, const QColor &ink, qreal ratio, int height)
{
    if (pictures_ && line.font() == font_ && ink.rgba() == ink_ && ratio == ratio_ && height == height_)
        return;
    font_ = line.font();
    ink_ = ink.rgba();
    ratio_ = ratio;
    height_ = height;
    const QString look = font_.key() + u'|' + QString::number(ink_, 16) + u'|' + QString::number(ratio_) + u'|' +
                         QString::number(height_);
    std::shared_ptr<Pictures> &shared = numberRollLooks().looks[look];
    if (!shared)
        shared = std::make_shared<Pictures>();
    pictures_ = shared;
}

QPixmap NumberRollPieces::picture(const TabularText &line, QStringView piece, qreal cell, int offset, qreal ratio,
                                  int height)
{
    const quint64 key = pieceKey(piece, offset);
    if (const QPixmap *kept = pictures_->find(key, piece))
        return *kept;
    ++picturesDrawn_;
    // A glyph may reach a little past its cell: a digit's width either side.
    const int reach = int(std::ceil(line.digitWidth()));
    const qreal start = reach + offset / 64.0;
    QPixmap drawn(QSize(int(std::ceil(start + cell)) + reach, height) * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter onPicture(&drawn);
    onPicture.setPen(QColor::fromRgba(ink_));
    line.draw(onPicture, QRectF(start, 0, cell, height), Qt::AlignLeft | Qt::AlignVCenter, piece.toString());
    onPicture.end();
    pictures_->keep(key, piece, drawn);
    numberRollLooks().noteKept(qint64(drawn.width()) * drawn.height() * 4);
    return drawn;
}

void NumberRollPieces::draw(QPainter &painter, const QRectF &box, const TabularText &line, Qt::Alignment alignment,
                            const QColor &ink, const QString &text, const QRectF &visible)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int height = int(std::round(box.height()));
    if (!wholeDevicePixels(painter.transform(), ratio) || height != box.height() ||
        std::round(box.top()) != box.top()) {
        painter.setPen(ink);
        line.draw(painter, box, alignment, text, visible);
        return;
    }
    keepLook(line, ink, ratio, height);
    const bool wholeLine = visible.isNull();
    const qreal seenFrom = visible.left() - line.digitWidth();
    const qreal seenTo = visible.right() + line.digitWidth();
    const int reach = int(std::ceil(line.digitWidth()));
    qreal x = line.lineLeft(box, alignment, text);
    const auto place = [&](QStringView piece, qreal cell) {
        if (wholeLine || (x + cell >= seenFrom && x <= seenTo)) {
            // The picture starts on a device pixel; the piece as far into
            // it as the line would place it.
            const qreal origin = std::floor(x * ratio) / ratio;
            const int offset = int(std::round((x - origin) * 64));
            painter.drawPixmap(QPointF(origin - reach, box.top()), picture(line, piece, cell, offset, ratio, height));
        }
        x += cell;
    };
    const QStringView all(text);
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < all.size(); ++at) {
        if (!TabularText::isDigit(all[at]))
            continue;
        if (runStart < at) {
            const QStringView run = all.sliced(runStart, at - runStart);
            place(run, line.prefixWidth(run, run.size()));
        }
        place(all.sliced(at, 1), line.digitWidth());
        runStart = at + 1;
    }
    if (runStart < all.size()) {
        const QStringView run = all.sliced(runStart);
        place(run, line.prefixWidth(run, run.size()));
    }
}

} // namespace tavrin
