/*
 * Builds the small styled widgets of the model detail page: labels, pills, buttons, toggles, check
 * lines, a settings table, a gradient panel and a two-view layout. The builder functions take
 * their colours from ModelDetailColours::of or from the caller, and text goes through
 * modelDetailLabel, which picks between a wrapping label and a single line that can shrink to an
 * ellipsis. Colours written into a style sheet or a label's style are fixed when the widget is
 * built, whereas ModelDetailPanel looks them up at each paint. ModelDetailPair places its two
 * children by hand in its resize handler, without a layout.
 */
#include "app/modules/home/widgets/marketplace/model_detail_blocks.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/widgets/marketplace/model_detail_sample.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/desktop_role_colors.h"
#include "theme/marketplace_role_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

// The filled action green and the text on it, the same in both schemes.
const QColor ModelDetailColours::action = QColor::fromRgba(desktopRoleColors(Brightness::dark).filledAction);
const QColor ModelDetailColours::ink = QColor::fromRgba(desktopRoleColors(Brightness::dark).onFilledAction);

// The values fill the struct by position, so their order has to follow the field order in the
// header: canvas, panel, raised, line, text, muted, blue, gold, green, red, teal. Green is the
// palette's gain role and red its loss role. A swapped pair would still compile, since the fields
// share one type.
ModelDetailColours ModelDetailColours::of(const QWidget *context)
{
    return {FullDesktopPalette::canvas(context),
            FullDesktopPalette::panel(context),
            FullDesktopPalette::raised(context),
            FullDesktopPalette::line(context),
            FullDesktopPalette::text(context),
            FullDesktopPalette::muted(context),
            FullDesktopPalette::blue(context),
            FullDesktopPalette::gold(context),
            FullDesktopPalette::role(&DesktopRoleColors::gain, context),
            FullDesktopPalette::role(&DesktopRoleColors::loss, context),
            QColor::fromRgba(marketplaceRoleColors(schemeBrightness(context)).detailTeal)};
}

namespace {

// A one-line text that asks for its whole width and, given less, ends in an
// ellipsis: the line limit alone would keep the width it was first cut to.
class ModelDetailLine : public FinancialText {
public:
    using FinancialText::FinancialText;

    // Measures the text as shown, so a translated label asks for the width of its translation. The
    // 2 extra pixels are slack beyond the measured advance. With no margins, a text 100 px wide
    // asks for 102 px.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const QMargins margins = contentsMargins();
        return {metrics.horizontalAdvance(shownText()) + margins.left() + margins.right() + 2,
                metrics.height() + margins.top() + margins.bottom()};
    }
    // A layout may squeeze a long line down to 24 px, where the ellipsis takes over. A text that
    // needs less keeps its own width: a hint of 12 px gives a minimum of 12 px, a hint of 102 px
    // gives 24 px.
    QSize minimumSizeHint() const override { return {std::min(24, sizeHint().width()), sizeHint().height()}; }
};

// The leading space lets the fragment follow the padding rule inside the button style sheets. Size
// and weight are repeated there because a style sheet's font settings take precedence over
// setFont.
QString buttonFont(int size) { return QStringLiteral(" font-size: %1px; font-weight: 600;").arg(size); }

} // namespace

// An invalid colour in the look, which is the default, stands for the palette's text colour. The
// line limit selects the behaviour: 0 wraps without limit, 1 gives a ModelDetailLine that does not
// wrap, and 2 or more wraps and ends in an ellipsis at the limit.
FinancialText *modelDetailLabel(const QString &text, ModelDetailLabel look, QWidget *parent)
{
    TextStyle style;
    style.fontSize = look.size;
    style.fontWeight = look.weight;
    style.color = (look.color.isValid() ? look.color : FullDesktopPalette::text(parent)).rgba();
    style.height = 1.3;
    FinancialTextOptions options{.style = style, .translate = look.translate};
    if (look.maxLines > 0) {
        options.maxLines = look.maxLines;
        options.overflow = TextOverflow::ellipsis;
    }
    auto *label = look.maxLines == 1 ? new ModelDetailLine(text, options, parent) : new FinancialText(text, options, parent);
    // ModelDetailLine::sizeHint measures with font(), so the widget's font carries the same size
    // and weight as the text style. If the two differed, the line would ask for a width that does
    // not fit its text.
    label->setFont(quantWorkbenchFont(look.size, look.weight));
    label->setWordWrap(look.maxLines != 1);
    return label;
}

// The fill and the border are the given colour at 13 % and 15 % opacity, while the text and the
// symbol keep it in full. An empty icon adds no label, so the pill has no gap before its text.
QWidget *modelDetailTag(const QString &text, const QColor &color, const QString &icon, QWidget *parent)
{
    auto *tag = new QWidget(parent);
    tag->setAttribute(Qt::WA_StyledBackground);
    QColor fill = color;
    fill.setAlphaF(0.13f);
    QColor border = color;
    border.setAlphaF(0.15f);
    // HexArgb keeps the alpha in the colour names; the default format of name() would drop it and
    // give a solid pill. The id selector limits the border to the pill itself, so the labels
    // inside do not get one.
    tag->setStyleSheet(QStringLiteral("QWidget#tag { background: %1; border: 1px solid %2; border-radius: 10px; }")
                           .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    tag->setObjectName(QStringLiteral("tag"));
    auto *row = new QHBoxLayout(tag);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);
    if (!icon.isEmpty())
        row->addWidget(modelDetailLabel(icon, {.size = 10, .color = color, .maxLines = 1, .translate = false}, tag));
    row->addWidget(modelDetailLabel(text, {.size = 10, .color = color, .maxLines = 1}, tag));
    // Maximum lets the pill shrink below its preferred width but not grow past it, so a wide row
    // does not stretch it.
    tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return tag;
}

// Shows the translated text at one of two sizes: small is 26 px high with a 9 px font and 11 px
// side padding, the normal one 34, 11 and 17. An empty action is allowed and makes a click do
// nothing.
QPushButton *modelDetailButton(const QString &text, std::function<void()> action, bool outlined, bool small, QWidget *parent)
{
    const ModelDetailColours colours = ModelDetailColours::of(parent);
    auto *button = new QPushButton(fullDesktopText(text), parent);
    // Keeps the untranslated text on the button, because text() holds the translation.
    button->setProperty("sourceText", text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(small ? 26 : 34);
    button->setFont(quantWorkbenchFont(small ? 9 : 11, 600));
    QColor border = colours.muted;
    border.setAlphaF(0.6f);
    // The first arg call fills its markers in one pass, and each later call fills the lowest
    // marker left. In the outlined sheet the padding is therefore %4 and the font fragment %5, in
    // the filled one %3 and %4. Adding a marker means keeping the calls in this order.
    button->setStyleSheet(outlined ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 5px;"
                                                    " padding: 0 %4px;%5 }")
                                         .arg(colours.raised.name(), colours.text.name(), border.name(QColor::HexArgb))
                                         .arg(small ? 11 : 17)
                                         .arg(buttonFont(small ? 9 : 11))
                                   : QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px;"
                                                    " padding: 0 %3px;%4 }")
                                         .arg(ModelDetailColours::action.name(), ModelDetailColours::ink.name())
                                         .arg(small ? 11 : 17)
                                         .arg(buttonFont(small ? 9 : 11)));
    // With the button as context, the connection ends when the button is destroyed. The lambda
    // owns the action, so whatever the action refers to must stay alive as long as the button can
    // be clicked.
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

// The selected look is set once here. A click runs the action and leaves the chip's style as it
// is, so showing another selection takes a chip built or styled anew.
QPushButton *modelDetailToggle(const QString &text, bool selected, std::function<void()> action, QWidget *parent)
{
    const ModelDetailColours colours = ModelDetailColours::of(parent);
    auto *chip = new QPushButton(fullDesktopText(text), parent);
    // Named after the source text and not the translation, so a lookup by name works in whichever
    // language is shown.
    chip->setObjectName(QStringLiteral("model-toggle-") + text);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(quantWorkbenchFont(9, 600));
    chip->setFixedHeight(22);
    chip->setStyleSheet(selected ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px; padding: 0 8px;%3 }")
                                       .arg(ModelDetailColours::action.name(), ModelDetailColours::ink.name(), buttonFont(9))
                                 : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 5px;"
                                                  " padding: 0 8px;%3 }")
                                       .arg(colours.text.name(), colours.line.name(), buttonFont(9)));
    QObject::connect(chip, &QPushButton::clicked, chip, [action = std::move(action)] { action(); });
    return chip;
}

// The label has no line limit and takes the spare width, so a long text wraps beside the mark.
// Compact halves the vertical margins from 4 to 2 px.
QWidget *modelDetailCheck(const QString &text, bool compact, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, compact ? 2 : 4, 0, compact ? 2 : 4);
    layout->setSpacing(6);
    auto *mark = new QLabel(row);
    mark->setPixmap(quantDashboardIcon(Icon::check, ModelDetailColours::of(parent).green, 15).pixmap(15, 15));
    layout->addWidget(mark);
    layout->addWidget(modelDetailLabel(text, {.size = 10}, row), 1);
    return row;
}

// The labels are translated and the values are shown as given. The label's stretch pushes the
// value to the right edge. An empty list gives a widget without rows.
QWidget *modelDetailSettingsTable(const QList<std::pair<QString, QString>> &rows, QWidget *parent)
{
    const ModelDetailColours colours = ModelDetailColours::of(parent);
    auto *table = new QWidget(parent);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto &[label, value] : rows) {
        auto *row = new QWidget(table);
        row->setObjectName(QStringLiteral("settingsRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("QWidget#settingsRow { border-bottom: 1px solid %1; }").arg(colours.line.name()));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 12, 0, 12);
        layout->addWidget(modelDetailLabel(label, {.color = colours.muted, .maxLines = 1}, row), 1);
        layout->addWidget(modelDetailLabel(value, {.weight = 500, .maxLines = 1, .translate = false}, row));
        column->addWidget(row);
    }
    return table;
}

void ModelDetailPanel::paintEvent(QPaintEvent *)
{
    const ModelDetailColours colours = ModelDetailColours::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, width(), height());
    QColor from = colours.raised;
    from.setAlphaF(0.7f);
    QColor to = colours.panel;
    to.setAlphaF(0.65f);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.setPen(QPen(colours.line, 1));
    painter.setBrush(fill);
    // Insetting by half a pixel puts the 1 px pen on pixel centres, which keeps the straight edges
    // sharp and the whole border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// Both views must exist; they become children of the pair, which then owns them. The height starts
// as the stacked one, for example 410 px for a height of 200, until the first resize picks the
// arrangement.
ModelDetailPair::ModelDetailPair(QWidget *left, QWidget *right, int height, int leftFlex, int rightFlex, QWidget *parent)
    : QWidget(parent), left_(left), right_(right), height_(height), leftFlex_(leftFlex), rightFlex_(rightFlex)
{
    left_->setParent(this);
    right_->setParent(this);
    setFixedHeight(2 * height_ + 10);
}

// The fixed height set here can cause another resize, but the arrangement depends on the width
// alone, so that second pass sets the same height and the sequence ends.
void ModelDetailPair::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int total = width();
    if (ModelDetailSample::pairBeside(total)) {
        // The integer division rounds the left width down and the right view takes the rest. At a
        // width of 832 with flexes 1 and 2, the left view gets 820 * 1 / 3 = 273 px and the right
        // one starts at 285 with 547 px. The flexes must not add up to zero.
        const int leftWidth = (total - 12) * leftFlex_ / (leftFlex_ + rightFlex_);
        left_->setGeometry(0, 0, leftWidth, height_);
        right_->setGeometry(leftWidth + 12, 0, total - leftWidth - 12, height_);
        setFixedHeight(height_);
    } else {
        left_->setGeometry(0, 0, total, height_);
        right_->setGeometry(0, height_ + 10, total, height_);
        setFixedHeight(2 * height_ + 10);
    }
}

// The row starts empty; views are added through its layout().
QWidget *marketRow(QWidget *parent, int spacing)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return row;
}

} // namespace tavrin
