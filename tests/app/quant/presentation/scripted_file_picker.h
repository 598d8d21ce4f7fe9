#pragma once

#include "app/quant/presentation/quant_file_picker.h"

#include <QStringList>

#include <deque>

namespace tavrin::test {

// Answers the file dialogs from a queue the test fills; an empty queue
// answers a cancel. Records what was asked.
class ScriptedFilePicker final : public QuantFilePicker {
public:
    QCoro::Task<std::optional<QString>> openFile(QWidget *, QString extension) override
    {
        asked << QStringLiteral("open ") + extension;
        co_return next();
    }
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString title, QString proposedName, QString) override
    {
        asked << QStringLiteral("save ") + title + QStringLiteral(" ") + proposedName;
        co_return next();
    }

    QCoro::Task<std::optional<QString>> chooseDirectory(QWidget *, QString title) override
    {
        asked << QStringLiteral("folder ") + title;
        co_return next();
    }

    std::deque<std::optional<QString>> answers;
    QStringList asked;

private:
    std::optional<QString> next()
    {
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace tavrin::test
