/*
 * Keeps the strategies in display order and gives each name a storage id that later steps can rely
 * on. `load` fills the list from stored JSON and records the ids found or derived; `toJson` writes
 * the list back with an id for each entry. Between the two, `ids_` maps a name to its id and
 * `usedIds_` holds the ids given out, so that a renamed strategy keeps its id and a new one cannot
 * take it. The entries and the ids are separate: an entry may lack a recorded id until
 * `strategyId` is asked for it.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_strategy_list.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

namespace tavrin {

const QString QuantStrategyList::storageKey = QStringLiteral("full_desktop_quant_strategies_v1");
const QString QuantStrategyList::newVersionLabel = QStringLiteral("v1.0 · 草稿");

namespace {

bool isSlugCharacter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }

} // namespace

// Since a run of other characters gives one "_", there is at most one to strip at either end.
// "CTABasket v2.0" becomes "ctabasket_v2_0"; a name without a-z or 0-9 becomes "_" and then empty,
// which `legacyStrategyId` replaces by "strategy".
QString QuantStrategyList::slugOf(const QString &name)
{
    const QString lower = name.toLower();
    QString slug;
    slug.reserve(lower.size());
    bool inRun = false;
    for (const QChar c : lower) {
        if (isSlugCharacter(c)) {
            slug += c;
            inRun = false;
        } else if (!inRun) {
            slug += u'_';
            inRun = true;
        }
    }
    if (slug.startsWith(u'_'))
        slug.remove(0, 1);
    if (slug.endsWith(u'_'))
        slug.chop(1);
    return slug;
}

namespace {

// Mixes in a whole code point per step, not its bytes, and relies on the unsigned product wrapping
// at 32 bits. Another step width would change the ids that `load` derives for entries stored
// without one.
quint32 fnv1a(const QString &name)
{
    // A lone surrogate counts as itself, a pair as its one code point.
    quint32 hash = 0x811c9dc5u;
    for (qsizetype i = 0; i < name.size(); ++i) {
        quint32 codePoint = name.at(i).unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        }
        hash ^= codePoint;
        hash *= 16777619u;
    }
    return hash;
}

bool containsIgnoringCase(const QList<QuantStrategyEntry> &entries, const QString &name)
{
    const QString lower = name.toLower();
    for (const QuantStrategyEntry &entry : entries) {
        if (entry.name.toLower() == lower)
            return true;
    }
    return false;
}

} // namespace

QString QuantStrategyList::legacyStrategyId(const QString &name)
{
    const QString slug = slugOf(name);
    return (slug.isEmpty() ? QStringLiteral("strategy") : slug) + u'_' + QString::number(fnv1a(name), 16);
}

// The length is that of the trimmed name, so 120 characters between spaces pass. The given names
// are compared as they stand, without trimming.
std::optional<QString> QuantStrategyList::nameProblem(const QString &typed, const QStringList &names)
{
    const QString name = typed.trimmed();
    if (name.isEmpty() || name.size() > 120)
        return QStringLiteral("策略名称须为 1–120 个字符");
    const QString lower = name.toLower();
    for (const QString &taken : names) {
        if (taken.toLower() == lower)
            return QStringLiteral("策略名称已存在，请使用其他名称。");
    }
    return std::nullopt;
}

QList<QuantStrategyEntry> QuantStrategyList::sampleList()
{
    return {{QStringLiteral("Dual MA Momentum"), QStringLiteral("v2.3 · 草稿"), true},
            {QStringLiteral("RSI Mean Reversion"), QStringLiteral("v1.8 · 运行中"), true},
            {QStringLiteral("Bollinger Breakout"), QStringLiteral("v1.5"), false},
            {QStringLiteral("CTABasket v2.0"), QStringLiteral("v2.0"), true},
            {QStringLiteral("Pair Trading"), QStringLiteral("v1.4"), true},
            {QStringLiteral("Alpha Factor"), QStringLiteral("v1.7"), false},
            {QStringLiteral("Momentum RS"), QStringLiteral("v1.2"), true},
            {QStringLiteral("Grid Trading"), QStringLiteral("v2.1"), true}};
}

void QuantStrategyList::load(const std::optional<JsonValue> &stored, const std::optional<JsonValue> &projects,
                             bool signedIn)
{
    // The recorded ids stay, so a second load does not free an id for another name.
    entries_.clear();
    // An empty stored list is still a list: it leaves no entries, and no sample list, even when
    // signed out.
    if (!stored || !stored->isArray()) {
        if (!signedIn)
            entries_ = sampleList();
        return;
    }
    const JsonObject projectMap = projects ? projects->toObject() : JsonObject();
    // The names the stored projects carry, counted, for entries stored
    // before they had an id.
    QHash<QString, QList<QString>> projectKeysByName;
    bool namesRead = false;
    const JsonArray list = stored->asArray();
    entries_.reserve(list.size());
    for (const JsonValue &element : list) {
        if (!element.isObject())
            continue;
        const JsonObject &item = element.asObject();
        const JsonValue name = item.value(u"name");
        const JsonValue version = item.value(u"version");
        if (!name.isString() || name.asString().trimmed().isEmpty() || !version.isString())
            continue;
        QuantStrategyEntry entry{name.asString(), version.asString(), item.value(u"running").toBool(false)};
        const JsonValue storedId = item.value(u"id");
        QString id;
        if (storedId.isString() && !storedId.asString().isEmpty()) {
            id = storedId.asString();
        } else {
            id = legacyStrategyId(entry.name);
            // The derived id is kept when a project is stored under it. Otherwise the project
            // carrying exactly this name lends its key, but with two such projects the choice
            // would be a guess, so the derived id stays.
            if (!projectMap.contains(id)) {
                if (!namesRead) {
                    // Read at most once per load, and not at all when no entry needs it.
                    namesRead = true;
                    for (const JsonMember &member : projectMap) {
                        if (member.value.isObject()) {
                            const JsonValue projectName = member.value.asObject().value(u"name");
                            if (projectName.isString())
                                projectKeysByName[projectName.asString()].append(member.key);
                        }
                    }
                }
                const QList<QString> keys = projectKeysByName.value(entry.name);
                if (keys.size() == 1)
                    id = keys.first();
            }
        }
        record(entry.name, id);
        entries_.append(std::move(entry));
    }
}

// Not const: an entry without a recorded id, such as one of the sample list, gets one here through
// `strategyId`.
JsonArray QuantStrategyList::toJson()
{
    JsonArray list;
    list.reserve(entries_.size());
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const QuantStrategyEntry entry = entries_.at(i);
        JsonObject item;
        item.reserve(4);
        item.append(QStringLiteral("id"), strategyId(entry.name));
        item.append(QStringLiteral("name"), entry.name);
        item.append(QStringLiteral("version"), entry.version);
        item.append(QStringLiteral("running"), entry.running);
        list.append(std::move(item));
    }
    return list;
}

qsizetype QuantStrategyList::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_.at(i).name == name)
            return i;
    }
    return -1;
}

QStringList QuantStrategyList::names() const
{
    QStringList names;
    names.reserve(entries_.size());
    for (const QuantStrategyEntry &entry : entries_)
        names << entry.name;
    return names;
}

QStringList QuantStrategyList::namesExcept(const QString &name) const
{
    QStringList names;
    for (const QuantStrategyEntry &entry : entries_) {
        if (entry.name != name)
            names << entry.name;
    }
    return names;
}

// The indices count in the whole list and hold until it changes.
QList<qsizetype> QuantStrategyList::matching(const QString &filter) const
{
    QList<qsizetype> shown;
    shown.reserve(entries_.size());
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (filter.isEmpty() || entries_.at(i).name.contains(filter, Qt::CaseInsensitive))
            shown << i;
    }
    return shown;
}

// If "A" was renamed to "B", its id stays with "B"; a new "A" derives the same id, finds it in
// `usedIds_` and gets it with "_2".
QString QuantStrategyList::strategyId(const QString &name)
{
    if (const auto found = ids_.constFind(name); found != ids_.constEnd())
        return *found;
    const QString legacy = legacyStrategyId(name);
    QString id = legacy;
    for (int n = 2; usedIds_.contains(id); ++n)
        id = legacy + QStringLiteral("_") + QString::number(n);
    record(name, id);
    return id;
}

std::optional<QString> QuantStrategyList::recordedId(const QString &name) const
{
    if (const auto found = ids_.constFind(name); found != ids_.constEnd())
        return *found;
    return std::nullopt;
}

QString QuantStrategyList::proposedName() const
{
    QSet<QString> taken;
    for (const QuantStrategyEntry &entry : entries_)
        taken.insert(entry.name);
    const QString prefix = fullDesktopText(QStringLiteral("新建策略")) + u' ';
    int n = 1;
    // Fills gaps: with 1 and 3 taken the result is 2. The loop ends because the list is finite.
    while (taken.contains(prefix + QString::number(n)))
        ++n;
    return prefix + QString::number(n);
}

QString QuantStrategyList::templateCopyName(const QString &title) const
{
    const QString base = title + QStringLiteral(" · ") + fullDesktopText(QStringLiteral("副本"));
    QString name = base;
    for (int k = 2; containsIgnoringCase(entries_, name); ++k)
        name = base + QStringLiteral(" (") + QString::number(k) + u')';
    return name;
}

void QuantStrategyList::insertTop(QuantStrategyEntry entry) { entries_.prepend(std::move(entry)); }

// The id is fetched, or made, under the old name before that name is forgotten; asked for
// afterwards, the new name would get a different id and lose what is stored under the old one.
// `usedIds_` needs no change.
void QuantStrategyList::rename(const QString &oldName, const QString &newName)
{
    const QString id = strategyId(oldName);
    ids_.remove(oldName);
    ids_.insert(newName, id);
    for (QuantStrategyEntry &entry : entries_) {
        if (entry.name == oldName)
            entry.name = newName;
    }
}

// Leaves `ids_` alone too, so the same name added again gets its former id.
void QuantStrategyList::remove(const QString &name)
{
    entries_.removeIf([&name](const QuantStrategyEntry &entry) { return entry.name == name; });
}

void QuantStrategyList::setRunning(const QString &name)
{
    for (QuantStrategyEntry &entry : entries_) {
        if (entry.name == name)
            entry.running = true;
    }
}

void QuantStrategyList::record(const QString &name, const QString &id)
{
    ids_.insert(name, id);
    usedIds_.insert(id);
}

} // namespace tavrin
