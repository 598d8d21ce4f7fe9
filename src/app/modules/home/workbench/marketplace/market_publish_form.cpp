/*
 * Holds the state of the publish dialog apart from any window. The constructor fills it once from
 * a draft, else from the latest release of the owned listing, else from defaults, and checks a
 * restored backtest against the current project text. The dialog's edits then change the texts,
 * cover, flags and attached record, from which the save values, the run choices, the note and the
 * preview are computed anew on each call.
 */
#include "app/modules/home/workbench/marketplace/market_publish_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/marketplace/marketplace_records.h"
#include "app/modules/home/workbench/marketplace/strategy_marketplace_store.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

QString plainText(const JsonValue &value)
{
    return value.isString() ? value.asString() : MarketplaceRecords::text(value);
}

} // namespace

const QStringList &MarketPublishForm::fieldKeys()
{
    // The constructor restores exactly these keys and values() sends them, so a key added here is
    // carried through both without further code.
    static const QStringList keys{QStringLiteral("title"),    QStringLiteral("summary"), QStringLiteral("description"),
                                  QStringLiteral("category"), QStringLiteral("asset"),   QStringLiteral("timeframe"),
                                  QStringLiteral("usage"),    QStringLiteral("risks"),   QStringLiteral("notes"),
                                  QStringLiteral("video")};
    return keys;
}

const QStringList &MarketPublishForm::categories()
{
    // These untranslated texts are the stored values; previewLines translates them for display.
    // The constructor's default category is the first entry, and its default asset the first of
    // assets().
    static const QStringList list{QStringLiteral("趋势"), QStringLiteral("突破"), QStringLiteral("均值回归"), QStringLiteral("震荡"),
                                  QStringLiteral("其他")};
    return list;
}

const QStringList &MarketPublishForm::assets()
{
    static const QStringList list{QStringLiteral("多资产"), QStringLiteral("股票"), QStringLiteral("ETF"), QStringLiteral("期权"),
                                  QStringLiteral("期货"),   QStringLiteral("外汇"), QStringLiteral("加密货币")};
    return list;
}

MarketPublishForm::MarketPublishForm(const StrategyMarketplaceStore &store, Opening opening) : opening_(std::move(opening))
{
    // A draft given by the opening goes before the one the store holds for this strategy.
    const std::optional<JsonObject> draft = opening_.draft ? opening_.draft : store.draftFor(opening_.sourceId);
    const std::optional<JsonObject> owned = store.ownedFor(opening_.sourceId);
    std::optional<JsonObject> restored;
    // The sources are not merged: once a draft has a "fields" object, the release's fields are
    // ignored, even for keys the draft lacks.
    if (draft && draft->value(u"fields").isObject())
        restored = draft->value(u"fields").asObject();
    else if (owned)
        restored = StrategyMarketplaceStore::latest(*owned).value(u"fields").toObject();
    // Category and asset stay untranslated because they are values from the fixed lists, while
    // timeframe and notes start as translated free text. The first-release note is offered only
    // when no listing is owned yet.
    const JsonObject defaults{{QStringLiteral("title"), opening_.title},
                              {QStringLiteral("category"), QStringLiteral("趋势")},
                              {QStringLiteral("asset"), QStringLiteral("多资产")},
                              {QStringLiteral("timeframe"), fullDesktopText(QStringLiteral("不限"))},
                              {QStringLiteral("notes"), owned ? QString() : fullDesktopText(QStringLiteral("首次发布"))}};
    for (const QString &key : fieldKeys()) {
        // A default applies only when the key itself is missing; a field restored as an empty text
        // stays empty. Keys without a default, such as "video", start empty.
        const JsonValue *value = restored ? restored->find(key) : nullptr;
        texts_.append(key, value ? plainText(*value) : defaults.value(key).toString());
    }
    if (restored) {
        cover_ = plainText(restored->value(u"coverBase64"));
        // Only a JSON true grants a permission; a missing or differently typed value leaves it
        // off.
        allowRepublish = restored->value(u"allowRepublish") == JsonValue(true);
        allowCommercial = restored->value(u"allowCommercial") == JsonValue(true);
        // The project may have changed since the record was attached, so it is validated again. On
        // failure the record is not attached and the form opens with an error, while the other
        // restored fields are kept.
        if (const JsonValue *record = restored->find(u"backtest"); record && record->isObject()) {
            try {
                MarketBacktestSubmission::validate(record->asObject(), opening_.contents);
                backtest = record->asObject();
            } catch (const std::exception &) {
                error = QStringLiteral("模型已修改，请使用当前模型重新回测");
            }
        }
    }
    // With neither a listing id in the opening's draft nor an owned listing, the id stays unset.
    if (opening_.draft && opening_.draft->value(u"listingId").isString())
        listingId_ = opening_.draft->value(u"listingId").asString();
    else if (owned)
        listingId_ = MarketplaceRecords::text(owned->value(u"id"));
}

JsonObject MarketPublishForm::values() const
{
    // The copy leaves the form's own texts untouched, so this can be called repeatedly.
    JsonObject values = texts_;
    values.append(QStringLiteral("coverBase64"), cover_);
    values.append(QStringLiteral("allowRepublish"), allowRepublish);
    values.append(QStringLiteral("allowCommercial"), allowCommercial);
    if (backtest)
        values.append(QStringLiteral("backtest"), *backtest);
    return values;
}

QList<std::pair<QString, QString>> MarketPublishForm::runOptions(const QString &noneLabel) const
{
    QList<std::pair<QString, QString>> options{{QString(), noneLabel}};
    const QString attached = backtest ? plainText(backtest->value(u"runId")) : QString();
    // The attached record is offered even when its run is not among the listed ones, and takes
    // index 1, right after the empty choice.
    if (backtest)
        options.append({attached, plainText(backtest->value(u"createdAt")) + QStringLiteral(" · ") + attached});
    for (const JsonObject &run : runs) {
        const QString id = plainText(run.value(u"id"));
        const QString label = plainText(run.value(u"created")) + QStringLiteral(" · r") + plainText(run.value(u"revision"));
        // The attached run is already in the list, so its entry only gets the fuller label with
        // the revision. With "a" attached and runs "a" and "b", the values are the empty one, "a"
        // and "b", without a second "a".
        if (backtest && id == attached)
            options[1].second = label;
        else
            options.append({id, label});
    }
    return options;
}

std::optional<QString> MarketPublishForm::runNote(bool loadingRuns) const
{
    // The order matters: while runs load the list is still empty, and the next test would wrongly
    // report that there are none.
    if (loadingRuns)
        return QStringLiteral("正在读取此模型的回测记录…");
    if (opening_.hasBacktestSource && runs.isEmpty())
        return QStringLiteral("没有已完成的回测，请先在回测页面运行当前模型。");
    if (!opening_.hasBacktestSource && !backtest)
        return QStringLiteral("请从我的策略打开发布，以选择本机回测记录。");
    return std::nullopt;
}

QStringList MarketPublishForm::previewLines() const
{
    // One sentence per pair of flags, translated whole.
    const auto allowed = [](bool flag) { return flag ? QStringLiteral("允许") : QStringLiteral("不允许"); };
    // Fixed words and the category and asset choices are translated, but the texts the user typed,
    // the timeframe included, are shown as they are.
    return {text(QStringLiteral("summary")),
            fullDesktopText(text(QStringLiteral("category"))) + QStringLiteral(" · ") + fullDesktopText(text(QStringLiteral("asset")))
                + QStringLiteral(" · ") + text(QStringLiteral("timeframe")),
            text(QStringLiteral("description")),
            fullDesktopText(QStringLiteral("使用方法：")) + text(QStringLiteral("usage")),
            fullDesktopText(QStringLiteral("风险：")) + text(QStringLiteral("risks")),
            fullDesktopText(QStringLiteral("免费 · 修改自用 · ") + allowed(allowRepublish) + QStringLiteral("二次发布 · ")
                            + allowed(allowCommercial) + QStringLiteral("商业使用"))};
}

QString MarketPublishForm::coverFrom(qint64 size, const QByteArray &bytes)
{
    // The size is passed separately so that a caller can refuse a large file before reading it.
    // Exactly 524288 bytes still passes.
    if (size > coverLimit)
        throw FormatException(QStringLiteral("封面图片不超过 512 KB"));
    // The format is judged by the leading signature bytes, not by a file name, and the image is
    // not decoded. The length tests turn away a file that holds little more than a signature.
    const bool png = bytes.size() > 8 && bytes.startsWith("\x89PNG");
    const bool jpeg = bytes.size() > 3 && bytes.startsWith("\xFF\xD8\xFF");
    if (!png && !jpeg)
        throw FormatException(QStringLiteral("请选择 PNG 或 JPEG 图片"));
    // Base64 grows the data by a third, so a cover at the limit becomes 699052 characters.
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace tavrin
