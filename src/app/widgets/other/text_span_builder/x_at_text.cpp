/*
 * Fires the add event on construction and the remove event on destruction, both with the same two
 * strings.
 */
#include "app/widgets/other/text_span_builder/x_at_text.h"

#include "app/events/chat_events.h"
#include "app/utils/event_bus/event_bus.h"

#include <utility>

namespace tavrin {

XAtText::XAtText(QString userId, QString shownText) : userId_(std::move(userId)), shownText_(std::move(shownText))
{
    // Uses the members, as the parameters have been moved from.
    eventBus().fire(AtAddEvent(userId_, shownText_));
}

XAtText::~XAtText() { eventBus().fire(AtRemoveEvent(userId_, shownText_)); }

} // namespace tavrin
