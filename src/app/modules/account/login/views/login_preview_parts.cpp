/*
 * Builds the framed pieces of the workspace preview. Each framed piece creates and lays out its
 * children in the constructor, then calls its own applyTheme, which reads the colours and text
 * styles from the theme in effect. LoginThemedFrame calls applyTheme again on a palette or
 * language change, so whatever depends on the theme belongs there and not in the constructor. The
 * window dots are no such frame: they look up their colours at each paint.
 */
#include "app/modules/account/login/views/login_preview_parts.h"

#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Qt draws no rounding larger than half the height: the capsules are about 24 high.
constexpr int kCapsuleRadius = 10;

// QLabel guesses the format by default; with plain text a string such as "<b>5</b>" is shown as
// written.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

DesktopWindowDots::DesktopWindowDots(QWidget *parent) : QWidget(parent)
{
    // Three dots and the two gaps of 6 between them: 3 * 10 + 2 * 6 = 42 wide, 10 high.
    setFixedSize(3 * dot + 2 * 6, dot);
}

void DesktopWindowDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Looked up at each paint, so a repaint after a change of brightness needs no stored state to
    // be refreshed.
    const auto &colors = signInRoleColors(schemeBrightness(this)).windowDots;
    for (int index = 0; index < 3; ++index) {
        painter.setBrush(QColor::fromRgba(colors[static_cast<std::size_t>(index)]));
        // The dots start at 0, 16 and 32; the last one ends at 42, exactly the widget's width. The
        // gap of 6 must match the one in the constructor's size.
        painter.drawEllipse(QRectF(index * (dot + 6), 0, dot, dot));
    }
}

DesktopPill::DesktopPill(const QString &label, Icon symbol, QWidget *parent)
    : LoginThemedFrame(parent), symbol_(new LoginGlyph(symbol, 14, this)), label_(plainLabel(label, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 12, 5);
    row->setSpacing(6);
    row->addWidget(symbol_);
    row->addWidget(label_);
    // In a constructor this virtual call runs the class's own applyTheme, which uses symbol_ and
    // label_, so both must exist by now.
    applyTheme();
}

void DesktopPill::applyTheme()
{
    // The fill is at 55% opacity and lets the background through; the border takes the theme's
    // colour as it is.
    setBox(loginTint(ColorSchemeExtension::surfaceVariantColor(this), 0.55), ColorSchemeExtension::outlineVariantColor(this),
           kCapsuleRadius);
    symbol_->setColor(ColorSchemeExtension::primaryColor(this));
    applyTextStyle(*label_, loginTextStyle(TextSchemeExtension::labelMediumTextStyle(this),
                                   ColorSchemeExtension::onSurfaceColor(this), 12, 600));
}

DesktopLiveChip::DesktopLiveChip(const QString &label, QColor color, QWidget *parent)
    : LoginThemedFrame(parent), color_(color), label_(plainLabel(label, this))
{
    auto *dot = new QWidget(this);
    dot->setFixedSize(8, 8);
    dot->setObjectName(QStringLiteral("liveDot"));
    // The dot is styled once here because its colour comes from the caller and not from the theme.
    // A radius of 4 on a side of 8 makes a circle.
    dot->setStyleSheet(QStringLiteral("QWidget#liveDot { background: %1; border-radius: 4px; }")
                           .arg(color_.name(QColor::HexArgb)));
    // Makes Qt draw the style sheet's background on a plain QWidget.
    dot->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(6);
    row->addWidget(dot);
    row->addWidget(label_);
    applyTheme();
}

QString DesktopLiveChip::label() const { return label_->text(); }

void DesktopLiveChip::applyTheme()
{
    // Fill and border are the same colour at 14% and 32% opacity, so the edge stands out from the
    // fill. The label keeps the theme's text colour.
    setBox(loginTint(color_, 0.14), loginTint(color_, 0.32), kCapsuleRadius);
    applyTextStyle(*label_, loginTextStyle(TextSchemeExtension::labelSmallTextStyle(this),
                                   ColorSchemeExtension::onSurfaceColor(this), 12, 600));
}

DesktopRailItem::DesktopRailItem(const QString &label, const QString &caption, bool active, QWidget *parent)
    : LoginThemedFrame(parent), active_(active), label_(plainLabel(label, this)),
      caption_(new FinancialText(caption, {}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(2);
    column->addWidget(label_);
    column->addWidget(caption_);
    // Tiles with short texts such as "Trade" still get this width, so a row of them looks even;
    // longer texts can widen a tile.
    setMinimumWidth(112);
    applyTheme();
}

void DesktopRailItem::applyTheme()
{
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    // The active tile uses the primary colour for fill and border, at 14% and 45%; the others use
    // a neutral fill at 45% and the plain outline colour. The caption below is the same in both
    // cases.
    setBox(active_ ? loginTint(primary, 0.14) : loginTint(ColorSchemeExtension::surfaceVariantColor(this), 0.45),
           active_ ? loginTint(primary, 0.45) : ColorSchemeExtension::outlineVariantColor(this), 12);
    applyTextStyle(*label_, loginTextStyle(TextSchemeExtension::titleSmallTextStyle(this),
                                   active_ ? primary : ColorSchemeExtension::onSurfaceColor(this), 14, 700));
    applyTextStyle(*caption_, loginTextStyle(TextSchemeExtension::bodySmallTextStyle(this),
                                     ColorSchemeExtension::onSurfaceVariantColor(this), 11, 400));
}

// The caller states the direction through rising; it is not read from the sign in the change text.
// "-0.16%" passed with false is drawn in fallingColor, and would be drawn in risingColor with
// true.
DesktopMetricTile::DesktopMetricTile(const QString &label, const QString &value, const QString &change, bool rising,
                                     QWidget *parent)
    : LoginThemedFrame(parent), rising_(rising), label_(plainLabel(label, this)), value_(plainLabel(value, this)),
      change_(plainLabel(change, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    column->addWidget(label_);
    column->addWidget(value_);
    column->addWidget(change_);
    applyTheme();
}

QString DesktopMetricTile::valueText() const { return value_->text(); }
QString DesktopMetricTile::changeText() const { return change_->text(); }

void DesktopMetricTile::applyTheme()
{
    setBox(loginTint(ColorSchemeExtension::surfaceColor(this), 0.85), ColorSchemeExtension::outlineVariantColor(this), 14);
    applyTextStyle(*label_, loginTextStyle(TextSchemeExtension::labelSmallTextStyle(this),
                                   ColorSchemeExtension::onSurfaceVariantColor(this), 11, 500));
    applyTextStyle(*value_, loginTextStyle(TextSchemeExtension::titleLargeTextStyle(this),
                                   ColorSchemeExtension::onSurfaceColor(this), 19, 800));
    // Both colours are constants taken from the dark role colours, so the change looks the same
    // under a light theme.
    applyTextStyle(*change_, loginTextStyle(TextSchemeExtension::labelMediumTextStyle(this),
                                    QColor::fromRgba(rising_ ? risingColor : fallingColor), 12, 600));
}

DesktopPreviewStrip::DesktopPreviewStrip(const QString &title, const QStringList &items, QWidget *parent)
    : LoginThemedFrame(parent), title_(new FinancialText(title, {}, this))
{
    // With one fixed title width the capsules of stacked strips begin at the same x: 82 plus the
    // row's spacing of 8 is 90.
    title_->setFixedWidth(titleWidth);
    auto *capsules = new QWidget(this);
    auto *wrap = new WrapLayout(6, 6, capsules);
    for (const QString &item : items) {
        QLabel *capsule = plainLabel(item, capsules);
        capsule->setObjectName(QStringLiteral("stripItem"));
        capsule->setAttribute(Qt::WA_StyledBackground);
        wrap->addWidget(capsule);
        // The list only remembers the capsules for applyTheme; they belong to their parent widget.
        items_.append(capsule);
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // When the capsules wrap onto several lines the title stays level with the first, and the
    // capsules take the remaining width.
    row->addWidget(title_, 0, Qt::AlignTop);
    row->addWidget(capsules, 1);
    applyTheme();
}

// Styles the title and the capsules only: setBox is not called, so the strip has no box of its
// own.
void DesktopPreviewStrip::applyTheme()
{
    applyTextStyle(*title_, loginTextStyle(TextSchemeExtension::labelMediumTextStyle(this),
                                   ColorSchemeExtension::onSurfaceVariantColor(this), 12, 600));
    // Built once before the loop, since the same sheet goes to each capsule.
    const QString sheet = QStringLiteral("QLabel#stripItem { background: %1; border: 1px solid %2; border-radius: 11px;"
                                         " padding: 3px 10px; }")
                              .arg(loginTint(ColorSchemeExtension::surfaceVariantColor(this), 0.55).name(QColor::HexArgb),
                                   ColorSchemeExtension::outlineVariantColor(this).name(QColor::HexArgb));
    for (QLabel *item : items_) {
        applyTextStyle(*item, loginTextStyle(TextSchemeExtension::labelSmallTextStyle(this),
                                     ColorSchemeExtension::onSurfaceColor(this), 12, 500));
        // Setting a style sheet makes Qt style the widget anew, which costs time and can send
        // further change events, so an equal sheet is not set again.
        if (item->styleSheet() != sheet)
            item->setStyleSheet(sheet);
    }
}

} // namespace tavrin
