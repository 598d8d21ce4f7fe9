#include "app/modules/home/views/full_desktop_quant_dashboard/quant_run_monitor_fixture.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_replay/quant_replay_console.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/services/global/locale_type.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "theme/desktop_role_colors.h"

#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QScrollArea>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// The run monitor stays open while the trader switches the language and the
// colour scheme in the settings: every panel shows its texts in the new
// language and its fills in the new scheme at once, as the rest of the
// workbench does.
class QuantRunMonitorLanguageTest : public test::QuantRunMonitorFixture {
protected:
    void TearDown() override
    {
        use(TranslationLocale::fallback(), Brightness::light);
        test::QuantRunMonitorFixture::TearDown();
    }

    // What the display settings do: the language, then the scheme, told to
    // every window.
    void use(const AppLocale &locale, Brightness brightness)
    {
        TranslationLocale::apply(locale);
        ApplicationThemeInstaller::apply(*qApp, brightness);
        settle();
    }

    // The colour a panel's own fill shows at its top left corner.
    static QRgb fillOf(QWidget *view) { return view->grab().toImage().pixel(1, 1); }

    // The text of the shown button of that name.
    QString buttonText(const QString &name) const
    {
        const auto *button = named<QAbstractButton>(name);
        return button ? button->text() : u"(no "_s + name + u')';
    }

    static QStringList labelTexts(QWidget *view)
    {
        QStringList texts;
        for (const QLabel *label : view->findChildren<QLabel *>())
            texts << label->text();
        for (const ElidedTextLabel *label : view->findChildren<ElidedTextLabel *>())
            texts << label->text();
        return texts;
    }

    // The run log's lines as the trader copies them: what the console draws.
    QStringList consoleRows()
    {
        auto *console = named<QuantReplayConsole>(u"quant-monitor-logs"_s);
        if (!console)
            return {};
        QApplication::clipboard()->clear();
        console->list()->selectAll();
        QTest::keyClick(console->list(), Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    }

    void expectShown(const QString &language, Brightness brightness)
    {
        const auto text = [&language](const QString &source) { return desktopTextForLanguage(source, language); };
        const DesktopRoleColors &roles = desktopRoleColors(brightness);

        QWidget *kpis = named(u"quant-monitor-account-overview"_s);
        ASSERT_NE(kpis, nullptr);
        const QStringList kpiTexts = labelTexts(kpis);
        for (const QString &label : {u"账户余额"_s, u"账户净值"_s, u"可用资金"_s, u"浮动盈亏"_s, u"占用保证金"_s, u"冻结资金"_s})
            EXPECT_TRUE(kpiTexts.contains(text(label))) << label.toStdString() << " in " << kpiTexts.join(u" | "_s).toStdString();

        QWidget *signalPanel = named(u"quant-monitor-signals"_s);
        ASSERT_NE(signalPanel, nullptr);
        const QStringList signalTexts = labelTexts(signalPanel);
        for (const QString &label : {u"当前信号"_s, u"拒单数"_s, u"最近订单（近 5 条）"_s, u"时间"_s, u"合约"_s, u"状态"_s})
            EXPECT_TRUE(signalTexts.contains(text(label))) << label.toStdString() << " in " << signalTexts.join(u" | "_s).toStdString();
        EXPECT_EQ(buttonText(u"quant-monitor-orders-all"_s), text(u"查看全部 ›"_s));
        QWidget *orderHeader = signalPanel->findChild<QWidget *>(u"quant-monitor-table-header"_s);
        ASSERT_NE(orderHeader, nullptr);
        EXPECT_EQ(fillOf(orderHeader), roles.raised);

        EXPECT_EQ(buttonText(u"quant-monitor-positions-tab"_s), text(u"当前持仓"_s));
        EXPECT_EQ(buttonText(u"quant-monitor-orders-tab"_s), text(u"今日订单"_s));
        QWidget *positionsHeader = named(u"quant-monitor-positions-header"_s);
        ASSERT_NE(positionsHeader, nullptr);
        EXPECT_EQ(fillOf(positionsHeader), roles.raised);

        auto *note = named<QLabel>(u"quant-monitor-parameters-note"_s);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), text(u"先选择模型，再设置运行参数。"_s));
        EXPECT_EQ(note->palette().color(QPalette::WindowText).rgba(), roles.muted);

        EXPECT_EQ(buttonText(u"quant-environment-setup"_s), text(u"一键配置"_s));
        EXPECT_EQ(buttonText(u"quant-environment-manage"_s), text(u"环境管理"_s));
        QWidget *region = named(u"quant-environment-region"_s);
        ASSERT_NE(region, nullptr);
        const QString border = QuantWorkbenchPalette::forMode(brightness == Brightness::dark).line.name(QColor::HexArgb);
        EXPECT_TRUE(region->styleSheet().contains(border, Qt::CaseInsensitive)) << region->styleSheet().toStdString();

        // The run log's titles read in the language too.
        const QStringList rows = consoleRows();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString &row) { return row.contains(text(u"读取账户"_s)); }))
            << rows.join(u"\n"_s).toStdString();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString &row) { return row.contains(text(u"账户已更新"_s)); }))
            << rows.join(u"\n"_s).toStdString();
        // In English no piece of a line stays in Chinese.
        if (language == u"en"_s) {
            static const QRegularExpression ideograph(u"[\\x{3400}-\\x{9fff}]"_s);
            for (const QString &row : rows)
                EXPECT_FALSE(row.contains(ideograph)) << row.toStdString();
        }
    }
};

TEST_F(QuantRunMonitorLanguageTest, ThePanelsFollowALiveChangeOfLanguageAndScheme)
{
    use(LocaleTypeHelper::locale(LocaleType::zh), Brightness::light);
    ASSERT_NO_FATAL_FAILURE(openRunMonitor({1280, 800}));
    // An account read fills the run log.
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    ASSERT_TRUE(frameUntil([&] {
        const QStringList rows = consoleRows();
        return std::any_of(rows.begin(), rows.end(), [](const QString &row) { return row.contains(u"账户已更新"_s); });
    })) << consoleRows().join(u"\n"_s).toStdString();
    ASSERT_NO_FATAL_FAILURE(expectShown(u"zh"_s, Brightness::light));

    use(LocaleTypeHelper::locale(LocaleType::en), Brightness::dark);
    ASSERT_NO_FATAL_FAILURE(expectShown(u"en"_s, Brightness::dark));
    use(LocaleTypeHelper::locale(LocaleType::ja), Brightness::light);
    ASSERT_NO_FATAL_FAILURE(expectShown(u"ja"_s, Brightness::light));
}

// The positions table and the run parameters' editor lie on the panel's
// own ground in both schemes, not on the window's, which shows through a
// scroll area's content by default.
TEST_F(QuantRunMonitorLanguageTest, ThePositionsAndTheParametersLieOnThePanelsGround)
{
    ASSERT_NO_FATAL_FAILURE(openQuantDashboard({1280, 800}));
    ASSERT_NO_FATAL_FAILURE(publishStandInEngine());
    ASSERT_NE(newExampleStrategy(), nullptr);
    ASSERT_TRUE(click(u"quant-section-运行监控"_s));
    ASSERT_TRUE(frameUntil([&] { return header() != nullptr && !header()->model().account.options.isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(chooseAccount(u"100"_s));
    ASSERT_TRUE(frameUntil([&] { return header()->model().strategy.enabled; }));
    ASSERT_TRUE(choose(u"strategy"_s, dashboard()->state().strategy()));
    for (const Brightness scheme : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(scheme == Brightness::dark ? "dark" : "light");
        use(LocaleTypeHelper::locale(LocaleType::en), scheme);
        const QRgb panel = desktopRoleColors(scheme).panel;
        ASSERT_TRUE(frameUntil([&] { return named(u"quant-monitor-parameters"_s)->findChild<QScrollArea *>() != nullptr; }));
        // Where the two scroll areas show no text: the foot of each.
        for (const auto &[frameName, inner] : {std::pair{u"dock-frame-positions"_s, u"quant-monitor-positions-header"_s},
                                               {u"dock-frame-risk"_s, u"quant-monitor-parameters"_s}}) {
            SCOPED_TRACE(frameName.toStdString());
            QWidget *frame = named(frameName);
            QWidget *body = named(inner);
            ASSERT_NE(frame, nullptr);
            ASSERT_NE(body, nullptr);
            auto *scroll = body->findChild<QScrollArea *>();
            if (!scroll)
                scroll = qobject_cast<QScrollArea *>(body->parentWidget()->parentWidget()->parentWidget());
            ASSERT_NE(scroll, nullptr);
            const QImage picture = frame->grab().toImage();
            const QPoint foot = scroll->viewport()->mapTo(frame, QPoint(scroll->viewport()->width() / 2, scroll->viewport()->height() - 3));
            EXPECT_EQ(QColor(picture.pixel(foot)).name().toStdString(), QColor(panel).name().toStdString());
        }
    }
}

} // namespace
} // namespace tavrin
