/*
 * Lays out a card with a header and its rows, and paints the card's background itself. The
 * constructor builds the layout with provisional sizes, then applyTheme sets the icon colours and
 * goes on to applySizes, which sets margins, icon size and title style. A new window size runs
 * applySizes alone, while a style change runs both.
 */
#include "app/modules/settings/widgets/settings_card_section.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>


namespace tavrin {

namespace {

// Design points of the card.
constexpr double kPaddingX = 16;
constexpr double kPaddingTop = 14;
// Small because a tile row brings 12 points of its own: 6 + 12 leaves 18 under the last row's
// content.
constexpr double kPaddingBottom = 6;
constexpr double kHeaderGap = 8;
constexpr double kHeaderBelow = 6;
constexpr double kIconSide = 18;
constexpr double kTitleSize = 15;
constexpr double kRadius = 14;

} // namespace

// The 1-pixel line between two rows.
class SettingsCardSection::Divider : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    // The colour is read at each paint, so a theme change needs no more than a repaint here.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorSchemeExtension::outlineVariantColor(this));
    }
};

SettingsCardSection::SettingsCardSection(const QString &title, const QIcon &icon, const QList<QWidget *> &children,
                                         QWidget *parent)
    : QWidget(parent), icon_(new SettingsIconBox(icon, 1, 1, this)), title_(settingsText(title, this, 1)),
      column_(new QVBoxLayout(this))
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(icon_, 0, Qt::AlignVCenter);
    header->addWidget(title_, 1, Qt::AlignVCenter);
    header_ = header;

    column_->setSpacing(0);
    column_->addLayout(header);
    for (QWidget *row : children) {
        // Null rows are skipped before the divider is considered, so a, null, b still gives a,
        // divider, b with no doubled line.
        if (!row)
            continue;
        if (!items_.isEmpty()) {
            auto *line = new Divider(this);
            items_ << line;
            column_->addWidget(line);
        }
        row->setParent(this);
        items_ << row;
        column_->addWidget(row);
    }
    // Maximum makes the height hint the upper limit, so a taller column does not stretch the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    applyTheme();
    // Comes last, since applySizes needs the header, column and icon in place. The member keeps
    // the subscription, whose callback uses this, within the card's life.
    windowSize_ = ScreenAdapter::instance().size().subscribe([this](const QSizeF &) { applySizes(); });
}

void SettingsCardSection::applySizes()
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const int paddingX = AdaptedLength::width(kPaddingX);
    column_->setContentsMargins(paddingX, AdaptedLength::height(kPaddingTop), paddingX,
                                AdaptedLength::height(kPaddingBottom));
    header_->setContentsMargins(0, 0, 0, AdaptedLength::height(kHeaderBelow));
    header_->setSpacing(AdaptedLength::width(kHeaderGap));
    // The icon is scaled as a font size and not as a width, so it follows the title beside it.
    const int iconSide = AdaptedLength::font(kIconSide);
    icon_->setSizes(iconSide, iconSide, 0);
    TextStyle style = TextSchemeExtension::titleSmallTextStyle(this);
    style.fontWeight = 700;
    style.fontSize = screen.scaledFont(kTitleSize);
    styleSettingsText(*title_, style, ColorSchemeExtension::onSurfaceColor(this));
    update();
}

void SettingsCardSection::applyTheme()
{
    icon_->setColors(ColorSchemeExtension::primaryColor(this), Qt::transparent);
    applySizes();
}

void SettingsCardSection::paintEvent(QPaintEvent *)
{
    const CardTheme &card = ThemeScope::of(this)->components.card;
    BoxDecoration box;
    box.color = QColor::fromRgba(card.color);
    box.borderColor = QColor::fromRgba(card.borderColor);
    box.borderWidth = 1;
    box.radius = ScreenAdapter::instance().scaledRadius(kRadius);
    QPainter painter(this);
    box.paint(painter, QRectF(rect()));
}

void SettingsCardSection::changeEvent(QEvent *event)
{
    // The title's colour is fixed when its style is set, so a style change has to set it again.
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
