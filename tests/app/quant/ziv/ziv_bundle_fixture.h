#pragma once

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/ziv_bundle_layout.h"
#include "app/quant/ziv/ziv_chart_backend.h"
#include "app/utils/json/json_value.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace tavrin::test {

// A bundle in a temporary folder: an engine executable in the bundle's
// place and a manifest that names it, as the build lays them out.
class ZivBundleFixture {
public:
    ZivBundleFixture() : layout_(ZivBundleLayout::forRoot(dir_.path())) {}

    const ZivBundleLayout &layout() const { return layout_; }

    // Copies an executable into the peer's place.
    void placeEngine(const QString &source) const
    {
        QDir().mkpath(QFileInfo(layout_.peerPath).absolutePath());
        QFile::remove(layout_.peerPath);
        ASSERT_TRUE(QFile::copy(source, layout_.peerPath)) << source.toStdString();
        QFile(layout_.peerPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
    }

    QString engineDigest() const
    {
        QFile file(layout_.peerPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return quantSha256(file.readAll());
    }

    // The manifest naming the placed engine's digest and the bridge id.
    JsonObject manifest(const JsonValue &bridgeId) const
    {
        return {{QStringLiteral("format"), QStringLiteral("tavrin-desk.ziv-bundle/1")},
                {QStringLiteral("executable_sha256"), engineDigest()},
                {QStringLiteral("bridge_id"), bridgeId}};
    }

    void writeManifest(const JsonObject &manifest) const
    {
        QDir().mkpath(QFileInfo(layout_.manifestPath).absolutePath());
        QFile file(layout_.manifestPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Json::compact(manifest));
    }

    // Writes a file beside the engine (the fault peer's scenario).
    void writeBesideEngine(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(layout_.peerPath).absolutePath());
        QFile file(QFileInfo(layout_.peerPath).absolutePath() + QStringLiteral("/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A path inside the bundle's executable folder, as the terminal's own.
    QString terminalPath() const { return layout_.root + QStringLiteral("/MacOS/tavrin-trader"); }

    // A chart backend over the bundled stand-in engine, placed here.
    std::shared_ptr<ZivChartBackend> standInChartBackend() const
    {
        placeEngine(buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")));
        return ZivChartBackend::create(layout_, manifest(QStringLiteral("tavrin-quant-engine-stand-in/1")));
    }

private:
    QTemporaryDir dir_;
    ZivBundleLayout layout_;
};

} // namespace tavrin::test
