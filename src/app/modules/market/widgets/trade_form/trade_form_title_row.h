#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QHBoxLayout;
class QWidget;

namespace tavrin {

// A section title followed by its information action ("i"), which calls
// `explain`; the title is cut with an ellipsis when the row is too narrow.
QHBoxLayout *tradeFormTitleRow(QWidget *parent, const QString &title, const QColor &accent,
                               std::function<void()> explain);

} // namespace tavrin
