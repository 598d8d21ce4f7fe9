/*
 * Supplies the editor's shared text, button, tab, dropdown and frame widgets, with colours taken
 * from the theme of the widget or its parent. Painted widgets look the colours up during painting
 * and so follow a theme change at the next repaint, while the factory functions fix them in a
 * palette or style sheet when called. Clickable buttons get their behaviour through setAction(),
 * which also decides whether they are enabled. Labels are kept untranslated and translated when
 * shown or measured, so object names stay the same in every language.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_strategy_editor_controller.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/utils/clock/clock_animation.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QFont interFont(double size, bool bold)
{
    TextStyle style;
    style.fontFamily = QStringLiteral("Inter");
    style.fontSize = size;
    style.fontWeight = bold ? 600 : 400;
    return style.toFont();
}

} // namespace

VisualEditorColors visualColors(const QWidget *view)
{
    return VisualEditorColors::of(FullDesktopPalette::isDark(view));
}

FinancialText *visualText(const QString &text, QWidget *parent, VisualTextOptions options)
{
    const VisualEditorColors colors = visualColors(parent);
    TextStyle style;
    style.fontFamily = QStringLiteral("Inter");
    style.fontSize = options.size;
    style.fontWeight = options.bold ? 600 : 400;
    // An explicit colour wins over muted, and muted wins over the normal text colour;
    // visualLabel() keeps the same order.
    style.color = (options.color ? *options.color : options.muted ? colors.muted : colors.text).rgba();
    FinancialTextOptions textOptions;
    textOptions.style = style;
    textOptions.maxLines = options.maxLines;
    textOptions.overflow = TextOverflow::ellipsis;
    textOptions.translate = options.translate;
    return new FinancialText(text, textOptions, parent);
}

QLabel *visualLabel(QWidget *parent, VisualTextOptions options)
{
    const VisualEditorColors colors = visualColors(parent);
    // Wrapped labels are asked their height many times a layout pass.
    auto *label = new WrappedTextLabel(parent);
    // Plain text keeps a message containing "<" or "&" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(interFont(options.size, options.bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, options.color ? *options.color : options.muted ? colors.muted : colors.text);
    label->setPalette(palette);
    return label;
}

VisualActionButton::VisualActionButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // No action exists yet at construction; setAction() enables the button once it gets one.
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) {
            // The action may rebuild the panel this button sits in.
            const std::function<void()> action = action_;
            action();
        }
    });
}

void VisualActionButton::setAction(std::function<void()> action)
{
    const bool had = bool(action_);
    action_ = std::move(action);
    // The second test also repairs an enabled state changed from outside, such as a button with an
    // action that was disabled. Replacing one action by another on an enabled button needs no
    // repaint and skips this block.
    if (had != bool(action_) || isEnabled() != had) {
        setEnabled(bool(action_));
        update();
    }
}

VisualIconButton::VisualIconButton(const QString &label, Icon glyph, QWidget *parent, int side)
    : VisualActionButton(parent), label_(label), glyph_(glyph), side_(side)
{
    // The name uses the untranslated label, so lookups by name do not depend on the language.
    setObjectName(QStringLiteral("visual-action-") + label);
    setFixedSize(side, side);
    setToolTip(fullDesktopText(label));
}

void VisualIconButton::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void VisualIconButton::setGlyph(Icon glyph, std::optional<QColor> color)
{
    // The colour is part of the comparison: calling this without one drops an earlier own colour
    // and goes back to the theme's ink.
    if (glyph == glyph_ && color == color_)
        return;
    glyph_ = glyph;
    color_ = color;
    update();
}

void VisualIconButton::changeEvent(QEvent *event)
{
    // The tool tip holds text that is already translated, so it has to be set again; a chip needs
    // no such step for its label, which it translates while painting.
    if (event->type() == QEvent::LanguageChange)
        setToolTip(fullDesktopText(label_));
    QAbstractButton::changeEvent(event);
}

void VisualIconButton::paintEvent(QPaintEvent *)
{
    const VisualEditorColors colors = visualColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.selectedFill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    } else if (underMouse() && isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.field);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
    // The button's own colour comes before the accent of a selected one, and the disabled look
    // below overrides both.
    QColor ink = color_ ? *color_ : selected_ ? colors.accent : colors.text;
    if (!isEnabled()) {
        ink = colors.muted;
        ink.setAlphaF(0.35);
    }
    // The glyph takes 60% of the side and is centred: with a side of 26 it is 15.6 wide and starts
    // 5.2 from each edge.
    const qreal glyphSide = side_ * 0.6;
    painter.translate((width() - glyphSide) / 2, (height() - glyphSide) / 2);
    paintVisualGlyph(painter, glyph_, ink, glyphSide);
}

VisualChipButton::VisualChipButton(const QString &label, Icon glyph, QWidget *parent, bool primary)
    : VisualActionButton(parent), label_(label), glyph_(glyph), primary_(primary)
{
    setFixedHeight(26);
}

void VisualChipButton::setLabel(const QString &label)
{
    if (label == label_)
        return;
    label_ = label;
    // The preferred width depends on the label, so the layout has to ask for it again; a repaint
    // alone would leave a longer label cut off.
    updateGeometry();
    update();
}

void VisualChipButton::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

QSize VisualChipButton::sizeHint() const
{
    const QFontMetricsF metrics(interFont(10, primary_));
    // The extra 34 pixels match paintEvent(), where the text starts at 28 and ends 6 before the
    // right edge. A text 40.3 wide gives 41 + 34 = 75, and painting then has 75 - 34 = 41 for it.
    // Change both places together.
    return QSize(int(std::ceil(metrics.horizontalAdvance(fullDesktopText(label_)))) + 10 + 14 + 6 + 4, 26);
}

void VisualChipButton::changeEvent(QEvent *event)
{
    // The translated label may have another width, so the size hint is out of date after a
    // language change.
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

void VisualChipButton::paintEvent(QPaintEvent *)
{
    const VisualEditorColors colors = visualColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);
    // A selected chip draws its body 1.5 pixels inside its bounds instead of 0.5, which leaves
    // room for the accent outline drawn at 0.6.
    const QRectF box = QRectF(rect()).adjusted(selected_ ? 1.5 : 0.5, selected_ ? 1.5 : 0.5, selected_ ? -1.5 : -0.5,
                                               selected_ ? -1.5 : -0.5);
    painter.setPen(primary_ ? Qt::NoPen : QPen(colors.line, 1));
    painter.setBrush(primary_ ? colors.primary : colors.field);
    painter.drawRoundedRect(box, 6, 6);
    if (selected_) {
        painter.setPen(QPen(colors.accent, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 7, 7);
    }
    const QColor ink = primary_ ? colors.primaryInk : colors.text;
    // The shift for the glyph has to be undone before the text is drawn, since the text rectangle
    // is given in the chip's own coordinates.
    painter.save();
    painter.translate(10, (height() - 13) / 2.0);
    paintVisualGlyph(painter, glyph_, ink, 13);
    painter.restore();
    painter.setPen(ink);
    painter.setFont(interFont(10, primary_));
    painter.drawText(QRectF(10 + 13 + 5, 0, width() - 28 - 6, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     fullDesktopText(label_));
}

QScrollArea *visualScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAutoFillBackground(false);
    // The viewport is a widget of its own with its own fill, so it has to be turned off besides
    // that of the scroll area.
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QWidget *visualDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedSize(1, 18);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, visualColors(parent).line);
    line->setPalette(palette);
    return line;
}

QLabel *visualBadge(const QString &text, QWidget *parent)
{
    const VisualEditorColors colors = visualColors(parent);
    FinancialText *badge = visualText(text, parent, {.size = 9, .muted = true, .maxLines = 1});
    badge->setStyleSheet(QStringLiteral("border:1px solid %1;border-radius:4px;padding:1px 5px;").arg(colors.line.name()));
    // The fixed policy keeps the badge at its text's size, so a layout does not stretch the border
    // along the row.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

QWidget *visualPropertyHeading(const QString &text, QWidget *parent)
{
    const VisualEditorColors colors = visualColors(parent);
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 6, 0, 4);
    column->setSpacing(6);
    auto *line = new QFrame(box);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(colors.line.name()));
    column->addWidget(line);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    auto *arrow = new QLabel(box);
    arrow->setPixmap(boxIcon(Icon::expandArrow, colors.muted, 14).pixmap(14, 14));
    row->addWidget(arrow);
    row->addWidget(visualText(text, box, {.bold = true, .maxLines = 1}), 1);
    column->addLayout(row);
    return box;
}

QString visualFieldStyle(const VisualEditorColors &colors, double size)
{
    return QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:5px;padding:3px 6px;"
                          "font-family:Inter;font-size:%4px;}"
                          "QLineEdit:focus{border-color:%5;}")
        .arg(colors.field.name(), colors.text.name(), colors.line.name(), QString::number(size), colors.accent.name());
}

// One tab of the bar, which may be given another label during its life. It keeps the label
// untranslated, so the bar can report it to its callback, and translates it through shownText()
// only for measuring and painting.
class VisualTabBar::Tab : public QAbstractButton {
public:
    Tab(const QString &label, QWidget *parent) : QAbstractButton(parent), label_(label)
    {
        setObjectName(QStringLiteral("visual-tab-") + label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(28);
        // The animation only changes a number; each step asks for a repaint, and paintEvent()
        // reads the current value.
        fill_.onStep([this](double) { update(); });
    }
    void setLabel(const QString &label)
    {
        if (label == label_)
            return;
        label_ = label;
        // The bar reuses tabs for other labels, so the object name has to move along with the
        // label.
        setObjectName(QStringLiteral("visual-tab-") + label);
        updateGeometry();
        update();
    }
    const QString &label() const noexcept { return label_; }
    // A tab made selected shows its fill at once; a later change fades
    // the fill in or out.
    void setSelected(bool selected)
    {
        // Until the first call placed_ is false, so even a first call with false, which equals the
        // initial selected_, gets through and places the fill without a fade.
        if (placed_ && selected == selected_)
            return;
        selected_ = selected;
        if (placed_)
            fill_.start(fill_.value(), selected ? 1 : 0);
        else
            fill_.standAt(selected ? 1 : 0);
        placed_ = true;
        update();
    }
    QSize sizeHint() const override
    {
        // The width is measured in bold even for an unselected tab, which is painted in regular
        // weight, so selecting a tab does not shift its neighbours.
        const QFontMetricsF metrics(interFont(10, true));
        return QSize(int(std::ceil(metrics.horizontalAdvance(VisualStrategyEditorController::shownText(label_)))) + 20, 28);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            updateGeometry();
        QAbstractButton::changeEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        const VisualEditorColors colors = visualColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (const double shown = fill_.value(); shown > 0) {
            QColor fill = colors.selectedFill;
            // The fade scales the fill's own alpha: at a value of 0.5 a colour with alpha 0.8 is
            // painted with 0.4.
            fill.setAlphaF(float(fill.alphaF() * shown));
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, -2), 4, 4);
        }
        painter.setPen(selected_ ? colors.accent : colors.muted);
        painter.setFont(interFont(10, selected_));
        painter.drawText(rect(), Qt::AlignCenter, VisualStrategyEditorController::shownText(label_));
    }

private:
    QString label_;
    bool selected_ = false;
    bool placed_ = false;
    ClockAnimation fill_{std::chrono::milliseconds(200), QEasingCurve::OutCubic};
};

VisualTabBar::VisualTabBar(std::function<void(const QString &)> chosen, QWidget *parent, bool vertical)
    : QWidget(parent), chosen_(std::move(chosen))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QWidget(this);
    box_ = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(inner)) : new QHBoxLayout(inner);
    box_->setContentsMargins(vertical ? 0 : 4, 0, vertical ? 0 : 4, 0);
    box_->setSpacing(2);
    // This stretch stays the last item, because setTabs() inserts tab i at index i, in front of
    // it; it takes the free room and keeps the tabs together at the start.
    box_->addStretch(1);
    // A vertical bar ends here, without the scroll area and the bottom line.
    if (vertical) {
        outer->addWidget(inner);
        return;
    }
    QScrollArea *scroll = visualScrollArea(this);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(30);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(visualColors(parent).line.name()));
    outer->addWidget(line);
}

void VisualTabBar::setTabs(const QStringList &labels, const QString &selected)
{
    // Tabs belong to positions, not to labels: surplus ones are removed from the end, and those
    // that remain are relabelled in place. Going from three labels to two deletes the third tab,
    // even if the label that went away was the first.
    while (tabs_.size() > labels.size())
        delete tabs_.takeLast();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (i == tabs_.size()) {
            auto *tab = new Tab(labels[i], box_->parentWidget());
            // The tab itself is captured rather than its text, so a click reports the label the
            // tab has at that moment and not the one it was created with.
            connect(tab, &QAbstractButton::clicked, this, [this, label = tab] {
                const std::function<void(const QString &)> chosen = chosen_;
                chosen(label->label());
            });
            box_->insertWidget(int(i), tab);
            tabs_ << tab;
        }
        tabs_[i]->setLabel(labels[i]);
        // The selection is matched by label text, so a selected text that is not in the list
        // leaves all tabs unselected.
        tabs_[i]->setSelected(labels[i] == selected);
    }
}

VisualDropdown::VisualDropdown(QWidget *parent) : QComboBox(parent)
{
    applyStyle();
}

void VisualDropdown::applyStyle()
{
    const VisualEditorColors colors = visualColors(this);
    // The drop-down part keeps its room; the glyph is painted over it. A
    // sheet set anew changes the palette again, so only a new one is set.
    const QString sheet = QStringLiteral("QComboBox{background:%1;color:%2;border:1px solid %3;border-radius:5px;"
                                         "padding:0 6px;font-family:Inter;font-size:11px;}"
                                         "QComboBox::drop-down{border:none;width:18px;}"
                                         "QComboBox::down-arrow{image:none;width:0;height:0;}"
                                         "QComboBox QAbstractItemView{background:%1;color:%2;"
                                         "selection-background-color:%4;}")
                              .arg(colors.field.name(), colors.text.name(), colors.line.name(),
                                   colors.selectedFill.name());
    // Setting a sheet can raise another PaletteChange, which leads through changeEvent() back to
    // this method; the comparison ends that circle.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

void VisualDropdown::paintEvent(QPaintEvent *event)
{
    // The base class paints first, otherwise its background would cover the glyph.
    QComboBox::paintEvent(event);
    constexpr qreal side = 12;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glyph lies within the 18 pixels reserved by the style sheet: in a dropdown 112 wide it
    // runs from 94 to 106, leaving 6 at the right.
    painter.translate(width() - 6 - side, (height() - side) / 2);
    paintVisualGlyph(painter, Icon::upDown, visualColors(this).muted, side);
}

void VisualDropdown::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
    QComboBox::changeEvent(event);
}

VisualFrame::VisualFrame(QWidget *parent) : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    column_ = new QVBoxLayout(this);
    // The one-pixel margin keeps the contents off the border, which paintEvent() draws beneath the
    // children.
    column_->setContentsMargins(1, 1, 1, 1);
    column_->setSpacing(0);
}

void VisualFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Children are clipped to the rounded shape.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    // A mask does not follow the widget's size, so it is built again on each resize; its radius of
    // 5 matches the painted border.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void VisualFrame::paintEvent(QPaintEvent *)
{
    const VisualEditorColors colors = visualColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.panel);
    // The half-pixel inset puts the one-pixel line on whole pixels and keeps it inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace tavrin
