/*
 * Checks how the catalog status condenses the bootstrap's pending flag and failure and the
 * repository's own state into one text, a failure flag and a button. The test bootstrap is driven
 * by setting its fields; a swapped service is announced through its channel, on which the state
 * binds to the new repository. The second test makes sure that signals from a repository left
 * behind no longer count.
 */
#include "app/quant/presentation/controllers/quant_dataset_catalog_status_state.h"

#include "app/quant/presentation/controllers/quant_test_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A bootstrap the test drives: its service, pending flag and failure.
class TestBootstrap final : public QuantScreenBootstrap {
public:
    std::shared_ptr<QuantScreenService> service() const override { return current; }
    bool installationPending() const override { return pending; }
    std::optional<QString> failureText() const override { return failure; }
    // Counts the call and finishes at once without installing anything, so whatever a test put in
    // current stays there.
    QCoro::Task<void> install() override
    {
        ++installs;
        co_return;
    }
    const ListenerList<> &changes() const override { return channel; }

    std::shared_ptr<QuantScreenService> current;
    bool pending = false;
    std::optional<QString> failure;
    int installs = 0;
    // Setting a field sends nothing by itself, so a test that swaps current notifies through this
    // channel.
    ListenerList<> channel;
};

TEST(QuantDatasetCatalogStatusStateTest, TheFiveTextsAndTheButton)
{
    auto bootstrap = std::make_shared<TestBootstrap>();
    auto service = std::make_shared<test::TestQuantService>();
    QuantDatasetCatalogStatusState state(bootstrap);
    using View = QuantDatasetCatalogStatusState::View;
    // Asks for a new view each time, which is why changes to pending and failure show up below
    // without a notice.
    const auto expect = [&](const char *text, bool failure, const char *button, bool enabled) {
        const View view = state.view();
        EXPECT_EQ(view.text, QString::fromUtf8(text));
        EXPECT_EQ(view.failure, failure);
        EXPECT_EQ(view.buttonLabel, QString::fromUtf8(button));
        EXPECT_EQ(view.buttonEnabled, enabled);
    };
    expect("历史行情尚未连接，请重新连接。", false, "重新连接", true);
    bootstrap->pending = true;
    bootstrap->failure = QStringLiteral("ignored while reading");
    // Reading decides the text and disables the button, while the failure flag stays true because
    // a failure is still stored.
    expect("正在读取已保存的历史行情…", true, "正在读取…", false);
    bootstrap->pending = false;
    expect("历史行情未能读取：ignored while reading", true, "重新连接", true);
    bootstrap->failure.reset();

    bootstrap->current = service;
    bootstrap->channel.notify();
    ASSERT_EQ(state.repository(), &service->datasets());
    // Bound, not loaded: reconnecting loads it.
    expect("历史行情尚未连接，请重新连接。", false, "重新连接", true);
    // The test's install only counts, so the repository ends up loaded by the state's own load and
    // not by the bootstrap.
    test::runTask(state.load(false));
    EXPECT_EQ(bootstrap->installs, 1);
    EXPECT_TRUE(service->datasets().loaded());
    expect("尚未保存历史行情，请到数据管理导入。", false, "刷新行情", true);

    // File name and last argument differ on each round (10000, 10001, 10002), and the three
    // imports are listed as three datasets.
    for (int i = 0; i < 3; ++i)
        test::importBars(*service, QStringLiteral("bars%1.csv").arg(i), test::barsCsv(QStringLiteral("BTCUSDT"), 3, 10000 + i));
    expect("可用历史行情：3 份", false, "刷新行情", true);
    // The repository's error shows while the bootstrap has none.
    try {
        // The exception itself is of no interest here; what matters is the error the repository
        // keeps from it.
        test::runTask(service->datasets().remove(QStringLiteral("not-there")));
    } catch (...) {
    }
    expect("历史行情未能读取：FormatException: 数据集不存在", true, "重新连接", true);
    // With both errors present, the bootstrap's is the one shown.
    bootstrap->failure = QStringLiteral("install failed");
    expect("历史行情未能读取：install failed", true, "重新连接", true);
}

TEST(QuantDatasetCatalogStatusStateTest, AReplacedServiceRebindsAndDropsTheOldRepository)
{
    auto bootstrap = std::make_shared<TestBootstrap>();
    auto first = std::make_shared<test::TestQuantService>();
    auto second = std::make_shared<test::TestQuantService>();
    bootstrap->current = first;
    QuantDatasetCatalogStatusState state(bootstrap);
    int notices = 0;
    const Subscription counting = state.changes().subscribe([&] { ++notices; });
    ASSERT_EQ(state.repository(), &first->datasets());

    bootstrap->current = second;
    bootstrap->channel.notify();
    EXPECT_EQ(state.repository(), &second->datasets());
    const int afterSwitch = notices;
    // The old repository's signals reach the status no more.
    test::runTask(first->datasets().reload());
    EXPECT_EQ(notices, afterSwitch);
    test::runTask(second->datasets().reload());
    // Shows that the silence above was not a dead subscription: a reload of the bound repository
    // does raise the count.
    EXPECT_GT(notices, afterSwitch);
    EXPECT_EQ(state.view().text, QStringLiteral("尚未保存历史行情，请到数据管理导入。"));

    // A notice without a service must unbind the state, leaving no pointer to the second
    // repository.
    bootstrap->current = nullptr;
    bootstrap->channel.notify();
    EXPECT_EQ(state.repository(), nullptr);
    EXPECT_EQ(state.view().text, QStringLiteral("历史行情尚未连接，请重新连接。"));
}

} // namespace
} // namespace tavrin
