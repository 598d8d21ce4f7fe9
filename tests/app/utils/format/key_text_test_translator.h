#pragma once

#include "app/utils/format/key_text.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace tavrin::test {

// A translator that knows a few keys, installed for the lifetime of the
// object: lets the rules that show translated texts be tested without the
// application's translation table.
class KeyTextTestTranslator : public QTranslator {
public:
    explicit KeyTextTestTranslator(QHash<QString, QString> texts) : texts_(std::move(texts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~KeyTextTestTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, kKeyTextContext) != 0)
            return QString();
        return texts_.value(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }

private:
    QHash<QString, QString> texts_;
};

} // namespace tavrin::test
