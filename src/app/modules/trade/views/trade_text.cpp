/*
 * Builds the labels and texts shared by the trade pages, and takes widgets apart when a page is
 * rebuilt. Discarding is deferred to the event loop, as is a rewrite after a language change, so
 * neither deletes a widget in the middle of the event being handled.
 */
#include "app/modules/trade/views/trade_text.h"

#include "app/services/page/page_service.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>

namespace tavrin {

QString tradeKey(const char *key) { return keyText(QString::fromLatin1(key)); }

QLabel *tradeLabel(const QString &text, const TextStyle &style, QWidget *parent, const QString &objectName, bool wrap)
{
    auto *label = new QLabel(text, parent);
    // Text holding markup such as <b> is shown literally, not rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    applyTextStyle(*label, style);
    return label;
}

QString tradeCoinName(CoinType coin)
{
    const auto pages = DependencyContainer::instance().tryFind<PageService>();
    return pages ? pages->getCoinNickname(coinTypeEnum(coin)) : QStringLiteral("\u2014");
}

void discardWidget(QWidget *widget)
{
    if (!widget)
        return;
    // A widget without a parent is a top-level window, so it is hidden before it is detached.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void discardContents(QWidget *owner)
{
    // The widgets belong to the owner, not to its layout, so they outlive this delete and are
    // found below.
    delete owner->layout();
    for (QWidget *child : owner->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        discardWidget(child);
}

void rewriteOnLanguageChange(QWidget *page, const QEvent *event, const std::function<void()> &rewrite)
{
    if (event->type() == QEvent::LanguageChange)
        QMetaObject::invokeMethod(page, rewrite, Qt::QueuedConnection);
}

TextStyle tradeMutedStyle(const QWidget *context)
{
    TextStyle style = TextSchemeExtension::bodySmallTextStyle(context);
    style.color = ColorSchemeExtension::onSurfaceVariantColor(context).rgba();
    return style;
}

} // namespace tavrin
