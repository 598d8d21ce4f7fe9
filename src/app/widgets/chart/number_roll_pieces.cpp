#include "app/widgets/chart/number_roll_pieces.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QThread>

#include <algorithm>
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
    const Picture *find(quint64 key, QStringView piece) const
    {
        const auto found = kept_.constFind(key);
        if (found == kept_.cend() || (piece.size() > 1 && found->run != piece))
            return nullptr;
        return &found->picture;
    }
    // Keeps the picture (in place of another run of the same word).
    void keep(quint64 key, QStringView piece, const Picture &picture)
    {
        Kept &slot = kept_[key];
        slot.run = piece.size() > 1 ? piece.toString() : QString();
        slot.picture = picture;
    }
    void clear() { kept_.clear(); }

private:
    struct Kept {
        QString run; // empty for a single character
        Picture picture;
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
        bytes = added;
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
    // A figure's ink follows its sign: it goes back and forth between a
    // few looks, each found again here without asking the thread's list.
    const QRgb rgba = ink.rgba();
    const auto held = std::find_if(looks_.begin(), looks_.end(), [&](const Held &each) {
        return each.pictures && each.ink == rgba && each.ratio == ratio && each.height == height &&
               each.font == line.font();
    });
    if (held != looks_.end()) {
        std::rotate(looks_.begin(), held, held + 1);
        return;
    }
    const QString look = line.font().key() + u'|' + QString::number(rgba, 16) + u'|' + QString::number(ratio) + u'|' +
                         QString::number(height);
    std::shared_ptr<Pictures> &shared = numberRollLooks().looks[look];
    if (!shared)
        shared = std::make_shared<Pictures>();
    std::rotate(looks_.begin(), looks_.end() - 1, looks_.end());
    looks_.front() = {line.font(), rgba, ratio, height, shared};
}

const NumberRollPieces::Picture &NumberRollPieces::picture(const TabularText &line, QStringView piece, qreal cell,
                                                          int offset, qreal ratio, int height)
{
    // Handed out as kept: copying a picture out (a pixmap's share taken
    // and let go) cost a tenth of drawing a number from its pieces.
    const quint64 key = pieceKey(piece, offset);
    if (const Picture *kept = pictures()->find(key, piece))
        return *kept;
    // A glyph may reach a little past its cell: a digit's width either side.
    const int reach = int(std::ceil(line.digitWidth()));
    const qreal start = reach + offset / 64.0;
    const int slot = int(std::ceil(start + cell)) + reach;
    // A digit at a place brings the other nine there soon (a roll counts
    // through them): all ten are drawn side by side on one strip, at the
    // same point of their pixels, for the price of one.
    const bool digit = piece.size() == 1 && TabularText::isDigit(piece.front());
    const int onStrip = digit ? 10 : 1;
    QPixmap drawn(QSize(slot * onStrip, height) * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter onPicture(&drawn);
    onPicture.setPen(QColor::fromRgba(looks_.front().ink));
    const auto slotOf = [&](int at) { return QRectF(at * slot * ratio, 0, slot * ratio, height * ratio); };
    // Counted before it is kept: past the limit the thread's pictures are
    // let go, and this one starts the new set.
    numberRollLooks().noteKept(qint64(drawn.width()) * drawn.height() * 4);
    if (!digit) {
        line.draw(onPicture, QRectF(start, 0, cell, height), Qt::AlignLeft | Qt::AlignVCenter, piece.toString());
        onPicture.end();
        ++picturesDrawn_;
        pictures()->keep(key, piece, {drawn, slotOf(0)});
    } else {
        for (int at = 0; at < onStrip; ++at)
            line.draw(onPicture, QRectF(at * slot + start, 0, cell, height), Qt::AlignLeft | Qt::AlignVCenter,
                      QString(QChar(u'0' + at)));
        onPicture.end();
        picturesDrawn_ += onStrip;
        for (int at = 0; at < onStrip; ++at) {
            const QChar each(u'0' + at);
            pictures()->keep(pieceKey(QStringView(&each, 1), offset), {}, {drawn, slotOf(at)});
        }
    }
    return *pictures()->find(key, piece);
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
            const Picture &shown = picture(line, piece, cell, offset, ratio, height);
            painter.drawPixmap(QPointF(origin - reach, box.top()), shown.strip, shown.source);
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
