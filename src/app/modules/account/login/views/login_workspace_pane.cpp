/*
 * Builds the workspace side as a column: the brand header, then the preview board, both filled
 * with fixed texts. The constructor runs the two builders first, because they set the label
 * pointers that applyTheme dereferences without a check. Pills, tiles, chip and strips are themed
 * frames of their own and restyle themselves, so applyTheme here covers only the headline, the
 * subline and the board's two titles. compact_ is set once and selects the smaller margins, gaps
 * and headline.
 */
#include "app/modules/account/login/views/login_workspace_pane.h"

#include "app/modules/account/login/views/login_preview_parts.h"
#include "app/modules/account/login/views/logo_slogan_widget.h"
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

// The board's frame with a diagonal tint of the primary colour.
class PreviewBoardFrame : public LoginThemedFrame {
public:
    explicit PreviewBoardFrame(QWidget *parent) : LoginThemedFrame(parent) { applyTheme(); }

protected:
    void applyTheme() override
    {
        // The invalid fill colour becomes "transparent" in setLoginBox, so the style sheet
        // supplies the border and corners while paintEvent supplies the gradient.
        setBox(QColor(), ColorSchemeExtension::outlineVariantColor(this), 18);
        // The gradient uses colours that are not in the style sheet. If only those change, the
        // sheet stays equal and is not set again, so the repaint has to be requested here.
        update();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Runs from corner to corner of the current size and is therefore made anew at each paint.
        QLinearGradient tint(rect().topLeft(), rect().bottomRight());
        tint.setColorAt(0, loginTint(ColorSchemeExtension::primaryColor(this), 0.10));
        tint.setColorAt(1, loginTint(ColorSchemeExtension::surfaceVariantColor(this), 0.25));
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        // The inset of half a pixel keeps the rounded edge inside the widget: at a width of 400 it
        // runs from 0.5 to 399.5. The radius of 18 must match the one given to setBox.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        LoginThemedFrame::paintEvent(event);
    }
};

} // namespace

LoginWorkspacePane::LoginWorkspacePane(bool compact, QWidget *parent) : LoginThemedFrame(parent), compact_(compact)
{
    auto *column = new QVBoxLayout(this);
    const int margin = compact_ ? 20 : 32;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(compact_ ? 16 : 22);
    column->addWidget(buildHeader());
    column->addWidget(buildPreviewBoard());
    // Takes up spare height, so header and board stay at the top of a tall card instead of
    // spreading out.
    column->addStretch(1);
    applyTheme();
}

// Sets logo_, headline_ and subline_. Spacing is the layout's alone, as the inner margins are
// zero; the outer margin comes from the pane's column.
QWidget *LoginWorkspacePane::buildHeader()
{
    auto *header = new QWidget(this);
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    logo_ = new LogoSloganWidget(QStringLiteral("Tavrin Trader desk"), header);
    column->addWidget(logo_);

    auto *pills = new QWidget(header);
    // The pills flow onto a further line when the pane is too narrow for all three side by side.
    auto *wrap = new WrapLayout(8, 8, pills);
    wrap->addWidget(new DesktopPill(QStringLiteral("Desktop workspace"), Icon::dashboard, pills));
    wrap->addWidget(new DesktopPill(QStringLiteral("Realtime market flow"), Icon::bolt, pills));
    wrap->addWidget(new DesktopPill(QStringLiteral("Protected access"), Icon::lock, pills));
    column->addWidget(pills);

    headline_ = new QLabel(compact_ ? QStringLiteral("Access the desk.") : QStringLiteral("Access the trading desk."),
                           header);
    headline_->setTextFormat(Qt::PlainText);
    headline_->setWordWrap(true);
    column->addWidget(headline_);
    subline_ = new FinancialText(QStringLiteral("登录后可同步行情、自选、交易账户与钱包"), {.softWrap = true}, header);
    subline_->setWordWrap(true);
    column->addWidget(subline_);
    return header;
}

// Sets board_, boardTitle_ and navigationTitle_. The parts are created with board_ or a widget
// inside it as parent, so they are deleted along with the board.
QWidget *LoginWorkspacePane::buildPreviewBoard()
{
    board_ = new PreviewBoardFrame(this);
    auto *column = new QVBoxLayout(board_);
    const int padding = compact_ ? 16 : 22;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(14);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(new DesktopWindowDots(board_));
    boardTitle_ = new FinancialText(QStringLiteral("工作区概览"), {}, board_);
    top->addWidget(boardTitle_);
    // Pushes the session chip to the right edge, away from the dots and the title.
    top->addStretch(1);
    top->addWidget(new DesktopLiveChip(QStringLiteral("Tokyo session"), QColor::fromRgba(signInRoleColors(schemeBrightness(this)).previewGreen), board_));
    column->addLayout(top);

    navigationTitle_ = new FinancialText(QStringLiteral("工作区导航"), {}, board_);
    column->addWidget(navigationTitle_);
    auto *rail = new QWidget(board_);
    auto *railLayout = new WrapLayout(8, 8, rail);
    struct Rail {
        const char *label;
        const char *caption;
        bool active;
    };
    // The labels are narrow string literals, partly Chinese, so they are decoded with fromUtf8.
    // One tile alone, "Markets", is marked active.
    for (const Rail &item : {Rail{"Markets", "市场发现", true}, Rail{"Trade", "交易", false},
                             Rail{"Wallet", "余额", false}, Rail{"Support", "系统服务", false}}) {
        railLayout->addWidget(new DesktopRailItem(QString::fromUtf8(item.label), QString::fromUtf8(item.caption),
                                                  item.active, rail));
    }
    column->addWidget(rail);

    auto *metrics = new QHBoxLayout;
    metrics->setSpacing(10);
    struct Metric {
        const char *label;
        const char *value;
        const char *change;
        bool rising;
    };
    for (const Metric &metric : {Metric{"US 500", "5,218.44", "+0.84%", true}, Metric{"XAU / USD", "—", "—", true},
                                 Metric{"USD / JPY", "151.48", "-0.16%", false}}) {
        // The equal stretch of 1 shares the width evenly as long as the texts fit: 320 wide less
        // two gaps of 10 leaves 100 for each of the three tiles.
        metrics->addWidget(new DesktopMetricTile(QString::fromUtf8(metric.label), QString::fromUtf8(metric.value),
                                                 QString::fromUtf8(metric.change), metric.rising, board_),
                           1);
    }
    column->addLayout(metrics);

    // Both strips have the same fixed title width, which lines up their capsules one above the
    // other.
    column->addWidget(new DesktopPreviewStrip(
        QStringLiteral("自选"),
        {QStringLiteral("NVDA +2.4%"), QStringLiteral("USDJPY 151.48"), QStringLiteral("Silver —"),
         QStringLiteral("Gold +0.3%")},
        board_));
    column->addWidget(new DesktopPreviewStrip(
        QStringLiteral("工作区状态"),
        {QStringLiteral("Risk synced"), QStringLiteral("Wallet ready"), QStringLiteral("Support online")}, board_));
    return board_;
}

void LoginWorkspacePane::applyTheme()
{
    const QColor onSurface = ColorSchemeExtension::onSurfaceColor(this);
    applyTextStyle(*headline_, loginTextStyle(TextSchemeExtension::displaySmallTextStyle(this), onSurface,
                                              compact_ ? 30 : 38, 800));
    // No size or weight is passed, so the subline keeps those of the theme's body style and only
    // takes the colour.
    applyTextStyle(*subline_, loginTextStyle(TextSchemeExtension::bodyMediumTextStyle(this),
                                             ColorSchemeExtension::onSurfaceVariantColor(this)));
    // The empty size keeps the theme's own, while the weight is raised to 700; the board's two
    // titles share this style and so stay alike.
    const TextStyle title = loginTextStyle(TextSchemeExtension::titleSmallTextStyle(this), onSurface, std::nullopt, 700);
    applyTextStyle(*boardTitle_, title);
    applyTextStyle(*navigationTitle_, title);
}

} // namespace tavrin
