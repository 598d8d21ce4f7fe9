/*
 * Lays out one chart line by hand: the mode button at the left, then the period buttons with a
 * "more" button for those that don't fit, then the host's tools and trailing views at the right.
 * New fields pass through setFields, which adopts the views, rebuilds the period buttons,
 * refreshes the texts and lays out the line, in that order. The resulting split is kept, because
 * the overflow menu lists its hidden part. Clicks only call the host's callbacks; the selection
 * and mode change when the host gives new fields.
 */
#include "app/widgets/chart/financial_chart_toolbar.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/chart_icon_button.h"
#include "app/widgets/chart/chart_period_button.h"
#include "app/widgets/chart/chart_popup_menu.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scale.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

const QString &moreText()
{
    static const QString text = QStringLiteral("更多");
    return text;
}

constexpr int labelSize = 12;
constexpr int labelWeight = 800;
constexpr int checkSize = 16;

// A view's preferred size within its limits (plain widgets have no hint).
QSize preferredSize(const QWidget &view)
{
    return view.sizeHint().expandedTo(view.minimumSize()).boundedTo(view.maximumSize()).expandedTo(QSize(0, 0));
}

} // namespace

FinancialChartToolbar::FinancialChartToolbar(FinancialChartToolbarFields fields, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    modeButton_ = new ChartIconButton(Icon::chartCandlestick, this);
    connect(modeButton_, &QAbstractButton::clicked, this, [this] {
        if (fields_.onLineModeChanged)
            fields_.onLineModeChanged(!fields_.lineMode);
    });
    moreButton_ = new ChartPeriodButton(QString(), true, this);
    connect(moreButton_, &QAbstractButton::clicked, this, &FinancialChartToolbar::openOverflow);
    // Comes last because setFields reaches refreshTexts and layoutLine, which use both buttons
    // without a null check.
    setFields(std::move(fields));
}

FinancialChartToolbar::~FinancialChartToolbar() = default;

// Takes over the given views as children. The old views are compared with the incoming fields
// before adopted_ is cleared, so a view present in both survives. Guarded pointers let the host
// delete a view itself in between; such an entry reads as null and is skipped.
void FinancialChartToolbar::setFields(FinancialChartToolbarFields fields)
{
    // Views the host no longer gives go with the old line.
    for (const QPointer<QWidget> &view : std::as_const(adopted_))
        if (view && view != fields.tools && !fields.trailing.contains(view.data()))
            view->deleteLater();
    adopted_.clear();
    fields_ = std::move(fields);
    adopt(fields_.tools);
    for (QWidget *view : std::as_const(fields_.trailing))
        adopt(view);
    rebuildPeriods();
    refreshTexts();
    layoutLine();
}

void FinancialChartToolbar::adopt(QWidget *view)
{
    if (!view)
        return;
    if (view->parentWidget() != this)
        view->setParent(this);
    // Changing a widget's parent hides it, so it has to be shown again. The layout may still hide
    // the tools when no width is left for them.
    view->show();
    adopted_.append(view);
}

void FinancialChartToolbar::rebuildPeriods()
{
    for (auto &[key, button] : periodButtons_)
        delete button;
    periodButtons_.clear();
    for (const QString &key : std::as_const(fields_.periods)) {
        // A period without an entry in the labels gets no button; labelOf answers a null string
        // for it.
        if (labelOf(key).isNull())
            continue;
        auto *button = new ChartPeriodButton(labelOf(key), false, this);
        button->setObjectName(fields_.keyPrefix + QStringLiteral("-period-") + key);
        button->setSelected(key == fields_.selected);
        connect(button, &QAbstractButton::clicked, this, [this, key] { pick(key); });
        periodButtons_.emplace_back(key, button);
    }
}

QString FinancialChartToolbar::labelOf(const QString &key) const
{
    for (const auto &[k, label] : fields_.labels)
        if (k == key)
            return fullDesktopText(label);
    return {};
}

ChartPeriodLabels FinancialChartToolbar::shownLabels() const
{
    ChartPeriodLabels out;
    for (const auto &[key, label] : fields_.labels)
        out.emplace_back(key, fullDesktopText(label));
    return out;
}

// A click on the period already selected reports nothing.
void FinancialChartToolbar::pick(const QString &key)
{
    if (key != fields_.selected && fields_.onPeriodChanged)
        fields_.onPeriodChanged(key);
}

// The one font for both measuring and drawing the labels, so computed widths match what the
// buttons show. The size follows the text scale: 12 at a scale of 1.5 becomes 18.
QFont FinancialChartToolbar::labelFont() const
{
    TextStyle style = TextSchemeExtension::labelSmallTextStyle(this);
    style.fontSize = labelSize * textScaleOf(this);
    style.fontWeight = labelWeight;
    return style.toFont();
}

double FinancialChartToolbar::textWidth(const QString &text) const
{
    return QFontMetricsF(labelFont()).horizontalAdvance(text);
}

// Takes the translated labels as well as the word for "more", because the button shows a period's
// label while the selected period is hidden.
double FinancialChartToolbar::moreWidth() const
{
    return ChartPeriodOverflow::moreWidth(shownLabels(), fullDesktopText(moreText()),
                                          [this](const QString &text) { return textWidth(text); });
}

void FinancialChartToolbar::refreshTexts()
{
    modeButton_->setObjectName(fields_.keyPrefix + QStringLiteral("-mode"));
    // Icon and tooltip name the mode a click switches to, not the current one: in line mode the
    // button offers candlesticks.
    modeButton_->setGlyph(fields_.lineMode ? Icon::chartCandlestick : Icon::chartLine);
    modeButton_->setToolTip(fullDesktopText(fields_.lineMode ? QStringLiteral("K线") : QStringLiteral("折线")));
    modeButton_->setVisible(!fields_.hideModeSwitch);
    moreButton_->setObjectName(fields_.keyPrefix + QStringLiteral("-period-more"));
    moreButton_->setToolTip(fullDesktopText(moreText()));
    const QFont font = labelFont();
    for (auto &[key, button] : periodButtons_) {
        button->setLabel(labelOf(key));
        button->setLabelFont(font);
    }
    moreButton_->setLabelFont(font);
}

// Places all children by hand. Fixed parts take their room from both ends first, left growing and
// right shrinking, and the periods share what remains between them.
void FinancialChartToolbar::layoutLine()
{
    const int w = width();
    const int h = ChartPeriodButton::lineHeight;
    int left = 0;
    if (!fields_.hideModeSwitch) {
        modeButton_->setGeometry(0, (h - ChartIconButton::side) / 2, ChartIconButton::side, ChartIconButton::side);
        left = ChartIconButton::side + sectionGap;
    }
    const double more = moreWidth();
    // Trailing views from the right end, then the tools area before them.
    int right = w;
    // Walks backwards so that the last trailing view ends at the right edge and the given order is
    // kept from left to right.
    for (auto it = fields_.trailing.crbegin(); it != fields_.trailing.crend(); ++it) {
        QWidget *view = *it;
        if (!view)
            continue;
        const QSize hint = preferredSize(*view);
        right -= hint.width();
        view->setGeometry(right, (h - hint.height()) / 2, hint.width(), hint.height());
        right -= sectionGap;
    }
    if (fields_.tools) {
        // The tools may take neither the reserve and the "more" button's width nor more than the
        // free stretch. With a hint of 300, a limit of 250 and 200 free, they get 200. Both limits
        // are held at zero or above, as std::clamp needs an upper bound not below its lower one;
        // at width zero the tools are hidden.
        const int most = std::max(0, int(w - toolsReserve - more));
        const QSize hint = preferredSize(*fields_.tools);
        const int toolsWidth = std::clamp(hint.width(), 0, std::min(most, std::max(0, right - left)));
        right -= toolsWidth;
        fields_.tools->setGeometry(right, (h - hint.height()) / 2, toolsWidth, hint.height());
        fields_.tools->setVisible(toolsWidth > 0);
        right -= sectionGap;
    }
    // Trailing views can push right past left on a narrow line: left 40 and right 25 give 0, not a
    // negative width.
    const double available = std::max(0, right - left);
    split_ = ChartPeriodOverflow::split(shownLabels(), fields_.periods, available, more,
                                        [this](const QString &text) { return textWidth(text); });

    int x = left;
    for (auto &[key, button] : periodButtons_) {
        const bool shown = split_.shown.contains(key);
        button->setVisible(shown);
        if (!shown)
            continue;
        // Rounded up so the text isn't cut: a text 20.3 wide takes 21 plus the padding on both
        // sides.
        const int bw = int(std::ceil(textWidth(button->text()))) + 2 * ChartPeriodButton::padding;
        button->setGeometry(x, 0, bw, h);
        x += bw + periodGap;
    }
    moreButton_->setVisible(!split_.hidden.isEmpty());
    // When the selected period is hidden, the "more" button takes over its label and selected
    // look, so the current choice stays visible on the line.
    const bool selectedHidden = split_.hidden.contains(fields_.selected);
    moreButton_->setLabel(selectedHidden ? labelOf(fields_.selected) : fullDesktopText(moreText()));
    moreButton_->setSelected(selectedHidden);
    // Read after setLabel, so that the hint is asked for with the label now shown.
    const QSize moreHint = moreButton_->sizeHint();
    moreButton_->setGeometry(x, 0, moreHint.width(), h);
}

// Lists the periods hidden by the last layout. The entries use the same key pattern as the period
// buttons, so a period has one key whether it is on the line or in the menu. The callback works on
// copies, which keeps the index valid for the opened menu even if a resize changes the split.
void FinancialChartToolbar::openOverflow()
{
    std::vector<ChartMenuItem> items;
    for (const QString &key : std::as_const(split_.hidden))
        items.push_back({fields_.keyPrefix + QStringLiteral("-period-") + key, labelOf(key), key == fields_.selected});
    const QStringList hidden = split_.hidden;
    const QString selected = fields_.selected;
    const auto changed = fields_.onPeriodChanged;
    ChartMenuEntryLook look;
    look.fontSize = labelSize;
    look.checkSize = checkSize;
    look.checkColor = ColorSchemeExtension::primaryColor(this);
    openChartMenu(*moreButton_, items, look, [hidden, selected, changed](int index) {
        const QString &key = hidden[index];
        if (key != selected && changed)
            changed(key);
    });
}

QSize FinancialChartToolbar::sizeHint() const { return {640, ChartPeriodButton::lineHeight}; }

// A zero minimum width lets a parent layout squeeze the line; periods then move to the menu.
QSize FinancialChartToolbar::minimumSizeHint() const { return {0, ChartPeriodButton::lineHeight}; }

void FinancialChartToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLine();
}

void FinancialChartToolbar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    const QEvent::Type type = event->type();
    // Each of these can change the label widths, so the texts and fonts are renewed first and the
    // line is then measured again, which may move periods in or out of the menu.
    if (type == QEvent::LanguageChange || type == QEvent::StyleChange || type == QEvent::FontChange) {
        refreshTexts();
        layoutLine();
    }
}

} // namespace tavrin
