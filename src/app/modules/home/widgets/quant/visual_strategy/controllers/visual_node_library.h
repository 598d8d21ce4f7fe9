#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_look.h"

#include <QList>
#include <QString>

namespace tavrin {

// One group of the node library as a search leaves it: its own size is
// counted whole, the entries are the kinds that match.
struct VisualLibraryGroup {
    QString title;
    QString searchName;
    Icon glyph = Icon::multiLine;
    qsizetype size = 0;
    QList<VisualNodeKind> matching;
};

// The groups in library order that keep at least one kind for the query:
// a kind matches when the lower-cased title, subtitle (both untranslated)
// and group search name, joined by blanks, hold the trimmed lower-cased
// query; an empty query matches every kind.
QList<VisualLibraryGroup> visualLibraryGroups(const QString &query);

} // namespace tavrin
