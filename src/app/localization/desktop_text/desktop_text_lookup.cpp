#include "app/localization/desktop_text/desktop_text_lookup.h"

#include <algorithm>
#include <vector>

namespace tavrin {

namespace {

const QString kEnglish = QStringLiteral("en");
const QString kChinese = QStringLiteral("zh");

// An opening brace, decimal digits, a closing brace.
const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\{(\d+)\})"));
    return pattern;
}

// The templates whose captured text at these placeholders is itself
// translated; every other capture is inserted unchanged.
const QHash<QString, QList<int>> &translatedTemplateCaptures()
{
    static const QHash<QString, QList<int>> table{
        {QStringLiteral("本次回测：{0}"), {0}},
        {QStringLiteral("本次输入：{0}"), {0}},
        {QStringLiteral("本次回测失败：{0}"), {0}},
        {QStringLiteral("本次回测失败：{0}。未生成本次行情结果；历史记录需手动选择。"), {0}},
        {QStringLiteral("历史行情未能读取：{0}"), {0}},
        {QStringLiteral("第 {0} 行：{1}"), {1}},
        {QStringLiteral("回测记录读取失败：{0}"), {0}},
        {QStringLiteral("请选择主决策时钟的{0}数据集"), {0}},
        {QStringLiteral("{0}：请为 {1} / {2} 选择{3}数据集"), {3}},
        {QStringLiteral("{0} · {1} · {2} · 收盘确认（不代表成交）"), {1, 2}},
        {QStringLiteral("{0} · {1} → {2} · {3}成交 {4} @ {5} · {6}"), {3, 5}},
    };
    return table;
}

bool isCjkIdeograph(QChar c)
{
    return c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF;
}

bool containsCjk(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isCjkIdeograph);
}

// ASCII letters and CJK ideographs: a text without any is data (numbers,
// signs, times, blanks) and is never translated.
bool containsDisplayLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || isCjkIdeograph(c);
    });
}

// A number with a unit, the only text the record "{0}s" applies to.
bool isNumberWithUnit(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([-+]?\d+(?:\.\d+)?[smhdw%])")));
    return pattern.match(text).hasMatch();
}

// Whether a template's pattern can match the text: its pieces appear in
// order, the first at the start and the last at the end. Each piece is
// taken at its first place after the one before, which leaves the most
// room for the rest, so this holds exactly when the pattern matches; it
// spares the lazy pattern a search of every long text that no template
// fits.
bool templatePiecesFit(const QStringList &pieces, const QString &text)
{
    if (!text.startsWith(pieces.front()) || !text.endsWith(pieces.back()))
        return false;
    qsizetype from = pieces.front().size();
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const qsizetype at = text.indexOf(pieces[i], from);
        if (at < 0)
            return false;
        from = at + pieces[i].size();
    }
    return pieces.size() < 2 || text.size() - pieces.back().size() >= from;
}

} // namespace

struct DesktopTextLookup::Templates {
    std::vector<TemplateRecord> records; // most specific first
    QList<const TemplateRecord *> withoutPrefix;
    QHash<QChar, QList<const TemplateRecord *>> byInitial;
};

DesktopTextLookup::DesktopTextLookup(const TextCatalog &catalog) : catalog_(catalog) {}

DesktopTextLookup::~DesktopTextLookup() = default;

QString DesktopTextLookup::translate(const QString &text, const QString &lang) const
{
    if (const std::optional<QString> source = sourceOf(text))
        return entryText(*source, *catalog_.find(*source), lang);

    // Prefixes of failure messages stay untranslated; stacked prefixes are
    // taken one at a time.
    for (const QLatin1String prefix : {QLatin1String("FormatException: "), QLatin1String("Bad state: ")}) {
        if (text.startsWith(prefix))
            return prefix + translate(text.mid(prefix.size()), lang);
    }

    const QString core = text.trimmed();
    if (core != text && catalog_.contains(core)) {
        const qsizetype at = text.indexOf(core);
        return text.left(at) + translate(core, lang) + text.mid(at + core.size());
    }

    if (lang == kChinese && containsCjk(text))
        return text;
    if (!containsDisplayLetter(text))
        return text;
    return fromTemplate(text, lang).value_or(text);
}

void DesktopTextLookup::prepare() const
{
    englishSources();
    templates();
}

std::optional<QString> DesktopTextLookup::sourceOf(const QString &text) const
{
    if (catalog_.contains(text))
        return text;
    const QHash<QString, QString> &english = englishSources();
    const auto it = english.constFind(text.toLower());
    if (it == english.cend())
        return std::nullopt;
    return it.value();
}

QString DesktopTextLookup::entryText(const QString &source, const TextEntry &entry, const QString &lang) const
{
    if (lang == kChinese)
        return entry.value(kChinese, source);
    const auto it = entry.constFind(lang);
    return it != entry.cend() ? it.value() : entry.value(kEnglish);
}

std::optional<QString> DesktopTextLookup::fromTemplate(const QString &text, const QString &lang) const
{
    const Templates &index = templates();
    const auto initial = index.byInitial.constFind(text.front());
    const QList<const TemplateRecord *> &candidates =
        initial != index.byInitial.cend() ? initial.value() : index.withoutPrefix;
    for (const TemplateRecord *record : candidates) {
        if (!templatePiecesFit(record->pieces, text))
            continue;
        if (record->numericUnit && !isNumberWithUnit(text))
            continue;
        const QRegularExpressionMatch match = record->pattern.match(text);
        if (!match.hasMatch())
            continue;
        const QString translation = lang == kChinese ? record->values->value(kChinese, record->source)
                                                     : entryText(record->source, *record->values, lang);
        return fillTemplate(*record, match, translation, lang);
    }
    return std::nullopt;
}

QString DesktopTextLookup::fillTemplate(const TemplateRecord &record, const QRegularExpressionMatch &match,
                                        const QString &translation, const QString &lang) const
{
    const QList<int> translated = translatedTemplateCaptures().value(record.source);
    QString result;
    qsizetype copied = 0;
    auto it = placeholderPattern().globalMatch(translation);
    while (it.hasNext()) {
        const QRegularExpressionMatch placeholder = it.next();
        result += QStringView(translation).mid(copied, placeholder.capturedStart() - copied);
        copied = placeholder.capturedEnd();
        bool ok = false;
        const int number = placeholder.captured(1).toInt(&ok);
        const qsizetype position = ok ? record.captures.indexOf(number) : -1;
        if (position < 0) {
            result += placeholder.captured(0); // a placeholder the pattern lacks stays as written
            continue;
        }
        const QString captured = match.captured(int(position) + 1);
        result += translated.contains(number) ? translate(captured, lang) : captured;
    }
    result += QStringView(translation).mid(copied);
    return result;
}

const QHash<QString, QString> &DesktopTextLookup::englishSources() const
{
    std::call_once(englishOnce_, [this] {
        // English texts shared by entries that disagree in another language
        // are left out for good.
        QSet<QString> ambiguous;
        for (const QString &source : catalog_.keys()) {
            const TextEntry &entry = *catalog_.find(source);
            const QString english = entry.value(kEnglish).toLower();
            if (ambiguous.contains(english))
                continue;
            const auto mapped = englishSources_.find(english);
            if (mapped == englishSources_.end()) {
                englishSources_.insert(english, source);
                continue;
            }
            const TextEntry &earlier = *catalog_.find(mapped.value());
            bool agree = true;
            for (auto it = entry.cbegin(); agree && it != entry.cend(); ++it) {
                if (it.key() == kEnglish)
                    continue;
                const auto other = earlier.constFind(it.key());
                agree = other != earlier.cend() && other.value() == it.value();
            }
            if (agree) {
                mapped.value() = source;
            } else {
                englishSources_.erase(mapped);
                ambiguous.insert(english);
            }
        }
    });
    return englishSources_;
}

const DesktopTextLookup::Templates &DesktopTextLookup::templates() const
{
    std::call_once(templatesOnce_, [this] {
        // Pattern texts: every source text and every English text, each
        // naming the entry that supplies the translations (a later source
        // of the same pattern text wins).
        OrderedTextMap<QString> patternSources;
        for (const QString &source : catalog_.keys()) {
            patternSources.set(source, source);
            patternSources.set(catalog_.find(source)->value(kEnglish), source);
        }
        auto index = std::make_unique<Templates>();
        static const QRegularExpression numericUnit(
            QRegularExpression::anchoredPattern(QStringLiteral(R"(\{0\}[smhdw%])")));
        for (const QString &patternText : patternSources.keys()) {
            TemplateRecord record;
            QStringList pieces;
            qsizetype copied = 0;
            auto it = placeholderPattern().globalMatch(patternText);
            while (it.hasNext()) {
                const QRegularExpressionMatch placeholder = it.next();
                pieces.append(patternText.mid(copied, placeholder.capturedStart() - copied));
                record.captures.append(placeholder.captured(1).toInt());
                copied = placeholder.capturedEnd();
            }
            if (record.captures.isEmpty())
                continue;
            pieces.append(patternText.mid(copied));
            record.source = patternSources.value(patternText);
            record.values = catalog_.find(record.source);
            record.prefix = pieces.front();
            record.pieces = pieces;
            QStringList escaped;
            for (const QString &piece : pieces) {
                record.specificity += piece.size();
                escaped.append(QRegularExpression::escape(piece));
            }
            record.pattern.setPattern(QRegularExpression::anchoredPattern(escaped.join(QStringLiteral(R"(([\s\S]*?))"))));
            record.numericUnit = numericUnit.match(patternText).hasMatch();
            index->records.push_back(std::move(record));
        }
        // Records of equal specificity keep the catalogue's order.
        std::stable_sort(index->records.begin(), index->records.end(),
                         [](const TemplateRecord &a, const TemplateRecord &b) { return a.specificity > b.specificity; });
        for (const TemplateRecord &record : index->records) {
            if (record.prefix.isEmpty())
                index->withoutPrefix.append(&record);
            else if (!index->byInitial.contains(record.prefix.front()))
                index->byInitial.insert(record.prefix.front(), {});
        }
        // Each first character's list holds, in order, the records whose
        // prefix starts with it or is empty.
        for (auto list = index->byInitial.begin(); list != index->byInitial.end(); ++list) {
            for (const TemplateRecord &record : index->records) {
                if (record.prefix.isEmpty() || record.prefix.front() == list.key())
                    list.value().append(&record);
            }
        }
        templates_ = std::move(index);
    });
    return *templates_;
}

} // namespace tavrin
