/*
 * Switches between the list of choices and a centred spinner as the observed upload flag changes.
 */
#include "app/modules/settings/editors/views/upload_choices.h"

#include "app/widgets/containers/progress_ring.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

UploadChoices::UploadChoices(const QList<QWidget *> &rows, const Observable<bool> &uploading, int rowGap,
                             QWidget *parent)
    : QWidget(parent), stack_(new QStackedLayout(this))
{
    auto *list = new QWidget(this);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowGap);
    for (QWidget *row : rows)
        column->addWidget(row);
    auto *busy = new QWidget(this);
    auto *centre = new QVBoxLayout(busy);
    centre->addWidget(new ProgressRing(busy), 0, Qt::AlignCenter);
    // follow and showsSpinner count on this order: 0 is the list, 1 the spinner.
    stack_->addWidget(list);
    stack_->addWidget(busy);
    const auto follow = [this](const bool &running) { stack_->setCurrentIndex(running ? 1 : 0); };
    // Applying the current value by hand gives the right first page even when an upload is already
    // running.
    follow(uploading());
    // The callback uses this widget, so the subscription is kept as its member.
    uploading_ = uploading.subscribe(follow);
}

bool UploadChoices::showsSpinner() const
{
    return stack_->currentIndex() == 1;
}

} // namespace tavrin
