/*
 * Lays out one onboarding step from its settings, all within the constructor: title, status line,
 * items, description and button, from top to bottom. A part whose text is empty is left out, so
 * the config's texts decide what the step looks like. The compact form is a painted card with
 * mostly white content and its own title; the desktop form paints no background and takes its
 * colours from the theme and the status. The helpers read settings_ and column_, so both must be
 * set before any of them runs.
 */
#include "app/modules/kyc/views/kyc_step_view.h"

#include "app/modules/kyc/views/kyc_dot.h"
#include "app/modules/kyc/views/kyc_status_icon.h"
#include "app/modules/kyc/views/kyc_step_button.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/kit_role_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kCardPadding = 18;
constexpr int kCardRadius = 16;
constexpr int kIconSide = 18;
constexpr int kDesktopButtonWidth = 240;
constexpr int kDotSide = 6;

// Alpha runs from 0 to 1; the lower values mark less important text on the card.
QColor white(double alpha = 1.0)
{
    QColor colour(Qt::white);
    colour.setAlphaF(alpha);
    return colour;
}

// The status text on a faint round fill of its own colour.
class StatusPill final : public QWidget {
public:
    StatusPill(QColor colour, QWidget *parent = nullptr) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = colour_;
        // This replaces the alpha of the given colour instead of scaling it.
        fill.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const QRectF box(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    QColor colour_;
};

} // namespace

KycStepView::KycStepView(Settings settings, QWidget *parent)
    : QWidget(parent), settings_(std::move(settings)), column_(new QVBoxLayout(this))
{
    const bool compact = settings_.form == Form::compact;
    // The desktop form has no margins of its own, as the page places it inside a panel.
    column_->setContentsMargins(compact ? QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding) : QMargins());
    column_->setSpacing(12);
    if (compact) {
        TextStyle title = TextSchemeExtension::titleMediumTextStyle(this);
        title.fontWeight = 700;
        column_->addWidget(text(settings_.title, title, white()));
    }
    const KycStatusConfig &config = settings_.config;
    if (!config.statusText.isEmpty())
        column_->addWidget(statusLine());
    if (config.showItems) {
        if (compact && !settings_.itemsLead.isEmpty())
            column_->addWidget(text(settings_.itemsLead, TextSchemeExtension::bodyMediumTextStyle(this), white(0.8)));
        for (const QString &item : settings_.items)
            column_->addWidget(itemLine(item));
        // Stays empty when the items are not listed, so it tells what is on screen and not what
        // was given.
        shownItems_ = settings_.items;
    }
    addDescription();
    addButton();
}

// With catalogue false the text is shown untranslated, which suits words already translated or
// typed by a person. The label starts as a child of this view; callers that build a line move it
// there.
FinancialText *KycStepView::text(const QString &shown, TextStyle style, const QColor &color, bool catalogue)
{
    FinancialText *view = catalogue ? settingsText(shown, this)
                                    : new FinancialText(shown, {.softWrap = true, .translate = false}, this);
    styleSettingsText(*view, style, color);
    return view;
}

QWidget *KycStepView::statusLine()
{
    const KycStatusConfig &config = settings_.config;
    const bool compact = settings_.form == Form::compact;
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The stretch comes before the content here and after it in the desktop form, so the status
    // sits at the right end of the card but at the left on the desktop.
    if (compact)
        row->addStretch(1);
    const QColor accent = compact ? white() : settings_.statusColor;
    // The spinner wins over an icon if a config has both; with neither, the line holds the text
    // alone.
    if (config.rotating) {
        spinner_ = new ProgressRing({.diameter = kIconSide, .stroke = 2, .color = [accent](const QWidget *) { return accent; }},
                                    line);
        row->addWidget(spinner_);
    } else if (config.icon) {
        Icon icon = *config.icon;
        QColor colour = config.iconColor.value_or(accent);
        std::optional<QColor> badge;
        // Only the check changes by form. Approved in the compact form, it becomes the check on a
        // badge, with the badge in the button's fill and the mark in the button's text colour. On
        // the desktop it is a plain check in the status colour. The failure icon skips this and
        // keeps its iconColor.
        if (icon == Icon::kycCheck) {
            if (compact && config.badgeColor) {
                icon = Icon::kycCheckOnBadge;
                badge = config.badgeColor;
                colour = QColor::fromRgba(kitRoleColors(schemeBrightness(this)).onKycButton);
            } else if (!compact) {
                colour = accent;
            }
        }
        statusIcon_ = new KycStatusIcon(icon, colour, badge, kIconSide, line);
        row->addWidget(statusIcon_);
    }
    if (compact) {
        statusText_ = text(config.statusText, TextSchemeExtension::labelLargeTextStyle(this), white());
        statusText_->setParent(line);
        row->addWidget(statusText_);
    } else {
        row->addWidget(statusPill());
        row->addStretch(1);
    }
    return line;
}

QWidget *KycStepView::statusPill()
{
    // Of the configs made by identity() and account(), only the approved one has a badge colour,
    // so its pill takes the button's fill while the check beside it has the status colour. The
    // others use the status colour for both.
    const QColor colour = settings_.config.badgeColor.value_or(settings_.statusColor);
    auto *pill = new StatusPill(colour, this);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 3, 10, 3);
    TextStyle style = TextSchemeExtension::labelMediumTextStyle(this);
    style.fontWeight = 700;
    statusText_ = text(settings_.config.statusText, style, colour);
    statusText_->setParent(pill);
    row->addWidget(statusText_);
    return pill;
}

// The compact form puts the bullet in the text itself; the desktop form uses a separate dot, so a
// wrapped item stays clear of it.
QWidget *KycStepView::itemLine(const QString &item)
{
    const TextStyle style = TextSchemeExtension::bodyMediumTextStyle(this);
    if (settings_.form == Form::compact)
        return text(QStringLiteral("• ") + item, style, white(0.92));
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new KycDot(ColorSchemeExtension::primaryColor(this), kDotSide, line), 0, Qt::AlignVCenter);
    FinancialText *label = text(item, style, ColorSchemeExtension::onSurfaceColor(this));
    label->setParent(line);
    row->addWidget(label, 1);
    return line;
}

void KycStepView::addDescription()
{
    const KycStatusConfig &config = settings_.config;
    if (config.description.isEmpty())
        return;
    // The spinner flag stands for the pending status, which is the only one that sets it. It tells
    // a time hint from a failure reason, as both arrive in the same field.
    const bool pending = config.rotating;
    const bool compact = settings_.form == Form::compact;
    TextStyle style = pending && compact ? TextSchemeExtension::bodySmallTextStyle(this)
                                         : TextSchemeExtension::bodyMediumTextStyle(this);
    QColor colour;
    // In the compact form a pending hint is small and 55% white, and a failure reason is medium
    // and full white. The desktop form tells them apart by weight and theme colour.
    if (compact) {
        colour = pending ? white(0.55) : white();
    } else {
        style.fontWeight = pending ? 400 : 600;
        colour = pending ? ColorSchemeExtension::onSurfaceVariantColor(this) : ColorSchemeExtension::onSurfaceColor(this);
    }
    // The description is already translated or holds the reviewer's own words, so it must not be
    // looked up again.
    description_ = text(config.description, style, colour, /*catalogue=*/false);
    // Only the hint moves to the end; a failure reason keeps the label's usual alignment.
    if (pending && compact && settings_.pendingHintAtEnd)
        description_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column_->addWidget(description_);
}

void KycStepView::addButton()
{
    const KycStatusConfig &config = settings_.config;
    // Pending and approved configs have no button text and end here.
    if (config.buttonText.isEmpty())
        return;
    const bool active = settings_.active;
    const bool compact = settings_.form == Form::compact;
    // An inactive step ignores the config's colours. For an active one the invalid fallback
    // colours are not reached with configs from identity() or account(), which set both colours
    // along with the text.
    button_ = new KycStepButton({.shape = compact ? KycStepButton::Shape::pill : KycStepButton::Shape::rounded,
                                 .label = config.buttonText,
                                 .fill = active ? config.buttonColor.value_or(QColor()) : KycStatusConfig::disabledButtonFill(),
                                 .text = active ? config.buttonTextColor.value_or(QColor())
                                                : KycStatusConfig::disabledButtonText(),
                                 .active = active,
                                 .onTap = settings_.onTap},
                                this);
    if (compact) {
        column_->addWidget(button_);
    } else {
        // The desktop button keeps one width whatever its label, while the compact one fills the
        // card.
        button_->setFixedWidth(kDesktopButtonWidth);
        column_->addWidget(button_, 0, Qt::AlignLeft);
    }
}

// Qt paints a parent before its children, so the card lies under the labels and the button.
void KycStepView::paintEvent(QPaintEvent *)
{
    if (settings_.form != Form::compact)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cardColor());
    painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
}

} // namespace tavrin
