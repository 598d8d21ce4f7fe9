/*
 * Drives the repository's asynchronous operations on a real store folder and records the visible
 * state at every change signal. An operation starts at the call, signals busy under its title,
 * runs its job and signals idle, so the recorded list shows the order of states as well as the end
 * result. Broker imports use a download that the test ends by hand, which holds the repository
 * between stages while a cancel or a close arrives. A test must end that download before it waits
 * for the import, or the wait would not finish.
 */
#include "dataset_store_fixture.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <QFile>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace tavrin::storetest {
namespace {

using namespace Qt::StringLiterals;

// What a listener sees at one signal.
struct Seen {
    bool busy;
    bool downloading;
    bool cancelRequested;
    QString title;
    // Field by field equality lets a test compare the whole list of recorded signals at once,
    // including their number and order.
    friend bool operator==(const Seen &, const Seen &) = default;
};

// Prints a recorded state in readable form when such a comparison fails.
std::ostream &operator<<(std::ostream &out, const Seen &seen)
{
    return out << "{busy " << seen.busy << ", downloading " << seen.downloading << ", cancel "
               << seen.cancelRequested << ", " << seen.title.toStdString() << "}";
}

// A broker download that ends when the test says so.
class PendingDownload {
public:
    // The promise is started at construction and left open, so a download that awaits it stays
    // suspended until finish() is called.
    PendingDownload() { promise_->start(); }

    QuantDatasetRepository::BrokerFetch fetch()
    {
        // The returned function holds shared pointers and not this object. It stores the
        // repository's stop test as soon as it is called, so the test can ask later whether a stop
        // was requested.
        return [promise = promise_, stop = stop_](std::function<bool()> stopRequested) -> QCoro::Task<QuantDatasetJobInput> {
            *stop = std::move(stopRequested);
            // A lambda's captures live in the lambda object and not in the coroutine's frame. The
            // local future belongs to the frame, so it is still there when the coroutine resumes.
            QFuture<QuantDatasetJobInput> future = promise->future();
            co_return co_await future;
        };
    }
    // False until the download has been started, because an empty std::function must not be
    // called.
    bool stopRequested() const { return *stop_ && (*stop_)(); }
    void finish(int variant)
    {
        // The result goes in before the promise is finished, because a finished future takes no
        // further results.
        promise_->addResult(QuantDatasetJobInput{{{u"spec"_s, specificationText()}}, csvVariant(variant)});
        promise_->finish();
    }

private:
    std::shared_ptr<QPromise<QuantDatasetJobInput>> promise_ = std::make_shared<QPromise<QuantDatasetJobInput>>();
    std::shared_ptr<std::function<bool()>> stop_ = std::make_shared<std::function<bool()>>();
};

class DatasetRepositoryTest : public DatasetStoreTest {
protected:
    DatasetRepositoryTest()
    {
        // The recorder is connected before any operation starts, so the first signal is seen too.
        // It reads the state during the signal, not afterwards.
        QObject::connect(&repository, &QuantDatasetRepository::changed, &repository, [this] {
            seen.append({repository.busy(), repository.downloading(), repository.cancelRequested(),
                         repository.jobTitle().value_or(QString())});
        });
    }

    template <typename T>
    QString failureOfTask(QCoro::Task<T> task)
    {
        // Runs the task to its end and gives "ok" or the failure's text, so a refused operation
        // can be compared as a string.
        return failureOf([&] { test::runTask(std::move(task)); });
    }

    // Busy without a download, which is the state of an ordinary job and of a broker import in its
    // second stage.
    static Seen running(const char *title) { return {true, false, false, QString::fromUtf8(title)}; }
    static Seen idle() { return {false, false, false, QString()}; }

    QuantDatasetRepository repository{root, schemaJson()};
    QList<Seen> seen;
};

// One text covers both reasons for a refusal: another job is running, or the repository is closing
// or closed.
const QString kBusy = u"Bad state: 数据服务正在关闭或处理其他任务"_s;

TEST_F(DatasetRepositoryTest, EachOperationRunsItsJobUnderItsTitle)
{
    const QString id = import(1);
    const QString csv = outside(u"in.csv"_s);
    writeFile(csv, csvVariant(2));
    // Run 5:5 is frozen before the table starts, because the reading case needs its file and
    // digest.
    QuantDatasetSnapshot frozen = test::runTask(repository.freezeRun(id, u"run:5:5"_s));
    seen.clear();

    struct Case {
        const char *title;
        std::function<QCoro::Task<void>()> start;
    };
    // The order matters: the import adds dataset 2, which the last case removes again, and the
    // selection made in the second case must survive all later ones. The coroutine lambdas stay
    // alive in this list while their tasks run, so their captures remain valid.
    const QList<Case> cases{
        {"读取并核验数据集", [&] { return repository.reload(); }},
        {"保存数据集选择", [&] { return repository.select(id); }},
        {"导出 CSV", [&] { return repository.exportFile(id, outside(u"out.csv"_s)); }},
        {"预览 CSV",
         [&]() -> QCoro::Task<void> {
             const JsonObject preview = co_await repository.inspectFile(csv);
             EXPECT_FALSE(preview.isEmpty());
         }},
        {"导入并保存 CSV", [&] { return repository.importFile(csv, specificationText()); }},
        {"核验运行数据",
         [&]() -> QCoro::Task<void> {
             const QuantDatasetSnapshot read = co_await repository.readRun(u"run:5:5"_s, id, frozen.storedSha256());
             EXPECT_EQ(read.stored(), frozen.stored());
         }},
        {"冻结运行数据",
         [&]() -> QCoro::Task<void> {
             const QuantDatasetSnapshot range = co_await repository.freezeRun(id, u"run:6:6"_s, lastTwoBars());
             EXPECT_NE(range.id(), id);
         }},
        {"删除本地数据集", [&] { return repository.remove(idOf(2)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        seen.clear();
        test::runTask(c.start());
        // Exactly two signals belong to an operation, one at its start and one at its end.
        EXPECT_EQ(seen, (QList<Seen>{running(c.title), idle()}));
        EXPECT_FALSE(repository.error().has_value());
    }
    EXPECT_EQ(repository.items().size(), 1);
    EXPECT_EQ(repository.selected()->value(u"dataset_id"_s), JsonValue(id));
    EXPECT_EQ(fileBytes(outside(u"out.csv"_s)), csvVariant(1));
}

TEST_F(DatasetRepositoryTest, ARequestDuringAJobFailsAtOnceAndChangesNothing)
{
    const QString id = import(1);
    // The select is already running when the call returns, although nothing has waited for it yet,
    // so the next request meets a busy repository.
    QCoro::Task<void> first = repository.select(id);
    const QList<Seen> before = seen;
    EXPECT_EQ(failureOfTask(repository.select(std::nullopt)), kBusy);
    // The refused request sends no signal and does not disturb the job that is running.
    EXPECT_EQ(seen, before);
    EXPECT_EQ(failureOfTask(std::move(first)), u"ok"_s);
    EXPECT_EQ(repository.selectedDatasetId(), id);
    EXPECT_FALSE(repository.error().has_value());
}

TEST_F(DatasetRepositoryTest, InitializeJoinsARunningImportInsteadOfLoading)
{
    const QString csv = outside(u"in.csv"_s);
    writeFile(csv, csvVariant(1));
    QCoro::Task<void> importing = repository.importFile(csv, specificationText());
    // Waits for the import to end and counts it as the load, since an import also brings back a
    // listing. A separate load would have added two more signals.
    EXPECT_EQ(failureOfTask(repository.initialize()), u"ok"_s);
    EXPECT_TRUE(repository.loaded());
    EXPECT_EQ(repository.items().at(0).asObject().value(u"dataset_id"_s), JsonValue(idOf(1)));
    EXPECT_EQ(seen, (QList<Seen>{running("导入并保存 CSV"), idle()}));
    test::runTask(std::move(importing));

    // Loaded: nothing more to do.
    EXPECT_EQ(failureOfTask(repository.initialize()), u"ok"_s);
    // Once loaded, a further initialize ends without a job and so without a signal.
    EXPECT_EQ(seen.size(), 2);
}

TEST_F(DatasetRepositoryTest, AFailedLoadClearsLoadedAndAFailedSelectKeepsTheListing)
{
    import(1);
    test::runTask(repository.initialize());
    const QString stray = layout.snapshots() + u"/notes.txt"_s;
    writeFile(stray, "x");
    EXPECT_EQ(failureOfTask(repository.select(idOf(1))), u"FormatException: 数据目录出现未知文件；保留现场"_s);
    // A failed select says nothing about the listing already held, so that listing stays usable. A
    // failed reload below does withdraw it.
    EXPECT_TRUE(repository.loaded());
    EXPECT_EQ(repository.items().size(), 1);

    EXPECT_EQ(failureOfTask(repository.reload()), u"FormatException: 数据目录出现未知文件；保留现场"_s);
    EXPECT_FALSE(repository.loaded());
    EXPECT_EQ(repository.error(), u"FormatException: 数据目录出现未知文件；保留现场"_s);
    EXPECT_TRUE(QFile::exists(stray));

    QFile::remove(stray);
    // Since the failed reload cleared the loaded state, initialize runs a new load, and its
    // success also clears the error.
    test::runTask(repository.initialize());
    EXPECT_TRUE(repository.loaded());
    EXPECT_FALSE(repository.error().has_value());
}

TEST_F(DatasetRepositoryTest, ABrokerImportDownloadsThenImports)
{
    PendingDownload download;
    QCoro::Task<void> importing = repository.importFromBroker(download.fetch());
    // The download stage is entered within the call itself, before the event loop runs.
    EXPECT_TRUE(repository.downloading());
    EXPECT_FALSE(download.stopRequested());
    // A cancel in the import stage does nothing.
    QObject::connect(&repository, &QuantDatasetRepository::changed, &repository, [this] {
        if (repository.busy() && !repository.downloading())
            repository.cancelDownload();
    });
    download.finish(1);
    EXPECT_EQ(failureOfTask(std::move(importing)), u"ok"_s);
    EXPECT_EQ(seen, (QList<Seen>{{true, true, false, u"正在下载 Broker API 行情"_s},
                                 running("正在校验并保存到本地"), idle()}));
    EXPECT_EQ(repository.items().at(0).asObject().value(u"dataset_id"_s), JsonValue(idOf(1)));
}

TEST_F(DatasetRepositoryTest, ACancelledDownloadImportsNothing)
{
    PendingDownload download;
    QCoro::Task<void> importing = repository.importFromBroker(download.fetch());
    repository.cancelDownload();
    // The second cancel finds the request already made and sends no signal: two states are
    // recorded, not three.
    repository.cancelDownload();
    EXPECT_TRUE(download.stopRequested());
    EXPECT_EQ(seen, (QList<Seen>{{true, true, false, u"正在下载 Broker API 行情"_s},
                                 {true, true, true, u"正在下载 Broker API 行情"_s}}));
    // The download still delivers a complete result. It must be dropped, because the cancel came
    // before the import stage.
    download.finish(1);
    EXPECT_EQ(failureOfTask(std::move(importing)), u"Bad state: 下载已取消"_s);
    EXPECT_EQ(repository.error(), u"Bad state: 下载已取消"_s);
    EXPECT_FALSE(repository.downloading());
    EXPECT_FALSE(QFile::exists(layout.datasetFile(idOf(1))));
}

TEST_F(DatasetRepositoryTest, CloseWaitsForTheRunningJobAndThenRefusesAndStaysSilent)
{
    PendingDownload download;
    QCoro::Task<void> importing = repository.importFromBroker(download.fetch());
    // Closing marks the repository and asks the download to stop at once, but the returned task
    // ends after the running job has.
    QCoro::Task<void> closing = repository.close();
    EXPECT_TRUE(repository.closing());
    EXPECT_TRUE(download.stopRequested());
    download.finish(1);
    // A stop through close() has its own text, different from that of a cancel by the user.
    EXPECT_EQ(failureOfTask(std::move(importing)), u"Bad state: 数据服务正在关闭"_s);
    EXPECT_EQ(failureOfTask(std::move(closing)), u"ok"_s);
    EXPECT_FALSE(QFile::exists(layout.datasetFile(idOf(1))));

    // The count is taken once closing is complete, so any later signal would show as a difference.
    const qsizetype heard = seen.size();
    EXPECT_EQ(failureOfTask(repository.reload()), kBusy);
    EXPECT_EQ(failureOfTask(repository.initialize()), kBusy);
    EXPECT_EQ(seen.size(), heard);
}

TEST_F(DatasetRepositoryTest, CloseAfterAFailedJobCompletes)
{
    writeFile(outside(u"x"_s), "");
    // The root is a link to a plain file, so the load fails before it can read a listing.
    QFile::link(outside(u"x"_s), root);
    EXPECT_EQ(failureOfTask(repository.reload()), u"FormatException: 数据目录不能是链接或普通文件"_s);
    // The failure belongs to the reload's own task. Closing waits for jobs to end, not for them to
    // succeed, and so does not report it again.
    EXPECT_EQ(failureOfTask(repository.close()), u"ok"_s);
}

} // namespace
} // namespace tavrin::storetest
