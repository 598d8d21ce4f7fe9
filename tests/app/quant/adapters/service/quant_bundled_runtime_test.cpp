/*
 * Checks how the built-in Python runtime is catalogued, resolved and chosen for a strategy. The
 * first test feeds hand-made manifests to readCatalog through temporary folders, while the other
 * two work on the runtime folder of the build, so the bundle has to be built before they run.
 * Expected refusals are compared by their full text, which runtimeFailure takes from the thrown
 * exception, so a reworded message breaks a row here as much as a changed rule does. Where files
 * are altered, this happens in a copy, which leaves the build's folder intact for the other tests.
 */
#include "app/quant/adapters/service/quant_bundled_runtime.h"

#include "service_fixture.h"

#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QString buildRuntime() { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }

// A made-up identity in which the number changes nothing but the Python version. That is enough to
// give different numbers different binding ids, while the filler strings keep the lengths 64 and
// 40 that the reader accepts.
JsonObject description(int number)
{
    return JsonObject{{u"platform"_s, "linux-x86_64"},
                      {u"python_version"_s, u"Python 3.11.%1"_s.arg(number)},
                      {u"runtime_archive_sha256"_s, QString(64, u'a')},
                      {u"sdk_commit"_s, QString(40, u'b')},
                      {u"sdk_source_sha256"_s, QString(64, u'c')},
                      {u"worker_sha256"_s, QString(64, u'd')},
                      {u"strategy_api_major"_s, 1},
                      {u"protocol_major"_s, 1},
                      {u"adapter"_s, "tavrin-json-lines-worker/1"},
                      {u"contracts"_s, QString(64, u'e')}};
}

// A valid catalog for counts from 1 to 64. The keys come from the same bindingId function that
// names the default, so an unedited catalog agrees with itself. For example, catalogOf(3) holds
// the versions 3.11.0 to 3.11.2 and its default is 3.11.0.
JsonObject catalogOf(int count)
{
    JsonObject bindings;
    for (int i = 0; i < count; ++i)
        bindings.insert(QuantBundledEnvironment::bindingId(description(i)), description(i));
    return JsonObject{{u"format"_s, 1},
                      {u"default_binding"_s, QuantBundledEnvironment::bindingId(description(0))},
                      {u"bindings"_s, bindings}};
}

// The file is closed when this returns, so the bytes are on disk before the catalog is read. A
// failed assertion leaves this helper alone; the calling test goes on with its next line.
void writeManifest(const QTemporaryDir &folder, const QByteArray &bytes)
{
    QFile file(folder.filePath(u"manifest.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Turns the outcome of an action into text that a table row can hold: "ok", or the text of the
// TavrinException. An exception of another type is not caught and fails the test.
QString runtimeFailure(const std::function<void()> &action)
{
    try {
        action();
    } catch (const TavrinException &failure) {
        return failure.toString();
    }
    return u"ok"_s;
}

TEST(QuantBundledRuntimeTest, TheCatalogIsReadWholeOrRefusedWithItsText)
{
    // Starts from a fresh catalog of two bindings on each call, so an edit in one row cannot leak
    // into another. The edit comes before the encoding, which leaves the bytes canonical and the
    // edited member as the thing to refuse.
    const auto edited = [](const std::function<void(JsonObject &)> &edit) {
        JsonObject catalog = catalogOf(2);
        edit(catalog);
        return quantCanonicalUtf8(catalog);
    };
    struct Case {
        const char *name;
        QByteArray manifest;
        QString outcome;
    };
    // The rows of 64 and 65 bindings stand on both sides of the limit. The last row is one byte
    // over the size limit and holds nothing but spaces; it must be refused for its size, so the
    // size has to be checked before the text is decoded.
    const Case cases[] = {
        {"64 bindings", quantCanonicalUtf8(catalogOf(64)), u"ok"_s},
        {"65 bindings", quantCanonicalUtf8(catalogOf(65)), u"FormatException: Invalid bundled environment catalog"_s},
        {"no bindings", edited([](JsonObject &c) { c.insert(u"bindings"_s, JsonObject()); }),
         u"FormatException: Invalid bundled environment catalog"_s},
        {"default names no binding", edited([](JsonObject &c) { c.insert(u"default_binding"_s, "bundle:none"); }),
         u"FormatException: Invalid bundled environment catalog"_s},
        {"format 2", edited([](JsonObject &c) { c.insert(u"format"_s, 2); }),
         u"FormatException: Unsupported bundled environment manifest"_s},
        {"not an object", "[]", u"FormatException: Unsupported bundled environment manifest"_s},
        {"entry not an object",
         edited([](JsonObject &c) {
             JsonObject bindings = c.value(u"bindings").toObject();
             bindings.insert(QuantBundledEnvironment::bindingId(description(1)), "text");
             c.insert(u"bindings"_s, bindings);
         }),
         u"FormatException: Invalid bundled environment entry"_s},
        {"identity member edited under the same key",
         edited([](JsonObject &c) {
             // The key still belongs to the unedited description, so an id computed from the
             // changed members no longer matches it.
             JsonObject bindings = c.value(u"bindings").toObject();
             JsonObject changed = description(1);
             changed.insert(u"worker_sha256"_s, QString(64, u'f'));
             bindings.insert(QuantBundledEnvironment::bindingId(description(1)), changed);
             c.insert(u"bindings"_s, bindings);
         }),
         u"FormatException: Invalid bundled environment identity"_s},
        {"bad sdk commit",
         edited([](JsonObject &c) {
             // Here the key and the default are computed again from the changed description. The
             // catalog is consistent, and the form of the commit is what is left to refuse.
             JsonObject changed = description(0);
             changed.insert(u"sdk_commit"_s, "HEAD");
             const QString key = QuantBundledEnvironment::bindingId(changed);
             c.insert(u"bindings"_s, JsonObject{{key, changed}});
             c.insert(u"default_binding"_s, key);
         }),
         u"FormatException: Invalid bundled environment identity"_s},
        {"over the size limit", QByteArray(QuantBundledRuntime::manifestLimit + 1, ' '),
         u"FormatException: Bundle manifest exceeds limit"_s},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        writeManifest(folder, row.manifest);
        EXPECT_EQ(runtimeFailure([&] { QuantBundledRuntime::readCatalog(folder.path()); }), row.outcome);
    }
    // Having no runtime folder is a state of the application and not a damaged manifest, hence the
    // other kind of error.
    EXPECT_EQ(runtimeFailure([] { QuantBundledRuntime::readCatalog(std::nullopt); }),
              u"Bad state: 当前应用未提供内置 Python 环境"_s);

    // The bindings are expected back with the default, number 0, in front and number 2 at the end.
    QTemporaryDir folder;
    writeManifest(folder, quantCanonicalUtf8(catalogOf(3)));
    const QList<QuantBundledBinding> entries = QuantBundledRuntime::readCatalog(folder.path());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries.at(0).isDefault);
    EXPECT_FALSE(entries.at(2).isDefault);
    EXPECT_EQ(entries.at(2).description.value(u"python_version"), JsonValue("Python 3.11.2"));
}

TEST(QuantBundledRuntimeTest, TheBuildsRuntimeResolvesItsDefaultBindingAndRefusesChangedFiles)
{
    // The terminal in the bundle finds the runtime beside its folder; an
    // executable elsewhere finds none.
    EXPECT_EQ(QuantBundledRuntime::directoryForExecutable(test::buildPath(u"bundle/MacOS/tavrin-trader"_s)),
              QDir::cleanPath(buildRuntime()));
    EXPECT_EQ(QuantBundledRuntime::directoryForExecutable(test::buildPath(u"tests/quant_core_tests"_s)), std::nullopt);
    // The build wrote the identity and its key: the catalog accepts them.
    const QList<QuantBundledBinding> catalog = QuantBundledRuntime::readCatalog(buildRuntime());
    ASSERT_EQ(catalog.size(), 1);
    // Without a binding id, resolve takes the catalog's default. The record it gives is the
    // reference for the rest of this test.
    const JsonObject record = test::runTask(QuantBundledRuntime(buildRuntime()).resolve(std::nullopt));
    EXPECT_EQ(record.value(u"kind"), JsonValue("bundled"));
    EXPECT_EQ(record.value(u"binding_id").toString(), catalog.at(0).bindingId);
    EXPECT_EQ(record.value(u"python"), JsonValue("/usr/bin/python3"));
    EXPECT_TRUE(QFile::exists(record.value(u"worker").toString()));
    EXPECT_TRUE(QFile::exists(record.value(u"sdk_root").toString() + u"/tavrin_trader/hosted.py"_s));
    EXPECT_EQ(record.value(u"sdk_commit").toString().size(), 40);
    // The build's revision of the SDK is the one the sources give now.
    EXPECT_EQ(record.value(u"sdk_commit").toString(),
              QuantBundledRuntime::sourceDigests(QDir::cleanPath(test::dataPath(u"../../assets/quant_host/sdk/src"_s))).commit);
    // It passes the interpreter's health check.
    test::runTask(QuantBundledEnvironment::probe(record));
    // Naming the default binding has to give the same record as leaving it out, member for member.
    EXPECT_EQ(test::runTask(QuantBundledRuntime(buildRuntime()).resolve(catalog.at(0).bindingId)), record);

    // A copy of the runtime whose files change.
    struct Change {
        const char *name;
        QString file;
        QString outcome;
    };
    // The SDK is checked as a set of files: a changed module and an added one are refused with the
    // same text. The file extra.py is not among the copied ones, and opening it for appending
    // creates it.
    const Change changes[] = {
        {"worker", u"worker/tavrin_worker.py"_s, u"Bad state: 内置 Python 环境不可用：运行进程文件已变化"_s},
        {"sdk", u"sdk/src/tavrin_trader/hosted.py"_s, u"Bad state: 内置 Python 环境不可用：SDK 文件已变化"_s},
        {"sdk file added", u"sdk/src/tavrin_trader/extra.py"_s, u"Bad state: 内置 Python 环境不可用：SDK 文件已变化"_s},
    };
    for (const Change &row : changes) {
        SCOPED_TRACE(row.name);
        QTemporaryDir copy;
        for (const QString &file : {u"manifest.json"_s, u"worker/tavrin_worker.py"_s, u"sdk/src/tavrin_trader/__init__.py"_s,
                                    u"sdk/src/tavrin_trader/hosted.py"_s, u"sdk/src/tavrin_trader/runner.py"_s,
                                    u"sdk/src/tavrin_trader/signals.py"_s}) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(copy.filePath(file)).absolutePath()));
            ASSERT_TRUE(QFile::copy(buildRuntime() + u"/"_s + file, copy.filePath(file)));
        }
        // The untouched copy must resolve to the same binding first. Without this, a refusal
        // further down could come from a bad copy and not from the change.
        EXPECT_EQ(test::runTask(QuantBundledRuntime(copy.path()).resolve(std::nullopt)).value(u"binding_id"),
                  record.value(u"binding_id"));
        // This record is verified while the files are still as built and is kept across the
        // change, to show that an earlier success is not reused.
        QuantProbedEnvironments environments{QuantBundledRuntime(copy.path())};
        const JsonObject verified = test::runTask(environments.verify(test::runTask(environments.resolveBundled(std::nullopt))));
        QFile changed(copy.filePath(row.file));
        ASSERT_TRUE(changed.open(QIODevice::Append));
        // The added text is a Python comment, so the module would still run the same. The refusal
        // therefore rests on the bytes and not on behaviour.
        changed.write("\n# changed\n");
        // Closing flushes the buffered write; otherwise the checks below could still read the old
        // contents.
        changed.close();
        EXPECT_EQ(runtimeFailure([&] { test::runTask(QuantBundledRuntime(copy.path()).resolve(std::nullopt)); }), row.outcome);
        // A selected record is checked again when it is verified again.
        EXPECT_EQ(runtimeFailure([&] { test::runTask(environments.verify(verified)); }), row.outcome);
    }
    EXPECT_EQ(runtimeFailure([] { test::runTask(QuantBundledRuntime(buildRuntime()).resolve(u"bundle:other"_s)); }),
              u"Bad state: 内置 Python 环境不可用：本应用不提供该环境"_s);
}

TEST(QuantBundledRuntimeTest, PreparingAStrategysEnvironmentSelectsTheBuiltInBindingItNeeds)
{
    QTemporaryDir folder;
    // Opens a service in its own subfolder, with an idle strategy runtime but the real environment
    // checks. Passing no runtime folder gives an application without built-in Python.
    const auto open = [&](const std::optional<QString> &runtime, const QString &name) {
        return QuantApplicationService::create(
            folder.filePath(name), {.assets = servicetest::hostAssets(),
                                    .runtime = std::make_shared<servicetest::IdleRuntime>(),
                                    .environments = std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime))});
    };
    const std::shared_ptr<QuantApplicationService> service = open(buildRuntime(), u"host"_s);
    const QString defaultBinding = QuantBundledRuntime::readCatalog(buildRuntime()).at(0).bindingId;
    // Saves a draft the normal way, then commits the stored record again with another binding id.
    // The other members are kept as saved, so a strategy can carry a binding that this build does
    // not offer.
    const auto boundTo = [&](const QString &binding) {
        const QString id = service->saveStrategy(servicetest::strategyDraft());
        for (const JsonValue &stored : service->strategies()) {
            if (stored.asObject().value(u"id").toString() != id)
                continue;
            JsonObject value = stored.asObject();
            value.insert(u"binding_id"_s, binding);
            service->commit(servicetest::record(u"strategy"_s, value));
        }
        return std::optional<QString>(id);
    };
    struct Case {
        const char *name;
        std::optional<QString> strategy;
        QString outcome;
    };
    // The initializers run from top to bottom while the table is built, so the strategies are
    // stored before the first row is prepared. The refused rows come first, which means that no
    // environment has been selected by an earlier success when they run.
    const Case cases[] = {
        {"unknown strategy", u"strategy:1"_s, u"Bad state: 策略不存在，请先保存策略"_s},
        {"development binding", boundTo(u"development:local"_s),
         u"Bad state: 此策略使用研发环境，请在研发高级选项中处理；不会自动改绑"_s},
        {"a built-in binding this build lacks", boundTo(u"bundle:gone"_s),
         u"Bad state: 内置 Python 环境不可用：本应用不提供该环境"_s},
        {"unbound strategy", service->saveStrategy(servicetest::strategyDraft()), u"ok"_s},
        {"its own binding", boundTo(defaultBinding), u"ok"_s},
        {"no strategy", std::nullopt, u"ok"_s},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(runtimeFailure([&] { test::runTask(service->prepareStrategyEnvironment(row.strategy)); }), row.outcome);
        // A refused row selects nothing, so the checks below apply to the successful ones.
        if (row.outcome != u"ok"_s)
            continue;
        EXPECT_TRUE(service->environmentVerified());
        // An unbound strategy, one bound to the default and no strategy at all end with the same
        // binding. If no environment was selected, the empty object makes the comparison fail
        // instead of reading a missing value.
        EXPECT_EQ(service->environment().value_or(JsonObject()).value(u"binding_id"), JsonValue(defaultBinding));
        EXPECT_FALSE(service->environment().value_or(JsonObject()).value(u"sdk_files").toObject().isEmpty());
    }
    test::runTask(service->shutdown());

    // With no strategy given, the service above chose the default binding. This one has no runtime
    // to choose from, so the same call must fail and leave no environment selected.
    const std::shared_ptr<QuantApplicationService> bare = open(std::nullopt, u"bare"_s);
    EXPECT_EQ(runtimeFailure([&] { test::runTask(bare->prepareStrategyEnvironment(std::nullopt)); }),
              u"Bad state: 当前应用未提供内置 Python 环境"_s);
    EXPECT_FALSE(bare->environment().has_value());
    test::runTask(bare->shutdown());
}

} // namespace
} // namespace tavrin
