#include "app/utils/storage/key_value_store.h"
#include "support/log_capture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavrin {
namespace {

struct DamagedFile {
    const char *name;
    QByteArray bytes;
};

class StoreRecoveryTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(StoreRecoveryTest, ADamagedFileIsMovedAsideReportedAndNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().bytes);
    }
    test::LogCapture log;

    auto store = test::runTask(KeyValueStore::open(path));
    const StoreOpenReport &report = store->openReport();
    EXPECT_EQ(report.outcome, StoreOpenReport::Outcome::MovedAside);
    EXPECT_FALSE(report.problem.isEmpty());
    EXPECT_TRUE(report.movedAsidePath.startsWith(path + QStringLiteral(".corrupt-"))) << report.movedAsidePath.toStdString();
    EXPECT_TRUE(store->keys().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(report.movedAsidePath));

    // The store works on, and the damaged bytes stay where they were moved.
    test::runTask(store->write(QStringLiteral("k"), 1));
    EXPECT_TRUE(QFile::exists(path));
    QFile aside(report.movedAsidePath);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, StoreRecoveryTest,
                         ::testing::Values(DamagedFile{"truncated", R"({"theme": "dark", "scale": 1.)"},
                                           DamagedFile{"corrupt", "\x13garbage\xff{"},
                                           DamagedFile{"notAnObject", R"(["a", "b"])"},
                                           DamagedFile{"empty", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
