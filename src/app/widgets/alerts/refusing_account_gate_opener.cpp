#include "app/widgets/alerts/refusing_account_gate_opener.h"

#include "app/utils/log/log.h"

namespace tavrin {

namespace {

void refuse(const QString &page)
{
    Log::w(QStringLiteral("AccountGateOpener: the %1 is not available yet").arg(page));
}

} // namespace

void RefusingAccountGateOpener::openBindingCard()
{
    refuse(QStringLiteral("bank-card binding page"));
}

QCoro::Task<void> RefusingAccountGateOpener::openWebPage(QString)
{
    // The address may carry the session: it is not logged.
    refuse(QStringLiteral("web page view"));
    co_return;
}

void RefusingAccountGateOpener::openTradePage(bool)
{
    refuse(QStringLiteral("trade page"));
}

} // namespace tavrin
