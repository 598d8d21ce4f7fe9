/*
 * Draws an editable node graph in two parts: a cached image holds the ground and the wires, and
 * child widgets show the cards over it. Taps, drags, pans and wheel turns go to the editor or its
 * document, and `sync` reads the resulting state back into cards, positions and edges. It raises
 * `graphVersion_` when the cached image no longer fits, and painting compares layer keys to decide
 * on a new one, made in place for few wires or by a worker for many. A wheel turn replaces the
 * whole view with one scaled snapshot until a timer runs out, and `sync` then brings the cards up
 * to date.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_canvas.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_wire_layer.h"

#include <QApplication>
#include <QtConcurrent/QtConcurrentRun>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>

namespace tavrin {

namespace {

using Geometry = VisualCanvasGeometry;

// The card's two fonts, resolved once.
const QFont &cardFont(bool title)
{
    // Sizes here are for scale 1. `paintLook` copies a font before resizing it, so at scale 1.5
    // the 12 pixel title becomes 18 while this shared font stays as it is.
    static const QFont fonts[2] = {[] {
                                       QFont font(QStringLiteral("Inter"));
                                       font.setPixelSize(9);
                                       return font;
                                   }(),
                                   [] {
                                       QFont font(QStringLiteral("Inter"));
                                       font.setPixelSize(12);
                                       font.setWeight(QFont::DemiBold);
                                       return font;
                                   }()};
    return fonts[title ? 1 : 0];
}

} // namespace

// A port's hit box: it takes taps and shows its tool tip; the card paints
// the ring.
class VisualStrategyCanvas::Port : public QWidget {
public:
    Port(const QString &id, bool output, VisualStrategyEditorController &editor, QWidget *parent)
        : QWidget(parent), id_(id), output_(output), editor_(editor)
    {
        // The suffix tells apart the two ports of one node: id "a" gives "visual-port-a-in" and
        // "visual-port-a-out".
        setObjectName(QStringLiteral("visual-port-") + id + (output ? QStringLiteral("-out") : QStringLiteral("-in")));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_NoSystemBackground);
        retranslate();
    }
    void retranslate()
    {
        setToolTip(fullDesktopText(output_ ? QStringLiteral("输出：点击开始连线") : QStringLiteral("输入：点击完成连线")));
    }

protected:
    // Accepting the press keeps it from the card below, which would otherwise lift its node and be
    // ready to drag. It also makes the matching release come to this port.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // A tap counts only when the left button goes up inside the box, so sliding off the port
        // before letting go cancels it.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        if (output_)
            editor_.tapOutputPort(id_);
        else
            editor_.tapInputPort(id_);
    }
    void paintEvent(QPaintEvent *) override {}

private:
    QString id_;
    bool output_;
    VisualStrategyEditorController &editor_;
};

// The cards' own layer over the canvas, hidden at once while a zoom shows
// the scaled picture; pointer input on its empty parts is the canvas's.
class VisualStrategyCanvas::CardLayer : public QWidget {
public:
    explicit CardLayer(VisualStrategyCanvas &canvas) : QWidget(&canvas), canvas_(canvas)
    {
        setObjectName(QStringLiteral("visual-canvas-cards"));
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    // Positions are passed on unchanged. That holds because `resizeEvent` gives this layer the
    // canvas's full rectangle, so both share one origin.
    void mousePressEvent(QMouseEvent *event) override { canvas_.mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent *event) override { canvas_.mouseMoveEvent(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { canvas_.mouseReleaseEvent(event); }
    void wheelEvent(QWheelEvent *event) override { canvas_.wheelEvent(event); }
    void paintEvent(QPaintEvent *) override {}

private:
    VisualStrategyCanvas &canvas_;
};

// One node's card over its slot, painted from a kept picture of its look
// at the current scale.
class VisualStrategyCanvas::Card : public QWidget {
public:
    // The parent is the card layer, so that layer must exist before the first card. The kind is
    // fixed for the card's life because the ports are made only here; `sync` replaces the card
    // when its node's kind changes.
    Card(VisualStrategyCanvas &canvas, const QString &id, VisualNodeKind kind)
        : QWidget(canvas.cardLayer_), canvas_(canvas), id_(id), kind_(kind)
    {
        setObjectName(QStringLiteral("visual-node-") + id);
        setCursor(Qt::OpenHandCursor);
        setAttribute(Qt::WA_NoSystemBackground);
        // A kind without a port leaves the pointer null, and every later use tests for that.
        if (Geometry::hasInputPort(kind))
            input_ = new Port(id, false, canvas.editor_, this);
        if (Geometry::hasOutputPort(kind))
            output_ = new Port(id, true, canvas.editor_, this);
    }

    VisualNodeKind kind() const noexcept { return kind_; }

    // Takes the node's state and keeps as much of the old picture as it can. Nothing is painted
    // here; `paintEvent` makes the picture when the card is next shown.
    void setLook(const VisualStrategyNode &node, bool selected, bool pending, double scale, bool dark)
    {
        // The texts are made again only when the parameters or the language changed.
        const QString language = TranslationLocale::languageCode();
        const bool sameTexts = node.parameters == parameters_ && language == language_;
        if (!sameTexts) {
            parameters_ = node.parameters;
            language_ = language;
        }
        QStringList summary = sameTexts ? summary_ : visualNodeSummary(node);
        const QString title = sameTexts ? title_ : fullDesktopText(visualNodeKindTitle(node.kind));
        const bool sameLook = summary == summary_ && title == title_ && selected == selected_ && pending == pending_
                              && dark == dark_;
        if (sameLook && scale == scale_)
            return;
        // A changed look drops the picture, so the next paint must make a new one at once. A
        // changed scale alone keeps it, as a stretched old picture still shows the right content.
        if (!sameLook) {
            picture_ = QPixmap();
            sameLookAsPicture_ = false;
        }
        summary_ = std::move(summary);
        title_ = title;
        selected_ = selected;
        pending_ = pending;
        scale_ = scale;
        dark_ = dark;
        // The boxes are those of a node at the origin, so they are relative to the card. Rounding
        // goes outward to keep the whole port tappable: a box from 10 to 20 at scale 1.25 spans
        // 12.5 to 25 and becomes 12 to 25.
        const auto place = [&](Port *port, const QRectF &box) {
            if (port)
                port->setGeometry(QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect());
        };
        place(input_, Geometry::inputPort({0, 0}));
        place(output_, Geometry::outputPort({0, 0}));
        update();
    }

    void retranslate()
    {
        for (Port *port : {input_, output_})
            if (port)
                port->retranslate();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        // The size test is needed besides the scale: `sync` rounds the card's rectangle outward,
        // so moving or panning can change its size by a pixel at the same scale. It also catches a
        // move to a screen with another pixel ratio.
        const bool stale = picture_.isNull() || pictureScale_ != scale_ || picture_.size() != size() * ratio;
        // `mayPaintCard` uses up a place in the budget with each call, so it stands last, asked
        // only by cards that have an old picture to show meanwhile.
        if (stale && !picture_.isNull() && sameLookAsPicture_ && !canvas_.mayPaintCard()) {
            // A new scale only: many cards paint over a few frames, each
            // shown scaled from its old picture until its turn.
            QPainter painter(this);
            painter.drawPixmap(rect(), picture_);
            // The card is the timer's context, so a card deleted before its turn gets no call.
            QTimer::singleShot(0, this, [this] { update(); });
            return;
        }
        if (stale) {
            sameLookAsPicture_ = true;
            picture_ = QPixmap(size() * ratio);
            // The ratio is set before painting starts, so `paintLook` works in logical pixels on
            // every screen. The fill is needed because a new pixmap's content is undefined.
            picture_.setDevicePixelRatio(ratio);
            picture_.fill(Qt::transparent);
            QPainter painter(&picture_);
            paintLook(painter);
            pictureScale_ = scale_;
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, picture_);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        pressed_ = true;
        dragging_ = false;
        // Global positions are used because the card moves under the pointer during a drag, which
        // would shift local ones.
        pressAt_ = event->globalPosition();
        lastAt_ = pressAt_;
        setCursor(Qt::ClosedHandCursor);
        // Done at the press, before it is known whether a drag follows, to give the new wire
        // picture a head start.
        canvas_.lift(id_);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!pressed_)
            return;
        const QPointF at = event->globalPosition();
        if (!dragging_) {
            // With a start distance of 10, a move by (4, 5) adds up to 9 and is still a tap, while
            // (6, 4) reaches 10 and starts the drag.
            if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance())
                return;
            dragging_ = true;
            canvas_.beginDrag(id_);
        }
        // `lastAt_` still holds the press point on the first step, so that step includes the
        // distance spent below the threshold and the card does not trail the pointer.
        const QPointF delta = at - lastAt_;
        lastAt_ = at;
        canvas_.dragBy(id_, delta);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || !pressed_)
            return;
        pressed_ = false;
        setCursor(Qt::OpenHandCursor);
        if (dragging_) {
            dragging_ = false;
            canvas_.endDrag();
            return;
        }
        // Reached only when the press never became a drag, so this is the plain tap that selects
        // the node.
        canvas_.editor_.document().select(id_);
    }

private:
    // Paints at the origin in unscaled units, with the painter scaled once, apart from the texts.
    // Later steps cover earlier ones, so the order is shadow, body, header, texts, rings.
    void paintLook(QPainter &painter)
    {
        const VisualEditorColors colors = VisualEditorColors::of(dark_);
        const QColor kindColor = colors.kind(kind_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale_, scale_);
        // The half unit inset centres the one unit border on a pixel row at scale 1, which keeps
        // it sharp and inside the card.
        const QRectF card = Geometry::card({0, 0}).adjusted(0.5, 0.5, -0.5, -0.5);
        if (selected_) {
            // A soft shadow in the kind colour.
            painter.setPen(Qt::NoPen);
            // The rings overlap, so the glow grows stronger towards the card: one layer gives 5
            // percent, all three about 14. The widest reaches 6 units sideways and 3 up and down.
            for (int ring = 3; ring >= 1; --ring) {
                QColor glow = kindColor;
                glow.setAlphaF(0.05);
                painter.setBrush(glow);
                painter.drawRoundedRect(card.adjusted(-ring * 2, -ring, ring * 2, ring), 6 + ring, 6 + ring);
            }
        }
        QColor border = kindColor;
        if (!selected_)
            border.setAlphaF(0.65);
        painter.setPen(QPen(border, selected_ ? 1.7 : 1.0));
        painter.setBrush(colors.panel);
        painter.drawRoundedRect(card, 6, 6);
        // The header strip, tinted, with a thin line under it.
        QColor tint = kindColor;
        tint.setAlphaF(0.16);
        painter.save();
        // The strip is the whole rounded card shape cut off at 29 units, which gives it round
        // corners at the top and a straight lower edge.
        painter.setClipRect(QRectF(card.left(), card.top(), card.width(), 29));
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(card.adjusted(0.8, 0.8, -0.8, 0), 5.4, 5.4);
        painter.restore();
        QColor under = kindColor;
        under.setAlphaF(0.35);
        painter.setPen(QPen(under, 0.8));
        painter.drawLine(QPointF(card.left() + 1, card.top() + 29), QPointF(card.right() - 1, card.top() + 29));
        painter.save();
        painter.translate(card.left() + 8, card.top() + 6.5);
        paintVisualGlyph(painter, visualNodeGlyph(kind_), kindColor, 16);
        painter.restore();
        // Texts at the scaled size on an unscaled painter: a scaled painter
        // would draw every glyph through a transformed path.
        painter.save();
        // This clears the painter's own scale but not the pixmap's pixel ratio, so boxes and font
        // sizes are multiplied by `scale_` by hand below.
        painter.setTransform(QTransform());
        const auto text = [&](const QRectF &box, const QString &line, bool title) {
            QFont font = cardFont(title);
            // A pixel size must be above zero. At scale 0.05 the 9 pixel font would round to 0 and
            // is raised to 1.
            font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale_))));
            painter.setFont(font);
            const QRectF at(box.topLeft() * scale_, box.size() * scale_);
            painter.drawText(at, Qt::AlignVCenter | Qt::AlignLeft,
                             QFontMetrics(font).elidedText(line, Qt::ElideRight, int(at.width())));
        };
        painter.setPen(colors.text);
        text(QRectF(card.left() + 30, card.top(), card.width() - 36, 29), title_, true);
        painter.setPen(colors.muted);
        double y = card.top() + 35;
        for (const QString &line : summary_) {
            // Lines are 14 units apart, so the first starts 35 units below the card's top and the
            // second 49.
            text(QRectF(card.left() + 10, y, card.width() - 20, 13), line, false);
            y += 14;
        }
        painter.restore();
        const auto ring = [&](QPointF centre) {
            painter.setPen(QPen(kindColor, 1.5));
            painter.setBrush(pending_ ? colors.accent : colors.text);
            painter.drawEllipse(centre, 4.5, 4.5);
        };
        if (input_)
            ring(Geometry::inputCentre({0, 0}));
        if (output_)
            ring(Geometry::outputCentre({0, 0}));
    }

    VisualStrategyCanvas &canvas_;
    QString id_;
    VisualNodeKind kind_;
    Port *input_ = nullptr;
    Port *output_ = nullptr;
    QStringList summary_;
    QString title_;
    bool selected_ = false;
    bool pending_ = false;
    // Zero equals no usable scale, so the first `setLook` gets past its early return and places
    // the ports.
    double scale_ = 0;
    bool dark_ = true;
    JsonObject parameters_;
    QString language_;
    QPixmap picture_;
    double pictureScale_ = 0;
    // True from the moment a picture is painted until the look changes, so only a picture with the
    // right content is ever stretched to a new scale.
    bool sameLookAsPicture_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressAt_;
    QPointF lastAt_;
};

VisualStrategyCanvas::VisualStrategyCanvas(VisualStrategyEditorController &editor, QWidget *parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("visual-strategy-canvas"));
    // Qt does not clear the ground before a paint with this attribute, so `paintEvent` has to
    // cover the whole exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setMinimumSize(120, 120);
    // Made before the count and the hint bar, so those two lie above the cards.
    cardLayer_ = new CardLayer(*this);
    worker_ = new QFutureWatcher<QImage>(this);
    connect(worker_, &QFutureWatcherBase::finished, this, [this] {
        // A newer request is started by the paint this asks for.
        adoptLayer(worker_->result(), runningLayer_, true);
    });
    // Each wheel event starts the timer again, so the snapshot stays as long as events come less
    // than 150 ms apart.
    settle_.setSingleShot(true);
    settle_.setInterval(150);
    connect(&settle_, &QTimer::timeout, this, [this] { settleZoom(); });
    count_ = visualLabel(this, {.size = 10, .muted = true});
    count_->setObjectName(QStringLiteral("visual-canvas-count"));
    // Presses on the label go through to what lies under it, so panning can start there too.
    count_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hintBar_ = new QWidget(this);
    hintBar_->setObjectName(QStringLiteral("visual-canvas-hint"));
    auto *row = new QHBoxLayout(hintBar_);
    row->setContentsMargins(10, 2, 10, 4);
    row->setSpacing(6);
    hintIcon_ = new QLabel(hintBar_);
    row->addWidget(hintIcon_);
    hint_ = visualLabel(hintBar_, {.size = 9, .muted = true});
    row->addWidget(hint_);
    cancel_ = new VisualIconButton(QStringLiteral("取消连接"), Icon::visualClose, hintBar_, 22);
    cancel_->setAction([this] { editor_.document().cancelConnection(); });
    row->addWidget(cancel_);
    row->addStretch(1);
}

VisualStrategyCanvas::~VisualStrategyCanvas() = default;

// Returns null when no card has this id.
QWidget *VisualStrategyCanvas::card(const QString &id) const
{
    return cards_.value(id);
}

// Grants up to `cardsPerTurn` card pictures, then refuses until the zero timer fires on a later
// turn of the event loop. Refused cards ask again through their own timers, so a large graph
// sharpens step by step without blocking input.
bool VisualStrategyCanvas::mayPaintCard()
{
    // The budget is one turn of the event loop's worth of card pictures.
    if (!cardBudgetArmed_) {
        cardBudgetArmed_ = true;
        cardsPainted_ = 0;
        QTimer::singleShot(0, this, [this] { cardBudgetArmed_ = false; });
    }
    return ++cardsPainted_ <= cardsPerTurn;
}

void VisualStrategyCanvas::settleZoom()
{
    settle_.stop();
    if (!zooming_)
        return;
    // Cleared before the call to `sync`, which otherwise takes its short way out and leaves the
    // cards at the old scale.
    zooming_ = false;
    snapshot_ = QImage();
    cardLayer_->show();
    sync();
}

void VisualStrategyCanvas::sync()
{
    if (zooming_) {
        // The cards are hidden under the scaled picture until the zoom settles.
        count_->setText(editor_.nodeCountText());
        update();
        return;
    }
    const VisualStrategyDocument &document = editor_.document();
    const QTransform &transform = editor_.transformation();
    const double scale = editor_.scale();
    const bool dark = visualColors(this).dark;
    const std::optional<QString> &pending = document.pendingConnectionSource();
    QStringList order;
    order.reserve(document.nodes().size());
    // Set by whatever makes the cached wire image wrong. The dragged card's own movement does not
    // count, because its wires are painted live.
    bool othersMoved = false;
    QRegion dragArea;
    QHash<QString, Card *> kept;
    for (const VisualStrategyNode &node : document.nodes()) {
        if (kept.contains(node.id))
            continue; // a repeated id: the first node is the one shown
        order << node.id;
        // Cards are taken out of `cards_` as their nodes turn up, so what remains after the loop
        // belongs to nodes that are gone and is deleted.
        Card *card = cards_.take(node.id);
        if (card && card->kind() != node.kind) {
            delete card;
            card = nullptr;
        }
        if (!card) {
            card = new Card(*this, node.id, node.kind);
            card->show();
            othersMoved = true;
        }
        kept.insert(node.id, card);
        const auto known = positions_.constFind(node.id);
        if (known == positions_.constEnd() || !(*known == node.position)) {
            // The area of the wires at the old position is taken before `positions_` changes;
            // without it the old strokes would stay on screen. The area at the new position is
            // added further down.
            if (node.id == dragId_ && known != positions_.constEnd())
                dragArea += wireArea(node.id, *known);
            else
                othersMoved = true;
            positions_.insert(node.id, node.position);
        }
        const QRect geometry = transform.mapRect(Geometry::slot(node.position)).toAlignedRect();
        if (card->geometry() != geometry)
            card->setGeometry(geometry);
        card->setLook(node, node.id == document.selectedId(), pending && *pending == node.id, scale, dark);
    }
    qDeleteAll(cards_);
    cards_ = std::move(kept);
    if (order != order_) {
        // Raising the cards in document order puts later nodes on top of earlier ones.
        for (const QString &id : order)
            cards_.value(id)->raise();
        order_ = order;
        othersMoved = true;
        // Dropping old positions only here is enough, since a removed node always changes the
        // order.
        for (auto it = positions_.begin(); it != positions_.end();)
            it = cards_.contains(it.key()) ? std::next(it) : positions_.erase(it);
    }
    // The sizes are compared first because this form of `std::equal` reads as many elements from
    // the second list as the first one has.
    if (edges_.size() != document.edges().size()
        || !std::equal(edges_.begin(), edges_.end(), document.edges().begin(),
                       [](const VisualStrategyEdge &a, const VisualStrategyEdge &b) { return a.from == b.from && a.to == b.to; })) {
        edges_ = document.edges();
        othersMoved = true;
    }
    if (othersMoved)
        ++graphVersion_;
    LayerKey wanted = currentLayerKey();
    wanted.except = shownLayer_.except;
    // A drag that starts or ends only changes which wires the picture
    // leaves out: its card and wires repaint, and the new picture repaints
    // the whole once it is there.
    if (shownLayer_ != wanted) {
        update();
    } else if (!dragId_.isEmpty() && positions_.contains(dragId_)) {
        dragArea += wireArea(dragId_, positions_.value(dragId_));
        // A card without wires gives an empty region, and moving its widget already repaints what
        // it covered.
        if (!dragArea.isEmpty())
            update(dragArea);
    }
    count_->setText(editor_.nodeCountText());
    hint_->setText(editor_.hint());
    // The icon is made again only when the pending state or the theme flips, not on each step of a
    // drag.
    if (shownPending_ != pending.has_value() || dark != shownDark_) {
        shownPending_ = pending.has_value();
        shownDark_ = dark;
        const VisualEditorColors colors = visualColors(this);
        hintIcon_->setPixmap(boxIcon(pending ? Icon::link : Icon::mouse,
                                             pending ? colors.accent : colors.muted, 14)
                                 .pixmap(14, 14));
    }
    cancel_->setVisible(pending.has_value());
    count_->raise();
    hintBar_->raise();
    placeOverlays();
}

// `at` stands in for the position of `id`, so the caller can ask about the place a card has left
// as well as its new one. Wires whose other end has no known position are skipped.
QRegion VisualStrategyCanvas::wireArea(const QString &id, VisualPoint at) const
{
    // One box a wire: their union would repaint whatever lies between them.
    QRegion area;
    const QTransform &transform = editor_.transformation();
    for (const VisualStrategyEdge &edge : edges_) {
        if (edge.from != id && edge.to != id)
            continue;
        const auto from = edge.from == id ? at : positions_.value(edge.from);
        const auto to = edge.to == id ? at : positions_.value(edge.to);
        if ((edge.from != id && !positions_.contains(edge.from)) || (edge.to != id && !positions_.contains(edge.to)))
            continue;
        area += transform.mapRect(Geometry::wireBounds(Geometry::outputCentre(from), Geometry::inputCentre(to)))
                    .toAlignedRect()
                    .adjusted(-2, -2, 2, 2);
    }
    return area;
}

// With at most `asyncWires` wires the image is current on return. With more, the old image stays
// until the worker is done, so callers must cope with an outdated one.
void VisualStrategyCanvas::requestLayer()
{
    VisualWireLayerScene scene{size(), devicePixelRatioF(), editor_.transformation(), visualColors(this).dark,
                               positions_, edges_, lifted_};
    const LayerKey key{graphVersion_, scene.size, scene.ratio, scene.transform, scene.dark, scene.except};
    if (edges_.size() <= asyncWires) {
        // No repaint is asked for: `paintEvent` and `wheelEvent` use the image right away, and
        // after `lift` the wires it lacks are painted over it, so the view stays the same.
        adoptLayer(paintVisualWireLayer(scene), key, false);
        return;
    }
    // Many wires: a worker paints them from copies while the old picture
    // shows; the newest request wins.
    if (worker_->isRunning())
        return;
    // The key is kept from the start of the work, as the graph or the view may have changed by the
    // time the image arrives.
    runningLayer_ = key;
    worker_->setFuture(QtConcurrent::run([scene = std::move(scene)] { return paintVisualWireLayer(scene); }));
}

void VisualStrategyCanvas::adoptLayer(QImage layer, const LayerKey &key, bool repaint)
{
    // Image and key must change together, since the key is what tells later paints which view and
    // which left out card the image shows.
    layer_ = std::move(layer);
    shownLayer_ = key;
    ++layerPaints_;
    if (repaint)
        update();
}

bool VisualStrategyCanvas::layerCurrent() const
{
    return !layer_.isNull() && shownLayer_ == currentLayerKey();
}

VisualStrategyCanvas::LayerKey VisualStrategyCanvas::currentLayerKey() const
{
    // Positions and edges are represented only by `graphVersion_`, so a change to them that
    // affects the image must raise it. The field order matches the key built in `requestLayer`.
    return {graphVersion_, size(), devicePixelRatioF(), editor_.transformation(), visualColors(this).dark, lifted_};
}

void VisualStrategyCanvas::paintEvent(QPaintEvent *event)
{
    if (!zooming_ && !layerCurrent())
        requestLayer();
    QPainter painter(this);
    if (zooming_) {
        painter.fillRect(event->rect(), visualColors(this).panel);
        // The left matrix applies first, taking a snapshot pixel back to the canvas and then into
        // today's view. From scale 2 to scale 3 without offset, pixel 100 goes to 50 and then to
        // 150.
        painter.setTransform(snapshotTransform_.inverted() * editor_.transformation());
        painter.drawImage(0, 0, snapshot_);
        return;
    }
    const QRect area = event->rect();
    if (shownLayer_.transform == editor_.transformation() && shownLayer_.size == size()) {
        const qreal ratio = layer_.devicePixelRatio();
        // The source rectangle is in image pixels: at ratio 2, an area at (10, 20) of 30 by 40
        // reads from (20, 40) a part of 60 by 80.
        painter.drawImage(area, layer_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
    } else {
        // The worker's picture of an earlier view, moved to this one.
        painter.fillRect(area, visualColors(this).panel);
        painter.save();
        painter.setTransform(shownLayer_.transform.inverted() * editor_.transformation());
        painter.drawImage(0, 0, layer_);
        painter.restore();
    }
    painter.resetTransform();
    paintLeftOutWires(painter, editor_.transformation());
}

void VisualStrategyCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    cardLayer_->setGeometry(rect());
    placeOverlays();
    // The viewport is set first in the condition, so the editor learns of each resize even when no
    // `firstLayout` is set.
    if (editor_.setViewport(QSizeF(size())) && firstLayout)
        firstLayout();
}

// Called after a resize and after each full `sync`, because new texts change the sizes of the
// overlays too.
void VisualStrategyCanvas::placeOverlays()
{
    count_->adjustSize();
    count_->move(12, 8);
    hintBar_->adjustSize();
    hintBar_->setGeometry(0, height() - hintBar_->sizeHint().height(), width(), hintBar_->sizeHint().height());
}

void VisualStrategyCanvas::lift(const QString &id)
{
    if (lifted_ == id)
        return;
    // The release does not clear this. The image goes on leaving out the last pressed card's wires
    // until another card is pressed.
    lifted_ = id;
    // The picture without this card's wires is made while the button is
    // held, so a drag that follows moves them without the old ones showing
    // in the picture; until it is there the shown one serves.
    if (!layerCurrent())
        requestLayer();
}

void VisualStrategyCanvas::paintLeftOutWires(QPainter &painter, const QTransform &transform) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform, true);
    const QColor color = visualColors(this).muted;
    // Taken from the shown image and not from `lifted_`, which may be ahead of it while a worker
    // runs. Painting by `lifted_` would then lose some wires and double others.
    const QString &leftOut = shownLayer_.except;
    if (!leftOut.isEmpty())
        paintVisualWires(painter, color, positions_, edges_, leftOut, QString());
    // The shown image may still hold the dragged card's wires, so they are also painted at their
    // new place. Passing `leftOut` keeps a wire between the two cards from being painted twice.
    if (!dragId_.isEmpty() && dragId_ != leftOut)
        paintVisualWires(painter, color, positions_, edges_, dragId_, leftOut);
    painter.restore();
}

void VisualStrategyCanvas::beginDrag(const QString &id)
{
    // Set before the document is told, so a `sync` set off by the move already treats this card as
    // the dragged one.
    dragId_ = id;
    editor_.document().beginMove(id);
}

void VisualStrategyCanvas::dragBy(const QString &id, QPointF pixels)
{
    const double scale = editor_.scale();
    // Screen pixels become canvas units: 30 pixels at scale 1.5 move the node by 20.
    editor_.document().move(id, {pixels.x() / scale, pixels.y() / scale});
}

void VisualStrategyCanvas::endDrag()
{
    // `lifted_` stays, and with it the live painting of this card's wires. Its new position never
    // raised `graphVersion_`, so the image takes it in only when another card is lifted or
    // something else changes the key.
    dragId_.clear();
    update();
}

void VisualStrategyCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    panning_ = true;
    panFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void VisualStrategyCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!panning_)
        return;
    const QPointF at = event->position();
    editor_.pan(at - panFrom_);
    // Moved along each time, so every step pans only by what is new since the last event.
    panFrom_ = at;
}

void VisualStrategyCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    panning_ = false;
    unsetCursor();
}

void VisualStrategyCanvas::wheelEvent(QWheelEvent *event)
{
    // A common wheel reports 120 for one notch. Finer devices send less, so 30 gives a quarter
    // notch; a purely sideways turn gives 0 and is dropped.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    if (!zooming_) {
        // One picture of ground, wires and cards, shown scaled while the
        // wheel turns; the cards come back at the new scale once it stops.
        if (!layerCurrent())
            requestLayer();
        // The two images share their data until the painter below writes to the snapshot, which
        // then gets its own copy. `layer_` therefore stays without cards.
        snapshot_ = layer_;
        QPainter painter(&snapshot_);
        // The cards lie in today's view; the picture may be of an earlier one.
        paintLeftOutWires(painter, shownLayer_.transform);
        painter.setTransform(editor_.transformation().inverted() * shownLayer_.transform);
        // Only the children are drawn, as a background from the layer itself would cover the
        // wires.
        cardLayer_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        snapshotTransform_ = shownLayer_.transform;
        cardLayer_->hide();
        // Set before `zoomAt`, so a `sync` that follows from it only updates the count and
        // repaints instead of moving hidden cards at every notch.
        zooming_ = true;
    }
    settle_.start();
    // Notches add up as powers: two multiply the scale by the step squared, and a negative turn
    // uses the reciprocal.
    editor_.zoomAt(std::pow(Geometry::wheelZoomStep, notches), event->position());
    event->accept();
}

void VisualStrategyCanvas::changeEvent(QEvent *event)
{
    // Only the ports' tool tips are renewed here. Titles and summaries follow in `setLook`, which
    // compares the language code.
    if (event->type() == QEvent::LanguageChange)
        for (Card *card : std::as_const(cards_))
            card->retranslate();
    if (event->type() == QEvent::PaletteChange) {
        // The layer key knows only dark or light, so a new palette of the same darkness would
        // otherwise leave the old image in place.
        ++graphVersion_;
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace tavrin
