#include "app/modules/home/views/full_desktop_oms_dashboard/ticket/trade_feedback.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/widgets/dialog/full_desktop_dialog.h"
#include "app/modules/market/widgets/await_trade_result/trade_result_glyph.h"

#include <QLabel>

namespace tavrin {

QCoro::Task<void> showTradeFeedback(QWidget *context, QString message, bool success, QString title)
{
    auto *body = new QLabel(fullDesktopText(message));
    body->setObjectName(QStringLiteral("tradeFeedbackMessage"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    QFont font = body->font();
    font.setPixelSize(12);
    body->setFont(font);
    body->setStyleSheet(QStringLiteral("QLabel { line-height: 150%; }"));
    const QColor accent = success ? TradeDeskPalette::gain(context) : TradeDeskPalette::loss(context);
    FullDesktopDialogOptions options;
    options.accentColor = accent;
    options.cancelLabel = std::nullopt;
    options.leading = QIcon(tradeResultGlyph(success ? TradeResultGlyph::check : TradeResultGlyph::errorOutline, 20,
                                             accent, 2));
    QCoro::Task<std::optional<bool>> shown = showFullDesktopDialog<bool>(
        context, std::move(title), body, fullDesktopText(QStringLiteral("知道了")), [] { return true; }, options);
    co_await std::move(shown);
}

} // namespace tavrin
