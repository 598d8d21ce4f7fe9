#pragma once

class QScrollArea;

namespace tavrin {

// A scroll area inside a panel, and every one within its content, leave
// their view and content unfilled: the panel's own ground, in the colour
// of the scheme it stands in, shows beneath them, not the window's (which
// a scroll area's content fills with by default). Called again once the
// content is replaced.
void showPanelGroundThrough(QScrollArea &scroll);

} // namespace tavrin
