#pragma once

#include "app/quant/adapters/quant_dataset_job.h"
#include "app/quant/adapters/quant_dataset_layout.h"
#include "app/quant/market/market_fixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace tavrin::storetest {

// The quant host's schema document as the service hands it to the store.
using markettest::schemaJson;
// The canonical text of the market fixture's import settings.
QString specificationText();
// A CSV of the import settings' three bars, distinct for each variant.
QByteArray csvVariant(int variant);
// The dataset id the import of csvVariant(variant) yields.
QString idOf(int variant);
// A range of the import settings' session: its last two bars, one of them
// warm-up.
JsonObject lastTwoBars();

QByteArray fileBytes(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// The text form of what f throws (any of the system's failures), or "ok".
QString failureOf(const std::function<void()> &f);

// A temporary store root ("datasets" below a fresh folder, not yet
// created) in a zone other than UTC, so that nothing the store writes
// depends on the local time.
class DatasetStoreTest : public ::testing::Test {
protected:
    DatasetStoreTest();
    ~DatasetStoreTest() override;

    QuantDatasetJobResult job(const QString &kind, const JsonObject &values = {}) const;
    // Imports csvVariant(variant) from bytes; its dataset id.
    QString import(int variant) const;
    QString outside(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QString root;
    QuantDatasetLayout layout;

private:
    QByteArray savedZone_;
    bool hadZone_;
};

} // namespace tavrin::storetest
