/*
 * Supplies the building blocks of the asset panels: a tab bar, a titled frame, action tiles, and
 * metrics and rows that show a label with a value. The metrics and the info row keep their data in
 * members and create their text views in build(), which is run again when the compact form is
 * entered or left, so no state may live in the views alone. Setters store the new data first and
 * then update the existing views. The two metrics choose their form from their own height in
 * resizeEvent(), while the info row is told its form by its owner.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/asset_panel_chrome.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_number.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMargins>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

QColor onFilled(const QWidget *context)
{
    return FullDesktopPalette::role(&DesktopRoleColors::onFilledAction, context);
}

// One tab of the section bar.
class SectionTab : public QAbstractButton {
public:
    SectionTab(const QString &source, bool selected, QWidget *parent) : QAbstractButton(parent), selected_(selected)
    {
        // The untranslated name serves as object name and text; sizeHint() and paintEvent()
        // translate it when they need it.
        setObjectName(source);
        setText(source);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(30);
    }

    QSize sizeHint() const override
    {
        // The width is measured in bold even for an unselected tab, which is drawn in the normal
        // weight, so selecting a tab does not change its width. The extra 28 px leave 14 px at
        // each side of the text.
        QFont font = chromeFont(12, QFont::Bold);
        return QSize(QFontMetrics(font).horizontalAdvance(fullDesktopText(text())) + 28, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0, 3, 0, 0);
        if (selected_) {
            const QColor fill = FullDesktopPalette::role(&DesktopRoleColors::filledAction, this);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            // In a tab 30 px high the rounded fill runs from y 3 to 28, and the square strip below
            // it takes the last 2 px over the full width.
            painter.drawRoundedRect(box.adjusted(0, 0, 0, -2), 4, 4);
            painter.fillRect(QRectF(box.left(), box.bottom() - 2, box.width(), 2), fill);
        }
        painter.setFont(chromeFont(12, selected_ ? QFont::Bold : QFont::Normal));
        painter.setPen(selected_ ? onFilled(this) : TradeDeskPalette::muted(this));
        painter.drawText(box, Qt::AlignCenter, fullDesktopText(text()));
    }

private:
    bool selected_;
};

// A column or row without margins.
template <typename Layout>
Layout *flush(QWidget *owner)
{
    auto *layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A metric's block (label, value) is centred in its height: a label on two
// lines would push its value half a line below the values of one-line
// neighbours. The extra lines are kept as room under the block too, so the
// value stands where a one-line label puts it and the label grows upwards.
void levelValueUnderLabel(QWidget &metric, const ChromeLabel &label, QMargins margins)
{
    QLayout *column = metric.layout();
    if (!column)
        return;
    // The width left for the label decides how many lines it wraps to. The second height, at a
    // practically unlimited width, is that of the unwrapped label, so extra is the height of the
    // added lines and 0 for a label that fits.
    const int width = metric.width() - margins.left() - margins.right();
    const int extra = std::max(0, label.heightForWidth(width) - label.heightForWidth(QWIDGETSIZE_MAX));
    // Take a metric 80 px high whose one-line block is 40 px: centred, it ends at y 60. With 16 px
    // of extra label the block is 56 px, centred in the remaining 64 px, and again ends at y 60.
    // The caller passes its basic margins each time, so the extra does not add up over repeated
    // calls.
    margins.setBottom(margins.bottom() + extra);
    // Changing the margins invalidates the layout, which requests another layout pass and leads
    // back here through event(). Writing them only when they differ lets that cycle end.
    if (column->contentsMargins() != margins)
        column->setContentsMargins(margins);
}

} // namespace

void discardAssetsView(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    // Without a parent the view is no longer deleted along with its panel, so the deleteLater()
    // below becomes its only owner.
    view->setParent(nullptr);
    view->deleteLater();
}

AssetsSectionBar::AssetsSectionBar(QStringList sections, QString selected,
                                   std::function<void(const QString &)> onSelect, QWidget *parent)
    : QWidget(parent), sections_(std::move(sections)), selected_(std::move(selected)), onSelect_(std::move(onSelect)),
      scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("assets-section-bar"));
    setFixedHeight(38);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is widened to the viewport when its tabs need less room, which gives the stretch
    // after the last tab its space and keeps the tabs at the left.
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    flush<QVBoxLayout>(this)->addWidget(scroll_);
    rebuild();
}

void AssetsSectionBar::setSelected(const QString &selected)
{
    // Selecting the current section again leaves the tabs as they are.
    if (selected == selected_)
        return;
    selected_ = selected;
    rebuild();
}

void AssetsSectionBar::changeEvent(QEvent *event)
{
    // The tabs' widths depend on the translated names, so a language switch makes new tabs that
    // are measured again.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}

// Creates all tabs anew from sections_ and selected_; a tab's selected state is fixed when it is
// constructed.
void AssetsSectionBar::rebuild()
{
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = flush<QHBoxLayout>(strip);
    row->setContentsMargins(12, 2, 12, 2);
    row->setSpacing(6);
    for (const QString &section : sections_) {
        auto *tab = new SectionTab(section, section == selected_, strip);
        // The section name is captured by value, so a tab reports its own source name whatever
        // language it is drawn in.
        connect(tab, &QAbstractButton::clicked, this, [this, section] {
            if (onSelect_)
                onSelect_(section);
        });
        row->addWidget(tab);
    }
    row->addStretch(1);
    scroll_->setWidget(strip); // deletes the old strip
    strip_ = strip;
}

AssetPanelSurface::AssetPanelSurface(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent), content_(content)
{
    auto *column = flush<QVBoxLayout>(this);
    auto *titleView = new ChromeLabel(title, 12, &TradeDeskPalette::text, this);
    titleView->setObjectName(QStringLiteral("assets-panel-title"));
    titleView->setWeight(QFont::Bold);
    titleView->setContentsMargins(12, 0, 12, 0);
    titleView->setFixedHeight(32);
    titleView->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(titleView);
    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setObjectName(QStringLiteral("assets-panel-divider"));
    column->addWidget(divider);
    // The surface takes ownership of the content, which must not be null.
    content_->setParent(this);
    column->addWidget(content_, 1);
}

void AssetPanelSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TradeDeskPalette::panel(this));
    // The divider widget only reserves a 1 px row; its line is painted here, at y 32, right below
    // the title's fixed 32 px. The title's height and this offset have to change together.
    painter.fillRect(QRect(0, 32, width(), 1), TradeDeskPalette::line(this));
}

namespace {

// A quick-action tile: the icon above the label.
class ActionTile : public QAbstractButton {
public:
    ActionTile(const QString &label, Icon glyph, bool primary, QWidget *parent)
        : QAbstractButton(parent), glyph_(glyph), primary_(primary)
    {
        setObjectName(QStringLiteral("assets-action-") + label);
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumSize(40, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        const QColor accent = TradeDeskPalette::accent(this);
        QColor fill = primary_ ? accent : FullDesktopPalette::raised(this);
        // The hover shade is worked out at paint time from underMouse(), and a disabled tile does
        // not react to the pointer.
        if (underMouse() && isEnabled())
            fill = fill.lighter(primary_ ? 110 : 125);
        painter.setPen(primary_ ? Qt::NoPen : QPen(TradeDeskPalette::line(this), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 6, 6);
        const QColor ink = !isEnabled() ? TradeDeskPalette::muted(this)
                                        : (primary_ ? QColor(Qt::white) : TradeDeskPalette::text(this));
        const QFont font = chromeFont(box.height() < 50 ? 11 : 12, QFont::DemiBold);
        const double textHeight = QFontMetricsF(font).height();
        // The icon takes the height left by the text and 14 px of spacing, within 10 to 22 px.
        // With text 15 px high, a box of 60 px would leave 31, so the icon gets 22; with text of
        // 14 px, a box of 30 px leaves 2, so it gets 10, and icon, gap and text still fit at 28
        // px.
        const double icon = std::clamp(box.height() - textHeight - 14, 10.0, 22.0);
        // Icon, 4 px gap and text are centred as one block.
        const double top = box.center().y() - (icon + 4 + textHeight) / 2;
        paintBoxIcon(painter, QRectF(box.center().x() - icon / 2, top, icon, icon), glyph_, ink);
        painter.setFont(font);
        painter.setPen(ink);
        // A translation too wide for the tile ends in an ellipsis, 3 px short of each edge.
        const QString label = QFontMetricsF(font).elidedText(fullDesktopText(text()), Qt::ElideRight, box.width() - 6);
        painter.drawText(QRectF(box.left(), top + icon + 4, box.width(), textHeight), Qt::AlignCenter, label);
    }
    void enterEvent(QEnterEvent *event) override
    {
        // Repaints the tile because its fill depends on whether the pointer is over it;
        // leaveEvent() does the same for the way out.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    Icon glyph_;
    bool primary_;
};

} // namespace

AssetsQuickActions::AssetsQuickActions(std::function<void(const QString &)> onAction, QWidget *parent)
    : QWidget(parent)
{
    auto *row = flush<QHBoxLayout>(this);
    row->setContentsMargins(9, 6, 9, 6);
    row->setSpacing(4);
    struct Tile {
        const char16_t *label;
        Icon glyph;
        bool primary;
        const char16_t *action;
    };
    // The transfer tile names the accounts section, for which the handler
    // has no action yet.
    const Tile tiles[] = {{u"入金", Icon::assetsArrowDown, true, u"入金"},
                          {u"出金", Icon::assetsArrowUp, false, u"出金"},
                          {u"划转", Icon::assetsTransfer, false, u"账户资产"}};
    for (const Tile &tile : tiles) {
        auto *button = new ActionTile(QString::fromUtf16(tile.label), tile.glyph, tile.primary, this);
        const QString action = QString::fromUtf16(tile.action);
        // No handler takes the transfer's action yet: it is drawn disabled.
        button->setEnabled(action != QStringLiteral("账户资产"));
        // Each connection holds its own copy of the handler, as the widget does not store it. With
        // an empty handler a click does nothing.
        connect(button, &QAbstractButton::clicked, this, [onAction, action] {
            if (onAction)
                onAction(action);
        });
        row->addWidget(button, 1);
    }
}

AssetsMetric::AssetsMetric(QString label, bool emphasised, QWidget *parent)
    : QWidget(parent), label_(std::move(label)), emphasised_(emphasised)
{
    // The parameter has been moved from by now, so the name is composed from the member.
    setObjectName(QStringLiteral("assets-metric-") + label_);
    // A low panel squeezes the metric into its compact form, not the
    // panel's minimum.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    build();
}

// Empty for an emphasised metric, whose value is given no direction colour. Callers that
// dereference the result therefore check emphasised_ first.
std::optional<QColor> AssetsMetric::valueColor() const
{
    if (emphasised_)
        return std::nullopt;
    return TradeDeskPalette::direction(positive_, this);
}

// Replaces the layout and the three text views by new ones in the sizes of the current form,
// filled from the stored value and detail. Pointers to the former views are invalid afterwards.
void AssetsMetric::build()
{
    // A widget refuses a second layout while it still has one, so the old one goes first. On the
    // first run these pointers are null and the deletes do nothing.
    delete layout();
    delete labelView_;
    delete valueView_;
    delete detailView_;
    auto *column = flush<QVBoxLayout>(this);
    column->setSpacing(compact_ ? 1 : 4);
    // This stretch and the one at the end centre the block vertically, which
    // levelValueUnderLabel() relies on.
    column->addStretch(1);
    // A long label takes a second line rather than losing its end, unless
    // the metric is compact.
    labelView_ = new ChromeLabel(label_, compact_ ? 10 : 11.5, &TradeDeskPalette::muted, compact_ ? 1 : 2, this);
    column->addWidget(labelView_);
    const double size = emphasised_ ? (compact_ ? 16 : 22) : (compact_ ? 13 : 16);
    valueView_ = new ChromeNumber(size, Qt::AlignLeading | Qt::AlignVCenter, this);
    valueView_->setObjectName(QStringLiteral("value"));
    valueView_->setWeight(emphasised_ ? 700 : 600);
    // Animation is off while the stored value is put into the new view, so a change of form does
    // not look like a change of value; later calls of setValue() animate.
    valueView_->setAnimate(false);
    valueView_->setValue(value_, valueColor(), label_);
    valueView_->setAnimate(true);
    column->addWidget(valueView_);
    detailView_ = new ChromeLabel(detail_.value_or(QString()), compact_ ? 9.5 : 10.5, &TradeDeskPalette::muted, this);
    // The detail is data, not a catalogue text, so it is shown as it stands.
    detailView_->setTranslated(false);
    detailView_->setVisible(detail_.has_value());
    if (detail_ && !emphasised_)
        detailView_->setFixedColor(*valueColor());
    column->addWidget(detailView_);
    column->addStretch(1);
}

void AssetsMetric::setValue(const QString &value, const std::optional<QString> &detail, bool positive)
{
    // Compared before positive_ is overwritten below, as the old direction is lost after that.
    const bool recolour = positive != positive_;
    value_ = value;
    detail_ = detail;
    positive_ = positive;
    valueView_->setValue(value_, valueColor(), label_);
    detailView_->setSource(detail_.value_or(QString()));
    detailView_->setVisible(detail_.has_value());
    if (recolour && !emphasised_)
        detailView_->setFixedColor(*valueColor());
}

QString AssetsMetric::valueText() const { return valueView_->text(); }

QString AssetsMetric::detailText() const { return detail_.value_or(QString()); }

void AssetsMetric::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The views are rebuilt only when the height crosses the limit: 55 px is compact, 56 px is
    // not. Resizing within one form keeps the views and any running animation.
    const bool compact = height() < compactBelow;
    if (compact != compact_) {
        compact_ = compact;
        build();
    }
    // Runs after a possible rebuild so that it measures the current label, and on every resize
    // because the width decides how the label wraps.
    levelValueUnderLabel(*this, *labelView_, {});
}

bool AssetsMetric::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The label's text changed (a language switch): its lines may too.
    if (event->type() == QEvent::LayoutRequest)
        levelValueUnderLabel(*this, *labelView_, {});
    return handled;
}

void AssetsMetric::changeEvent(QEvent *event)
{
    // The detail holds a resolved colour, not a palette role, so it is fetched again when the
    // style changes. The null check covers an event that arrives before build() has made the view.
    if (event->type() == QEvent::StyleChange && detailView_ && detail_ && !emphasised_)
        detailView_->setFixedColor(*valueColor());
    QWidget::changeEvent(event);
}

AssetsSmallMetric::AssetsSmallMetric(QString label, QWidget *parent) : QWidget(parent), label_(std::move(label))
{
    setObjectName(QStringLiteral("assets-small-metric-") + label_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    build();
}

// Works like AssetsMetric::build(), without a detail line and with the tile's inner margins, which
// shrink in the compact form.
void AssetsSmallMetric::build()
{
    delete layout();
    delete labelView_;
    delete valueView_;
    auto *column = flush<QVBoxLayout>(this);
    column->setContentsMargins(margins());
    column->setSpacing(compact_ ? 1 : 4);
    column->addStretch(1);
    labelView_ = new ChromeLabel(label_, compact_ ? 10 : 11, &TradeDeskPalette::muted, compact_ ? 1 : 2, this);
    column->addWidget(labelView_);
    valueView_ = new ChromeNumber(compact_ ? 12 : 14.5, Qt::AlignLeading | Qt::AlignVCenter, this);
    valueView_->setObjectName(QStringLiteral("value"));
    valueView_->setWeight(700);
    valueView_->setAnimate(false);
    // No colour is passed, as this metric's value carries no direction.
    valueView_->setValue(value_, std::nullopt, label_);
    valueView_->setAnimate(true);
    column->addWidget(valueView_);
    column->addStretch(1);
}

void AssetsSmallMetric::setValue(const QString &value)
{
    value_ = value;
    valueView_->setValue(value_, std::nullopt, label_);
}

QString AssetsSmallMetric::valueText() const { return valueView_->text(); }

void AssetsSmallMetric::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FullDesktopPalette::raised(this));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

void AssetsSmallMetric::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool compact = height() < compactBelow;
    if (compact != compact_) {
        compact_ = compact;
        build();
    }
    // margins() reads compact_, so it has to be called after the form has been updated above.
    levelValueUnderLabel(*this, *labelView_, margins());
}

bool AssetsSmallMetric::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        levelValueUnderLabel(*this, *labelView_, margins());
    return handled;
}

// The basic margins, shared by build() and the label levelling so that both start from the same
// figures. The compact form saves 10 px of height, 5 at the top and 5 at the bottom.
QMargins AssetsSmallMetric::margins() const { return compact_ ? QMargins(10, 3, 10, 3) : QMargins(10, 8, 10, 8); }

AssetsInfoRow::AssetsInfoRow(QString label, bool translateLabel, QWidget *parent)
    : QWidget(parent), translateLabel_(translateLabel), label_(std::move(label))
{
    // The row's layout is made once and kept; build() only replaces the two labels in it.
    auto *row = flush<QHBoxLayout>(this);
    row->setSpacing(8);
    build();
    setFixedHeight(28);
}

void AssetsInfoRow::build()
{
    // Deleting the labels also takes them out of the layout, so the new ones land at positions 0
    // and 1, which the stretch calls below address. Equal stretches share the width between label
    // and value.
    delete labelView_;
    delete valueView_;
    // A long label takes a second line rather than losing its end, unless
    // the metric is compact.
    labelView_ = new ChromeLabel(label_, compact_ ? 10 : 11.5, &TradeDeskPalette::muted, compact_ ? 1 : 2, this);
    labelView_->setTranslated(translateLabel_);
    labelView_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    valueView_ = new ChromeLabel(value_, compact_ ? 10.5 : 12, highlighted_ ? &TradeDeskPalette::gain : &TradeDeskPalette::text,
                                 this);
    // The value is data and is not looked up in the catalogue; for the label the caller decides.
    valueView_->setTranslated(false);
    valueView_->setWeight(QFont::DemiBold);
    valueView_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueView_->setObjectName(QStringLiteral("value"));
    layout()->addWidget(labelView_);
    layout()->addWidget(valueView_);
    static_cast<QHBoxLayout *>(layout())->setStretch(0, 1);
    static_cast<QHBoxLayout *>(layout())->setStretch(1, 1);
}

// Updates the labels in place, and changes the value's colour role only when the highlight flips.
void AssetsInfoRow::setRow(const QString &label, const QString &value, bool highlighted)
{
    label_ = label;
    value_ = value;
    labelView_->setSource(label);
    valueView_->setSource(value);
    if (highlighted != highlighted_) {
        highlighted_ = highlighted;
        valueView_->setColorRole(highlighted ? &TradeDeskPalette::gain : &TradeDeskPalette::text);
    }
}

// The height may change freely, but the labels are made anew only when the compact flag changes,
// since their font sizes are set on creation.
void AssetsInfoRow::setRowHeight(int height, bool compact)
{
    setFixedHeight(height);
    if (compact != compact_) {
        compact_ = compact;
        build();
    }
}

// Returns the value as it was set, while labelText() below returns the label's text() and not its
// source.
QString AssetsInfoRow::valueText() const { return valueView_->source(); }

QString AssetsInfoRow::labelText() const { return labelView_->text(); }

} // namespace tavrin
