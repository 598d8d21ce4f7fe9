#include "app/dataSdk/ws/wsHandle/app_system_handle.h"

namespace tavrin {

// The known app-system types (0, 1, 5 to 8, 10 to 13) have no behaviour,
// and unknown ones are ignored like every handler's: a table of no-op
// entries would change nothing, so there is none.
void appSystemHandle(const JsonObject &) {}

} // namespace tavrin
