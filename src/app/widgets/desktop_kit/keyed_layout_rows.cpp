/*
 * Compares new keys with the last ones by position, so a row that merely moved is made again at
 * its new place.
 */
#include "app/widgets/desktop_kit/keyed_layout_rows.h"

#include <QBoxLayout>
#include <QWidget>

namespace tavrin {

void KeyedLayoutRows::show(const QStringList &keys, const std::function<QWidget *(qsizetype)> &make)
{
    if (!shown_ || keys.size() != keys_.size()) {
        while (QLayoutItem *item = layout_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (qsizetype i = 0; i < keys.size(); ++i)
            layout_->addWidget(make(i));
    } else {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys[i] == keys_[i])
                continue;
            QWidget *old = layout_->itemAt(int(i))->widget();
            // The new row pushes the old one to i + 1, so the old one is removed by pointer and
            // later rows keep their index.
            layout_->insertWidget(int(i), make(i));
            layout_->removeWidget(old);
            delete old;
        }
    }
    keys_ = keys;
    shown_ = true;
}

} // namespace tavrin
