#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_shaped_text.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_text_measure.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_shared_look.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "theme/composition_role_colors.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>
#include <cmath>

namespace tavrin {

CompositionColors CompositionColors::of(const QWidget *context)
{
    const Brightness brightness = FullDesktopPalette::isDark(context) ? Brightness::dark : Brightness::light;
    const CompositionSchemeRoleColors &roles = compositionSchemeRoleColors(brightness);
    const CompositionRoleColors &shared = compositionRoleColors(brightness);
    CompositionColors c;
    c.text = QColor::fromRgba(roles.text);
    c.muted = QColor::fromRgba(roles.muted);
    c.frame = QColor::fromRgba(roles.frame);
    c.line = QColor::fromRgba(roles.line);
    c.bar = QColor::fromRgba(roles.bar);
    c.control = QColor::fromRgba(roles.control);
    c.warning = QColor::fromRgba(roles.warning);
    c.success = QColor::fromRgba(roles.success);
    c.accent = QColor::fromRgba(roles.accent);
    c.primary = QColor::fromRgba(shared.primary);
    c.onPrimary = QColor::fromRgba(shared.onPrimary);
    c.violet = QColor::fromRgba(shared.violet);
    c.red = QColor::fromRgba(roles.red);
    c.card = QColor::fromRgba(roles.card);
    return c;
}

QColor CompositionColors::category(const QString &category) const
{
    if (category == u"条件与事件")
        return success;
    if (category == u"交易动作")
        return warning;
    if (category == u"状态与时间")
        return violet;
    return accent;
}

Icon compositionNodeGlyph(const QString &kind)
{
    if (kind == u"bars")
        return Icon::compositionCandles;
    if (kind == u"entry")
        return Icon::compositionLogin;
    if (kind == u"exit")
        return Icon::compositionLogout;
    if (kind == u"compare" || kind == u"crossUp" || kind == u"crossDown")
        return Icon::compositionCompare;
    if (kind == u"and" || kind == u"or" || kind == u"not")
        return Icon::compositionFunnel;
    if (kind == u"delay" || kind == u"wait")
        return Icon::compositionClock;
    if (kind == u"parameter")
        return Icon::compositionSliders;
    return Icon::compositionChart;
}

QIcon compositionGlyphIcon(Icon glyph, const QColor &color, int side)
{
    // The editor's views are built again on every change of the composition
    // with the same few icons; a picture depends only on its glyph, colour
    // and size. Kept for the process (never destroyed after the
    // application object).
    static auto *drawn = new QHash<quint64, QIcon>;
    const quint64 key = (quint64(glyph) << 48) | (quint64(side & 0xFFFF) << 32) | color.rgba();
    if (const auto found = drawn->constFind(key); found != drawn->cend())
        return *found;
    if (drawn->size() > 512)
        drawn->clear();
    const QIcon icon(boxIconPixmap(glyph, side, color, 2));
    drawn->insert(key, icon);
    return icon;
}

QFont compositionFont(int size, bool bold)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(size);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

namespace {

// The measures of plain labels, shared by every label of the editor: its
// views are built again on every change of the composition, with mostly
// the same texts, and measuring a text means shaping it anew each time
// (Chinese text through the fallback fonts is dear). A measure depends
// only on what its key holds.
QHash<QString, QSize> &sharedLabelMeasures()
{
    static QHash<QString, QSize> measures;
    if (measures.size() > 4096)
        measures.clear();
    return measures;
}

// A label that remembers what it measured for its text: pages of the
// property panel are laid out again whenever they are shown, and views
// are rebuilt with the same texts.
class CompositionTextLabel final : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        if (plain())
            return shared(u'h', width, [&] { return QSize(0, plainLabelSize(*this, width, bounds()).height()); }).height();
        if (text() != measuredText_ || font() != measuredFont_ || wordWrap() != measuredWrap_) {
            heights_.clear();
            measuredText_ = text();
            measuredFont_ = font();
            measuredWrap_ = wordWrap();
        }
        if (const auto found = heights_.constFind(width); found != heights_.constEnd())
            return *found;
        const int height = QLabel::heightForWidth(width);
        if (heights_.size() >= 8)
            heights_.clear();
        heights_.insert(width, height);
        return height;
    }

    QSize sizeHint() const override
    {
        ensurePolished();
        return plain() ? shared(u's', 0, [this] { return plainLabelSize(*this, -1, bounds()); }) : QLabel::sizeHint();
    }

    QSize minimumSizeHint() const override
    {
        ensurePolished();
        if (!plain())
            return QLabel::minimumSizeHint();
        return shared(u'm', 0, [this] {
            // QLabel's: as narrow as its widest word, as high as one line
            // (or its hint, when that is lower).
            const std::function<QSize(int)> laidOut = bounds();
            QSize least(plainLabelSize(*this, 0, laidOut).width(), plainLabelSize(*this, QWIDGETSIZE_MAX, laidOut).height());
            least.setHeight(std::min(least.height(), sizeHint().height()));
            return least;
        });
    }

private:
    // Plain text drawn by the label itself, without margins, indent, frame
    // or selection.
    bool plain() const
    {
        return !text().isEmpty() && textFormat() == Qt::PlainText && margin() == 0 && indent() < 0
               && frameShape() == QFrame::NoFrame && !buddy()
               && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable));
    }

    // The text's bounds at an inner width. A text that fits on one line
    // is laid out at any width it fits in as on that one line, so its
    // one-line bounds, laid out once, answer for every such width: a
    // renamed text is asked at half a dozen widths, most of them wider
    // than its line. The same holds for any width laid out at: the text
    // breaks into the same lines at every width from its widest line up
    // to that width (each line still fits, and no word that went to the
    // next line fits any better), so a size hint's trial widths also
    // answer for the width the layout then asks it at.
    std::function<QSize(int)> bounds() const
    {
        return [this](int width) {
            const QSize oneLine = shared(u'n', 0, [this] { return shapedText().bounds(plainLabelOneLineWidth(*this)); });
            // A text that does not wrap keeps its lines at every width.
            if (width >= oneLine.width() || !wordWrap())
                return oneLine;
            for (const auto &[laidOutAt, size] : std::as_const(laidOut_)) {
                if (size.width() <= width && width <= laidOutAt)
                    return size;
            }
            const QSize size = shapedText().bounds(width);
            if (laidOut_.size() >= 8)
                laidOut_.clear();
            laidOut_.append({width, size});
            return size;
        };
    }

    // The label's text shaped once for its font and flags, broken into
    // lines at each width asked.
    CompositionShapedText &shapedText() const
    {
        const int flags = plainLabelFlags(*this);
        if (!shaped_ || shapedFor_ != std::tuple(text(), font(), flags)) {
            shaped_ = std::make_unique<CompositionShapedText>(text(), font(), flags);
            shapedFor_ = std::tuple(text(), font(), flags);
        }
        return *shaped_;
    }

    // What a measure depends on besides the width; while it stays, the
    // label answers from its own memo without spelling the shared key.
    struct Measured {
        QString text;
        QFont font;
        QMargins margins;
        int flags = 0;
        QSize least;
        int widest = 0;
        bool operator==(const Measured &) const = default;
    };

    QSize shared(QChar kind, int width, const std::function<QSize()> &measure) const
    {
        const QSize least = minimumSize();
        const QMargins margins = contentsMargins();
        Measured now{text(), font(), margins, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), least, maximumWidth()};
        if (!(now == measured_)) {
            measured_ = std::move(now);
            memo_.clear();
            laidOut_.clear();
        }
        const quint64 slot = quint64(kind.unicode()) << 32 | quint32(width);
        if (const auto found = memo_.constFind(slot); found != memo_.constEnd())
            return *found;
        if (memo_.size() >= 16)
            memo_.clear();
        return *memo_.insert(slot, sharedMeasure(kind, width, measure));
    }

    QSize sharedMeasure(QChar kind, int width, const std::function<QSize()> &measure) const
    {
        const QSize least = minimumSize();
        const QMargins margins = contentsMargins();
        const QString key = QString(kind) + QString::number(width) + u'|' + font().key() + u'|'
                            + QStringLiteral("%1,%2,%3,%4|").arg(margins.left()).arg(margins.top()).arg(margins.right()).arg(margins.bottom())
                            + QString::number(int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0)) + u'|'
                            + QString::number(least.width()) + u'x' + QString::number(least.height()) + u'|'
                            + QString::number(maximumWidth()) + u'|' + text();
        QHash<QString, QSize> &measures = sharedLabelMeasures();
        if (const auto found = measures.constFind(key); found != measures.constEnd())
            return *found;
        const QSize measured = measure();
        measures.insert(key, measured);
        return measured;
    }

protected:
    void changeEvent(QEvent *event) override
    {
        heights_.clear();
        memo_.clear();
        laidOut_.clear();
        QLabel::changeEvent(event);
    }

    // A plain label's text is drawn once per look and size and copied
    // after: the editor's views repaint the same texts often, and shaping
    // Chinese text through the fallback fonts is dear.
    void paintEvent(QPaintEvent *event) override
    {
        if (!plain()) {
            QLabel::paintEvent(event);
            return;
        }
        const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags = int(QStyle::visualAlignment(direction, alignment())) | (wordWrap() ? Qt::TextWordWrap : 0)
                          | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QString look = QStringLiteral("label|") + font().key() + u'|'
                             + QString::number(palette().color(group, foregroundRole()).rgba(), 16) + u'|'
                             + QString::number(flags) + u'|' + QString::number(isEnabled()) + u'|' + text();
        QPainter painter(this);
        paintCompositionLook(painter, contentsRect(), look, Qt::transparent, devicePixelRatioF(), [this, flags](QPainter &into, const QRect &box) {
            into.setFont(font());
            // The text measured is drawn from the glyphs shaped to measure
            // it, in the pen the style draws an enabled item's text in.
            bool drawn = false;
            if (isEnabled() && foregroundRole() != QPalette::NoRole) {
                const QPen pen = into.pen();
                into.setPen(QPen(palette().brush(foregroundRole()), pen.widthF()));
                drawn = shapedText().draw(into, box, flags);
                into.setPen(pen);
            }
            if (!drawn)
                style()->drawItemText(&into, box, flags, palette(), isEnabled(), text(), foregroundRole());
        });
    }

private:
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable bool measuredWrap_ = false;
    mutable QHash<int, int> heights_;
    mutable Measured measured_;
    mutable QHash<quint64, QSize> memo_;
    // The inner widths the text was laid out at, with its bounds there.
    mutable QList<std::pair<int, QSize>> laidOut_;
    mutable std::unique_ptr<CompositionShapedText> shaped_;
    mutable std::tuple<QString, QFont, int> shapedFor_;
};

} // namespace

QLabel *compositionText(const QString &text, QWidget *parent, int size, bool bold, bool muted, bool raw)
{
    auto *label = new CompositionTextLabel(raw ? text : fullDesktopText(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(compositionFont(size, bold));
    const CompositionColors colors = CompositionColors::of(parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, muted ? colors.muted : colors.text);
    label->setPalette(palette);
    return label;
}

namespace {

class SelectOnPointer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter) {
            static_cast<QLabel *>(watched)->setTextInteractionFlags(Qt::TextSelectableByMouse);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void selectableWhenPointed(QLabel *label)
{
    label->setCursor(Qt::IBeamCursor);
    label->installEventFilter(new SelectOnPointer(label));
}

namespace {

// A new button knows its glyph and kind; reading them back from its
// properties is a look-up by name.
void styleCompositionButton(QAbstractButton *button, Icon glyph, bool iconOnly, bool primary)
{
    const CompositionColors c = CompositionColors::of(button);
    button->setIcon(compositionGlyphIcon(glyph, primary ? c.onPrimary : c.muted, iconOnly ? 16 : 14));
    const QColor background = iconOnly ? QColor(Qt::transparent) : (primary ? c.primary : c.control);
    button->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border:%3;border-radius:4px;padding:0 %4px;}"
                                         "QToolButton:disabled{color:%5;}"
                                         "QToolButton:hover{border-color:%6;}")
                              .arg(background.name(QColor::HexArgb), (primary ? c.onPrimary : c.text).name(),
                                   iconOnly ? QStringLiteral("none") : QStringLiteral("1px solid ") + c.line.name(),
                                   QString::number(iconOnly ? 6 : 10), c.muted.name(), c.accent.name()));
}

} // namespace

void restyleCompositionButton(QAbstractButton *button, bool primary)
{
    styleCompositionButton(button, static_cast<Icon>(button->property("compositionGlyph").toInt()),
                           button->property("compositionIconOnly").toBool(), primary);
}

QAbstractButton *compositionButton(const QString &label, Icon glyph, std::function<void()> action,
                                   QWidget *parent, bool primary)
{
    auto *button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(fullDesktopText(label));
    button->setFont(compositionFont(11));
    button->setIconSize(QSize(14, 14));
    button->setMinimumHeight(30);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("compositionGlyph", int(glyph));
    button->setEnabled(static_cast<bool>(action));
    if (action)
        QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] { action(); });
    styleCompositionButton(button, glyph, false, primary);
    return button;
}

QAbstractButton *compositionIconButton(const QString &tooltip, Icon glyph, std::function<void()> action,
                                       QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(fullDesktopText(tooltip));
    button->setIconSize(QSize(16, 16));
    button->setMinimumSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("compositionGlyph", int(glyph));
    button->setProperty("compositionIconOnly", true);
    button->setEnabled(static_cast<bool>(action));
    if (action)
        QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] { action(); });
    styleCompositionButton(button, glyph, true, false);
    return button;
}

void paintCompositionLook(QPainter &painter, const QRect &box, const QString &look, const QColor &background, qreal ratio,
                          const std::function<void(QPainter &, const QRect &)> &draw)
{
    paintSharedLook(painter, box, QStringLiteral("composition-look|") + look, background, ratio, draw);
}

void CompositionFramedBox::paintEvent(QPaintEvent *event)
{
    const CompositionColors colors = CompositionColors::of(this);
    QPainter painter(this);
    // A box far taller than its shown part (a long rule card) is drawn as
    // the shown band: an outline of thousands of rows costs its rows even
    // where it is clipped. Ends out of the band lie beyond the clip.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRect exposed = event->rect();
    constexpr int beyond = 8;
    box.setTop(std::max(box.top(), qreal(exposed.top() - beyond) + 0.5));
    box.setBottom(std::min(box.bottom(), qreal(exposed.bottom() + beyond) + 0.5));
    paintCompositionRoundedBox(painter, box, colors.frame, colors.line);
}

void paintCompositionRoundedBox(QPainter &painter, const QRectF &box, const QColor &fill, const QColor &line)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(line);
    painter.setBrush(fill);
    // Past the corners' arcs and the outline's antialiasing, every pixel
    // is the fill's alone. Four ring pieces cost more than one small box.
    constexpr int ring = 8;
    constexpr qint64 leastInside = 200000;
    const QRect outer = box.toAlignedRect().adjusted(-1, -1, 1, 1);
    const QRect inside = outer.adjusted(ring, ring, -ring, -ring);
    if (fill.alpha() != 255 || inside.isEmpty() || qint64(inside.width()) * inside.height() < leastInside
        || painter.deviceTransform().type() > QTransform::TxTranslate) {
        painter.drawRoundedRect(box, 5, 5);
        painter.restore();
        return;
    }
    const QRect strips[] = {QRect(outer.left(), outer.top(), outer.width(), ring),
                            QRect(outer.left(), inside.bottom() + 1, outer.width(), ring),
                            QRect(outer.left(), inside.top(), ring, inside.height()),
                            QRect(inside.right() + 1, inside.top(), ring, inside.height())};
    // Each strip is drawn from a box cut a little past the strip's own
    // rows or columns: inside the strip its edges and corners are the
    // box's, and its short outline costs a fraction of the whole box's.
    constexpr qreal past = 2 * ring;
    for (const QRect &strip : strips) {
        const QRectF cut(QPointF(std::max(box.left(), strip.left() - past), std::max(box.top(), strip.top() - past)),
                         QPointF(std::min(box.right(), strip.right() + 1 + past), std::min(box.bottom(), strip.bottom() + 1 + past)));
        painter.save();
        painter.setClipRect(strip, Qt::IntersectClip);
        painter.drawRoundedRect(cut, 5, 5);
        painter.restore();
    }
    painter.fillRect(inside, fill);
    painter.restore();
}

QHBoxLayout *compositionSectionBar(QVBoxLayout *column, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setFixedHeight(40);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, CompositionColors::of(parent).bar);
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    column->addWidget(bar);
    return row;
}

void keepScrollBarRoom(QAbstractScrollArea *scroll)
{
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar *bar = scroll->verticalScrollBar();
    const auto follow = [bar](int minimum, int maximum) { bar->setVisible(maximum > minimum); };
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, follow);
    follow(bar->minimum(), bar->maximum());
}

QVBoxLayout *compositionScrollingColumn(QWidget *owner, int margin)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(owner);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    // The scroll area fills its widget; the frame behind should show.
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    return column;
}

} // namespace tavrin
