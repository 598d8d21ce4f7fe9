#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace tavrin {

// What the composition editor asks of its window: yes/no questions in the
// desktop dialog and choices from a popup menu. Titles, labels and item
// texts are source texts that the window translates; bodies come composed.
class CompositionEditorPrompts {
public:
    struct Question {
        QString title;
        QString body;
        QString confirmLabel;
        // None: no cancel button.
        std::optional<QString> cancelLabel = QStringLiteral("取消");
        QString confirmKey;
    };
    struct MenuItem {
        QString value;
        QString text;
        QString key;
        // A glyph name the window knows ("edit", "delete"), or empty.
        QString icon;
    };

    virtual ~CompositionEditorPrompts() = default;
    // True only for a confirmation.
    virtual QCoro::Task<bool> confirm(Question question) = 0;
    // The chosen item's value, or nothing when the menu was dismissed.
    virtual QCoro::Task<std::optional<QString>> choose(QList<MenuItem> items, QPointF globalPosition,
                                                       int itemHeight) = 0;
};

} // namespace tavrin
