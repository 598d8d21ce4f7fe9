#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace tavrin {

// A bullet list of views, one row per view in list order; it takes the
// views over.
class UnorderedListWithWidget : public QWidget {
    Q_OBJECT

public:
    explicit UnorderedListWithWidget(const QList<QWidget *> &children, QWidget *parent = nullptr);

protected:
    // For lists whose entries it builds itself.
    explicit UnorderedListWithWidget(QWidget *parent);
    void addEntry(QWidget *entry);

private:
    QVBoxLayout *column_;
};

} // namespace tavrin
