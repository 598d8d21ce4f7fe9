/*
 * Builds the marketplace's risk notice and disclaimer from painted text rows, mostly set in a
 * rounded card. The card puts its heading and body in one box layout and turns that layout when
 * its width crosses the limit in headerBeside. Colours are picked from the light or dark roles
 * while a notice is being constructed and are then kept, so painting and resizing do not look at
 * the theme again.
 */
#include "app/modules/home/widgets/marketplace/market_notices.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QBoxLayout>
#include <QPainter>

namespace tavrin {

namespace {

const DesktopRoleColors &noticeRoles(bool dark) { return desktopRoleColors(dark ? Brightness::dark : Brightness::light); }
QColor noticeAmber(bool dark) { return QColor::fromRgba(noticeRoles(dark).gold); }
QColor noticeBlue(bool dark) { return QColor::fromRgba(noticeRoles(dark).accent); }
QColor noticeTint(bool dark) { return QColor::fromRgba(noticeRoles(dark).selected); }
QColor noticeMuted(bool dark) { return QColor::fromRgba(noticeRoles(dark).muted); }
QColor noticeInk(bool dark) { return QColor::fromRgba(noticeRoles(dark).text); }

QColor noticeAlpha(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// A notice's row of painted text, translated, after an optional lead.
MarketTextRow noticeRow(const QString &lead, const QString &text, const QColor &color, int size = 12, int weight = 400)
{
    // Only the text is translated; the lead is used as given, so a caller whose lead holds words
    // translates it first. Lead and text start with the same font and colour, which callers may
    // then change on the row.
    return {lead, quantWorkbenchFont(size, weight), color, fullDesktopText(text), quantWorkbenchFont(size, weight), color};
}

} // namespace

MarketplaceNoticeCard::MarketplaceNoticeCard(const Look &look, QWidget *body, QWidget *parent)
    : QWidget(parent), tone_(look.tone), background_(look.background), emphasized_(look.emphasized)
{
    const bool dark = FullDesktopPalette::isDark(this);
    MarketTextRow heading = noticeRow(look.icon, look.title, look.emphasized ? look.tone : noticeInk(dark), 13, 700);
    // Keeps the icon in the notice's tone even when the title is in plain ink, as it is for a card
    // without emphasis.
    heading.leadColour = look.tone;
    header_ = new MarketTextRows({heading}, {.leadGap = 6, .rowGap = 0}, this);
    // The constructor sets up the wide form: fixed heading width, left to right, aligned to the
    // top. These must match the wide case in resizeEvent, which changes them only when the
    // direction does.
    header_->setFixedWidth(160);
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(16, 14, 16, 14);
    layout_->setSpacing(12);
    layout_->addWidget(header_, 0, Qt::AlignTop);
    // Adding the body to the layout also makes it a child of this card, so callers may pass one
    // without a parent.
    layout_->addWidget(body, 1);
}

void MarketplaceNoticeCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool beside = headerBeside(width());
    const QBoxLayout::Direction direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Acts only when the limit is crossed, for example from 720 to 719, so other resizes do not
    // disturb the layout.
    if (layout_->direction() != direction) {
        layout_->setDirection(direction);
        // Qt takes QWIDGETSIZE_MAX as no limit, which frees the heading from its 160 px once it
        // stands above the body.
        header_->setFixedWidth(beside ? 160 : QWIDGETSIZE_MAX);
        layout_->setAlignment(header_, beside ? Qt::AlignTop : Qt::AlignLeft);
    }
}

void MarketplaceNoticeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(noticeAlpha(tone_, emphasized_ ? 0.6 : 0.3), 1));
    painter.setBrush(background_);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

QuantMarketplaceRiskNotice::QuantMarketplaceRiskNotice(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("marketplace-risk-notice"));
    const bool dark = FullDesktopPalette::isDark(this);
    QList<MarketTextRow> bullets;
    // The literals are the keys for translation: noticeRow looks each one up, so editing a
    // sentence here also changes what is looked up.
    for (const char *line : {"该模型为量化策略示例，仅供学习与研究使用，不构成任何投资建议。",
                             "历史回测结果不能代表未来收益，实盘可能因市场环境、流动性、交易成本等因素产生显著差异。",
                             "在真实交易中可能出现亏损，存在本金损失的风险，请根据自身风险承受能力谨慎使用。"})
        bullets.append(noticeRow(QStringLiteral("•"), QString::fromUtf8(line), noticeMuted(dark)));
    auto *body = new MarketTextRows(std::move(bullets), {.leadGap = 6, .rowGap = 4});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new MarketplaceNoticeCard(
        {QStringLiteral("风险提示"), QStringLiteral("⚠"), noticeAmber(dark), noticeAlpha(noticeAmber(dark), 0.08), true}, body, this));
}

QString QuantMarketplaceDisclaimer::text()
{
    // Returned untranslated; the constructor below passes it through noticeRow, and another caller
    // has to translate it itself.
    return QStringLiteral("本模型及其相关内容由作者提供，平台仅作为技术展示与分发的中立渠道，不对模型的准确性、有效性、稳定性、完整性及任何投资结果承担保证或责任。用户使用本模型进行回测、模拟或实盘交易所产生的任何风险与损失，均由用户自行承担。");
}

QuantMarketplaceDisclaimer::QuantMarketplaceDisclaimer(bool compact, QWidget *parent) : QWidget(parent)
{
    setObjectName(compact ? QStringLiteral("marketplace-disclaimer") : QStringLiteral("marketplace-disclaimer-card"));
    const bool dark = FullDesktopPalette::isDark(this);
    if (compact) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        // The lead is a word here and not a sign, so it is translated before noticeRow, which
        // leaves leads alone.
        MarketTextRow line = noticeRow(fullDesktopText(QStringLiteral("免责声明")), text(), noticeMuted(dark), 10);
        // Makes only the lead bold, as noticeRow gave both parts the same weight.
        line.leadFont = quantWorkbenchFont(10, 700);
        row->addWidget(new MarketTextRows({line}, {.leadGap = 8, .rowGap = 0}, this));
        return;
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The title goes in untranslated because the card's heading passes through noticeRow;
    // translating it here would do so twice.
    outer->addWidget(new MarketplaceNoticeCard({QStringLiteral("免责声明"), QStringLiteral("ⓘ"), noticeBlue(dark),
                                                noticeAlpha(noticeTint(dark), 0.55), false},
                                               new MarketTextRows({noticeRow(QString(), text(), noticeMuted(dark))}, {}), this));
}

} // namespace tavrin
