#include "app/modules/home/widgets/quant_monitor/quant_monitor_plain_tip.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_header_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextDocument>
#include <QToolButton>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// What a tooltip shows of its text: Qt lays a text that looks like markup
// out as rich text, any other as plain text.
QString shownOfTip(const QString &tip)
{
    QTextDocument shown;
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    return shown.toPlainText();
}

TEST(QuantMonitorPlainTip, OutsideTextsShowAsWrittenAndPlainOnesStayAsTheyAre)
{
    for (const QString &text : {u"BTCUSDT"_s, u"<b>BTC</b> &amp; co"_s, u"a < b && c > d"_s, u"<i>first</i>\nsecond  line"_s,
                                u"<p>Order refused</p>"_s}) {
        EXPECT_EQ(shownOfTip(quantMonitorPlainTip(text)), text) << text.toStdString();
        if (!Qt::mightBeRichText(text)) {
            EXPECT_EQ(quantMonitorPlainTip(text), text) << text.toStdString();
        }
    }
}

// The header's account selector tells a server's failure in its tip.
TEST(QuantMonitorPlainTip, TheHeadersTipOfAServerFailureShowsItAsWritten)
{
    QuantMonitorHeaderInputs inputs;
    inputs.status = u"已停止"_s;
    inputs.accountError = u"<b>Gateway</b> &amp; timeout"_s;
    QuantMonitorHeaderBar bar({.read = [&] { return inputs; }, .chosen = {}, .accountMenuOpening = {}, .action = {}});
    bar.resize(1200, 55);
    bar.show();
    bar.refresh();
    QCoreApplication::processEvents();
    auto *account = bar.findChild<QToolButton *>(u"quant-monitor-account-trigger"_s);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(shownOfTip(account->toolTip()), *inputs.accountError);
}

} // namespace
} // namespace tavrin
