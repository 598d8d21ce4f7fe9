/*
 * Frames a settings page: a header with back button, icon and texts, and under it a body row with
 * an optional side panel and the content. All of these live inside frame_, which no layout
 * manages; resizeEvent() places it through placeFrame(), and the two size hints are worked out
 * from it. The header is styled by applyTheme() at construction and on style changes, while the
 * back button follows the theme through its own base class.
 */
#include "app/modules/settings/widgets/settings_desktop_shell.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_tap_target.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// The room between the window's edges and the frame.
constexpr QMargins kPagePadding(24, 20, 24, 24);
constexpr int kHeaderGap = 14;
constexpr int kIconSide = 24;
constexpr double kButtonRadius = 12;
constexpr double kIconFill = 0.12;

// A scroll area or another part that wants all the height gets it; any
// other part keeps its own height at the top of the body.
void addBodyPart(QHBoxLayout &row, QWidget *part, int stretch)
{
    // Expanding and MinimumExpanding carry ExpandFlag, while Preferred and Maximum do not, so a
    // SettingsDesktopPanel stays at the top. The policy is read once, here, so a part must have
    // its final policy before it is handed over.
    const bool fills = part->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    row.addWidget(part, stretch, fills ? Qt::Alignment() : Qt::AlignTop);
}

} // namespace

// The 48 x 48 back button: a back arrow on the raised surface.
class SettingsDesktopShell::BackButton : public SettingsTapTarget {
public:
    // No accent is passed, so accent() yields the on-surface colour. The arrow box has the
    // button's full size and lets the mouse through, so it needs no layout and the whole square
    // stays clickable. Its black is only a source colour, replaced by the tint in applyTheme().
    BackButton(std::function<void()> onBack, QWidget *parent)
        : SettingsTapTarget(std::move(onBack), std::nullopt, parent),
          arrow_(new SettingsIconBox(singleScaleBoxIcon(Icon::back, Qt::black, 64), headerButtonSide, kIconSide, this))
    {
        setObjectName(QStringLiteral("settingsBack"));
        setFixedSize(headerButtonSide, headerButtonSide);
        applyTheme();
    }

protected:
    BoxDecoration rowDecoration() const override
    {
        BoxDecoration decoration;
        decoration.color = FullDesktopPalette::raised(this);
        decoration.borderColor = FullDesktopPalette::line(this);
        decoration.borderWidth = 1;
        decoration.radius = kButtonRadius;
        return decoration;
    }

    void applyTheme() override
    {
        arrow_->setColors(accent(), Qt::transparent);
        update();
    }

private:
    SettingsIconBox *arrow_;
};

// Members are initialised in the order the class declares them, so frame_ has to stay first and
// body_ after it: the header parts and the body take frame_ as their parent.
SettingsDesktopShell::SettingsDesktopShell(Settings settings, QWidget *parent)
    : QWidget(parent), frame_(new QWidget(this)), back_(new BackButton(std::move(settings.onBack), frame_)),
      icon_(new SettingsIconBox(settings.icon, headerButtonSide, kIconSide, frame_)),
      title_(settingsText(settings.title, frame_, 1)), subtitle_(settingsText(settings.subtitle, frame_, 2)),
      body_(new QWidget(frame_)), content_(settings.content), sidePanel_(settings.sidePanel)
{
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(kHeaderGap);
    header->addWidget(back_, 0, Qt::AlignVCenter);
    header->addWidget(icon_, 0, Qt::AlignVCenter);
    header->addLayout(texts, 1);

    auto *bodyRow = new QHBoxLayout(body_);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(bodyGap);
    if (sidePanel_) {
        sidePanel_->setParent(body_);
        // In a frame of the full 1440 this leaves 1440 - 320 - 18 = 1102 for the content.
        sidePanel_->setFixedWidth(sidePanelWidth);
        addBodyPart(*bodyRow, sidePanel_, 0);
    }
    if (content_) {
        content_->setParent(body_);
        addBodyPart(*bodyRow, content_, 1);
    } else {
        // Without content the stretch takes the remaining width, which keeps a side panel at the
        // start of the row.
        bodyRow->addStretch(1);
    }

    auto *column = new QVBoxLayout(frame_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(bodyGap);
    column->addLayout(header);
    column->addWidget(body_, 1);
    applyTheme();
}

// The shell has no layout of its own to report a size, so the frame's minimum plus the page
// padding is given.
QSize SettingsDesktopShell::minimumSizeHint() const
{
    return frame_->minimumSizeHint().grownBy(kPagePadding);
}

QSize SettingsDesktopShell::sizeHint() const
{
    const QSize frame = frame_->sizeHint();
    // Only the frame's width is capped, before the padding is added, so the widest hint is 1440 +
    // 48 = 1488.
    return QSize(std::min(frame.width(), maxContentWidth), frame.height()).grownBy(kPagePadding);
}

void SettingsDesktopShell::placeFrame()
{
    const QRect room = rect().marginsRemoved(kPagePadding);
    // In a shell 1600 wide the room is 1552, so the frame gets 1440 and starts at 24 + 56 = 80. At
    // 1000 it fills the 952 left. A shell smaller than its padding gives a negative room, hence
    // the lower limit of 0 here and for the height.
    const int width = std::clamp(room.width(), 0, maxContentWidth);
    frame_->setGeometry(room.x() + (room.width() - width) / 2, room.y(), width, std::max(0, room.height()));
}

void SettingsDesktopShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFrame();
}

void SettingsDesktopShell::applyTheme()
{
    const QColor primary = ColorSchemeExtension::primaryColor(this);
    QColor fill = primary;
    fill.setAlphaF(kIconFill);
    icon_->setColors(primary, fill);
    TextStyle title = TextSchemeExtension::headlineSmallTextStyle(this);
    title.fontWeight = 900;
    title.fontSize = 30;
    // Clears the line height of the theme's style, so that it does not apply to the size set here.
    title.height = std::nullopt;
    styleSettingsText(*title_, title, ColorSchemeExtension::onSurfaceColor(this));
    TextStyle subtitle = TextSchemeExtension::bodyMediumTextStyle(this);
    styleSettingsText(*subtitle_, subtitle, ColorSchemeExtension::onSurfaceVariantColor(this));
    update();
}

void SettingsDesktopShell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
}

void SettingsDesktopShell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
