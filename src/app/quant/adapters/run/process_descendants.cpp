#include "app/quant/adapters/run/process_descendants.h"

#include <QDir>
#include <QFile>

namespace tavrin {

namespace {

// The children of a process, from the "children" lists of its threads
// (each thread's own children); none when the kernel keeps no such lists.
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(tasks + u'/' + task + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : list.readAll().split(' ')) {
            if (const pid_t found = pid_t(child.trimmed().toLongLong()); found > 0)
                children.push_back(found);
        }
    }
    return children;
}

} // namespace

std::vector<pid_t> processDescendants(pid_t root)
{
    std::vector<pid_t> found;
    std::vector<pid_t> parents{root};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const pid_t child : childrenOf(parent)) {
            found.push_back(child);
            parents.push_back(child);
        }
    }
    return found;
}

} // namespace tavrin
