/*
 * Supplies the building blocks of the detail page: its colours, framed cards, texts, buttons and
 * style sheet. The colours are looked up from a widget and feed the other parts. Cards paint their
 * own frame, while buttons only carry a property that the sheet's selectors match, so a button
 * takes its look from an ancestor that has the sheet. Texts take their colour directly and
 * remember their measured heights to keep repeated layout passes cheap.
 */
#include "app/modules/home/widgets/marketplace/market_detail_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "theme/desktop_role_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

// The text on the filled action green, the same in both schemes.
const QColor MarketDetailColours::ink = QColor::fromRgba(desktopRoleColors(Brightness::dark).onFilledAction);

MarketDetailColours MarketDetailColours::of(const QWidget *context)
{
    // The values fill the members by position, so this order must stay that of the declaration:
    // text, muted, blue, green, rule, card, tint, disabled, amber. As all are QColor, a swap would
    // still compile.
    return {FullDesktopPalette::text(context),
            FullDesktopPalette::muted(context),
            FullDesktopPalette::blue(context),
            FullDesktopPalette::role(&DesktopRoleColors::filledAction, context),
            FullDesktopPalette::line(context),
            FullDesktopPalette::panel(context),
            FullDesktopPalette::role(&DesktopRoleColors::selected, context),
            FullDesktopPalette::raised(context),
            FullDesktopPalette::gold(context)};
}

// Takes over the child, which must not be null: it becomes a child widget of the card and is
// deleted with it. The heading gets its colours and translated title here, once, so a new scheme
// or language needs a new card.
MarketDetailSection::MarketDetailSection(const Look &look, QWidget *child, QWidget *parent) : QWidget(parent)
{
    if (!look.key.isEmpty())
        setObjectName(look.key);
    const MarketDetailColours colours = MarketDetailColours::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(look.padding, look.padding, look.padding, look.padding);
    column->setSpacing(0);
    // Without a title both the heading and the gap below it are left out, and the child starts
    // right at the padding.
    if (look.title) {
        // The icon and the title in one painted row.
        const QString title = look.translateTitle ? fullDesktopText(*look.title) : *look.title;
        auto *heading = new MarketTextRows({{look.icon, quantWorkbenchFont(14), look.iconColor.value_or(colours.blue), title,
                                             quantWorkbenchFont(15, 700), colours.text}},
                                           {.leadGap = 8, .rowGap = 0}, this);
        heading->setObjectName(QStringLiteral("market-section-title"));
        column->addWidget(heading);
        column->addSpacing(look.titleGap);
    }
    child->setParent(this);
    column->addWidget(child);
}

void MarketDetailSection::paintEvent(QPaintEvent *)
{
    // Read again at each paint, so the frame follows a change of scheme with a mere repaint.
    const MarketDetailColours colours = MarketDetailColours::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.rule, 1));
    painter.setBrush(colours.card);
    // The half pixel inset puts the centre line of the 1 px pen on pixel centres; on the bare
    // rectangle half of the stroke would fall outside the widget and the edge would blur.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

namespace {

// A detail text that remembers its height for the last two widths it was
// asked about. A wrapped label measures itself by laying its text out, and
// a layout asks each label several times a pass; a listing's page has
// hundreds of them (two hundred comments), and each show or resize of the
// page lays them all out again.
class MarketDetailLabel : public FinancialText {
public:
    using FinancialText::FinancialText;

    // A remembered height counts only if width, wrapping, text and font all agree, so a changed
    // text or font needs no explicit reset: its old entries simply stop matching.
    int heightForWidth(int width) const override
    {
        const QString shown = text();
        for (const Measure &measure : measures_) {
            if (measure.width == width && measure.wrap == wordWrap() && measure.text == shown && measure.font == font())
                return measure.height;
        }
        // The newer entry moves to the second place and the older one is overwritten. Asked for
        // 300, 400 and then 500, the label keeps 500 and 400. A hit does not reorder the entries.
        std::swap(measures_[0], measures_[1]);
        // The qualified call reaches the base class's measuring; an unqualified one would call
        // this override again without end.
        measures_[0] = {width, wordWrap(), shown, font(), FinancialText::heightForWidth(width)};
        return measures_[0].height;
    }

private:
    struct Measure {
        // Marks an entry that is not filled yet, as no real width is negative.
        int width = -1;
        bool wrap = false;
        QString text;
        QFont font;
        int height = 0;
    };
    // Mutable because heightForWidth is const and yet has to store what it measured.
    mutable Measure measures_[2];
};

} // namespace

FinancialText *marketDetailText(const QString &text, MarketDetailTextLook look, QWidget *parent)
{
    const MarketDetailColours colours = MarketDetailColours::of(parent);
    TextStyle style;
    style.fontSize = look.size;
    style.fontWeight = look.weight;
    style.height = look.height;
    // An explicit colour wins over muted, which matters only when no colour is given.
    style.color = look.color.value_or(look.muted ? colours.muted : colours.text).rgba();
    auto *label = new MarketDetailLabel(text, {.style = style, .translate = look.translate}, parent);
    label->setFont(quantWorkbenchFont(look.size, look.weight));
    label->setWordWrap(look.wrap);
    return label;
}

QString marketDetailStyleSheet(const QWidget *context)
{
    const MarketDetailColours colours = MarketDetailColours::of(context);
    QColor iconBorder = colours.blue;
    // This is the one translucent colour, hence HexArgb below: the plain name() would drop the
    // alpha and draw a solid border.
    iconBorder.setAlphaF(0.3f);
    // The arguments fill %1 to %9 in order: text, rule, green, ink, disabled, muted, blue, tint,
    // icon border. The order of rules counts too: "link" and "tabSelected" override earlier rules
    // of equal weight, so moving them up would lose the link's padding and the selected tab's
    // green.
    return QStringLiteral(
               "QPushButton[marketDetail=\"button\"] { background: transparent; color: %1; border: 1px solid %2; border-radius: 6px;"
               " padding: 0 14px; font-size: 12px; font-weight: 600; }"
               " QPushButton[marketDetail=\"primary\"] { background: %3; color: %4; border: 1px solid %3; border-radius: 6px;"
               " padding: 0 14px; font-size: 12px; font-weight: 600; }"
               " QPushButton[marketDetail=\"button\"]:disabled, QPushButton[marketDetail=\"primary\"]:disabled"
               " { background: %5; color: %6; border: 1px solid %2; }"
               " QPushButton[marketDetail=\"flatMuted\"], QPushButton[marketDetail=\"flatText\"], QPushButton[marketDetail=\"link\"]"
               " { border: none; background: transparent; text-align: left; padding: 0; }"
               " QPushButton[marketDetail=\"flatMuted\"] { color: %6; font-size: 13px; font-weight: 400; }"
               " QPushButton[marketDetail=\"flatText\"] { color: %1; font-size: 13px; font-weight: 700; }"
               " QPushButton[marketDetail=\"link\"] { color: %7; font-size: 13px; font-weight: 600; padding: 4px 0; }"
               " QPushButton[marketDetail=\"tab\"], QPushButton[marketDetail=\"tabSelected\"] { border: none;"
               " border-bottom: 3px solid transparent; background: transparent; color: %1; padding: 8px 12px; font-size: 13px; font-weight: 700; }"
               " QPushButton[marketDetail=\"tabSelected\"] { border-bottom: 3px solid %3; color: %3; }"
               " QScrollArea[marketDetail=\"tabs\"] { background: transparent; border: none; border-bottom: 1px solid %2; }"
               " QScrollArea[marketDetail=\"tabs\"] > QWidget > QWidget { background: transparent; }"
               " QLabel[marketDetail=\"chip\"] { border: 1px solid %2; border-radius: 4px; padding: 2px 8px; }"
               " QLabel[marketDetail=\"iconBox\"] { background: %8; border: 1px solid %9; border-radius: 10px; }"
               " QLabel[marketDetail=\"avatar\"] { background: %8; border-radius: 18px; }")
        .arg(colours.text.name(), colours.rule.name(), colours.green.name(), MarketDetailColours::ink.name(), colours.disabled.name(),
             colours.muted.name(), colours.blue.name(), colours.tint.name(), iconBorder.name(QColor::HexArgb));
}

QPushButton *marketDetailButton(const QString &label, const QString &icon, std::function<void()> action, MarketDetailButtonLook look,
                                QWidget *parent)
{
    // The symbol goes before the label with two spaces between; without a symbol the label stands
    // alone.
    const QString shown = look.translate ? fullDesktopText(label) : label;
    auto *button = new QPushButton(icon.isEmpty() ? shown : icon + QStringLiteral("  ") + shown, parent);
    if (!look.key.isEmpty())
        button->setObjectName(look.key);
    // Keeps the label as passed in, since the button's own text may be translated and may start
    // with a symbol.
    button->setProperty("sourceText", label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(quantWorkbenchFont(12, 600));
    button->setMinimumHeight(34);
    // Set before the button is first polished, because the sheet's property selectors are
    // evaluated then; a later change shows only after the button is polished again.
    button->setProperty("marketDetail", look.primary ? QStringLiteral("primary") : QStringLiteral("button"));
    button->setEnabled(static_cast<bool>(action));
    // With the button as context the connection, and whatever the action captured, goes away with
    // the button. An empty function is not connected, since calling it would throw.
    if (action)
        QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

} // namespace tavrin
