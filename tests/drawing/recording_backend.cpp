// The recording backend linked into the animation tests in place of the program's backends.
#include "recording_backend.h"

namespace drawing_test {

RecordingBackend& RecordingBackend::Instance() {
    static RecordingBackend backend;
    return backend;
}

}  // namespace drawing_test

Backend& CurrentBackend() {
    return drawing_test::RecordingBackend::Instance();
}
