#pragma once

class QNetworkAccessManager;

namespace tavrin {

// Qt runs a network manager's HTTP work on a thread of its own that lives as
// long as the manager. A manager that outlives the application object (one
// held by a process-wide client, or a request's frame that never resumed)
// leaves that thread running while the application object is torn down, and
// an event reaching the thread then crashes the process. A manager given
// here has its thread stopped (its connection cache cleared) as the
// application object goes; a manager deleted before that is forgotten.
void stopNetworkThreadAtExit(QNetworkAccessManager &manager);

// Stops the threads of the managers given above that are still alive and
// belong to the calling thread: what the application object's destructor
// runs. The events still posted to their replies are dropped, as nothing
// would deliver them after it. A manager used again afterwards starts a new
// thread.
void stopRegisteredNetworkThreads();

} // namespace tavrin
