#include "app/quant/adapters/run/process_descendants.h"

#include <QDir>
#include <QFile>

#include <unordered_map>

namespace tavrin {

namespace {

// The parent of a process from its /proc stat line, "pid (name) state ppid
// ...": the name may hold spaces and parentheses, so the fields are read
// after its last ')'.
pid_t parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields.at(1).toLongLong()) : 0;
}

} // namespace

std::vector<pid_t> processDescendants(pid_t root)
{
    std::unordered_multimap<pid_t, pid_t> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toLongLong(&number));
        if (number && pid > 0)
            children.emplace(parentOf(entry), pid);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> parents{root};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            found.push_back(child->second);
            parents.push_back(child->second);
        }
    }
    return found;
}

} // namespace tavrin
