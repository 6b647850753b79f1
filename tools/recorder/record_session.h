// One recording: a driver script played on the headless program, its main window's picture (or
// a chosen image) written as an animated GIF.
#pragma once

#include <iosfwd>
#include <string>

#include "frame_source.h"

namespace recorder {

struct RecordOptions {
    std::string output;     // the GIF to write
    std::string image;      // empty: what the main window shows
    CropRect crop;          // width 0: no cut
    int scale = 1;          // each pixel becomes scale × scale
    int stepWaitMs = 2000;  // how long each wait for the student is shown, until "hold"
    bool loop = false;      // repeat forever instead of playing once
    std::string dataDir;    // the folder of the pictures the program reads
    bool record = true;     // false: only play the script (the benchmark's reference)
};

struct RecordResult {
    int status = 0;  // 0 written; 1 the run failed or showed nothing; 2 bad script or output
    int frames = 0, images = 0;
};

// Plays script (a file of driver actions, plus the recorder's own lines: "hold MS" shows the
// waits for the student after it MS long, "hold default" the step-wait time again, and
// "image NAME" records that image) in a scratch working folder whose data folder links the pictures
// of options.dataDir; the program starts with its initial settings. What went wrong is written on
// err; the GIF exists only when status is 0.
RecordResult RecordScript(const std::string& script, const RecordOptions& options,
                          std::ostream& err);

}  // namespace recorder
