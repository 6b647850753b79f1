// One program per user's data folder: the first instance holds a lock there while it runs.
#pragma once

// Takes the lock file `path` for the rest of the process (flock, released by the system when
// the process ends, however it ends). False when another process holds it: another instance
// of the program runs with the same folder, and so with the same settings file. A folder where
// no lock can be made counts as free.
bool TakeInstanceLock(const char* path);
