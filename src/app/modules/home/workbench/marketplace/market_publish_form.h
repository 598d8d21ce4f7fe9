#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tavrin {

class StrategyMarketplaceStore;

// What the publish dialog holds, without a window: the ten field texts
// restored from the strategy's draft or its listing's latest release (else
// the defaults), the cover, the two permission flags, the attached backtest
// record and the completed runs on offer, and the values a save sends.
class MarketPublishForm {
public:
    struct Opening {
        QString contents = {};
        QString title = {};
        QString sourceId = {};
        std::optional<JsonObject> draft = std::nullopt;
        bool hasBacktestSource = false;
    };

    // The field keys in the order the fields are made.
    static const QStringList &fieldKeys();
    static const QStringList &categories();
    static const QStringList &assets();
    static constexpr qsizetype coverLimit = 524288;

    MarketPublishForm(const StrategyMarketplaceStore &store, Opening opening);

    const Opening &opening() const noexcept { return opening_; }
    QString text(const QString &key) const { return texts_.value(key).toString(); }
    void setText(const QString &key, const QString &text) { texts_.insert(key, text); }
    const QString &cover() const noexcept { return cover_; }
    void setCover(QString base64) { cover_ = std::move(base64); }
    bool allowRepublish = false;
    bool allowCommercial = false;
    std::optional<JsonObject> backtest;
    QList<JsonObject> runs;
    std::optional<QString> error;
    // The listing the save updates: the draft's, else the own listing's.
    std::optional<QString> listingId() const { return listingId_; }

    // What a save sends: the ten texts as typed, the cover, both flags and
    // the attached record when there is one.
    JsonObject values() const;
    // The backtest drop-down: (value, label), the empty value first.
    QList<std::pair<QString, QString>> runOptions(const QString &noneLabel) const;
    // The muted note under the drop-down, if any.
    std::optional<QString> runNote(bool loadingRuns) const;
    // The preview's lines, in order.
    QStringList previewLines() const;

    // The cover's Base64 text from the picked file's size and bytes:
    // FormatException "封面图片不超过 512 KB" (decided from the size alone)
    // or "请选择 PNG 或 JPEG 图片".
    static QString coverFrom(qint64 size, const QByteArray &bytes);

private:
    Opening opening_;
    JsonObject texts_;
    QString cover_;
    std::optional<QString> listingId_;
};

} // namespace tavrin
