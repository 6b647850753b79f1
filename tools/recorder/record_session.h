// One recording: a driver script played on the headless program, its main window's picture (or
// a chosen image) written as an animation (GIF, WebP or MP4, by the output's extension).
#pragma once

#include <csignal>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "frame_source.h"

namespace recorder {

struct RecordOptions {
    std::string output;     // the animation to write: NAME.gif, NAME.webp or NAME.mp4
    std::string image;      // empty: what the main window shows
    CropRect crop;          // width 0: no cut
    int scale = 1;          // each pixel becomes scale × scale
    int stepWaitMs = 2000;  // how long each wait for the student is shown, until "hold"
    bool loop = false;      // repeat forever instead of playing once
    std::string dataDir;    // the folder of the pictures the program reads
    std::string settings;   // the settings file to start with; empty: dataDir's Mekvin.sta
    int maxSeconds = 300;   // a recording longer than this is refused
    std::uint64_t maxBytes = std::uint64_t(500) << 20;  // and so is a larger file
    // Set (by a signal handler) to the number of a signal that asks the run to end: the
    // program is ended at its next wait, and nothing is written.
    const volatile std::sig_atomic_t* stop = nullptr;
    bool record = true;  // false: only play the script (the benchmark's reference)
};

struct RecordResult {
    // 0 written; 1 the run failed, showed nothing or grew too long; 2 bad script, settings or
    // output; 128 + the signal's number when a signal ended it.
    int status = 0;
    int frames = 0, images = 0;
};

// Plays script (a file of driver actions, plus the recorder's own lines: "hold MS" shows the
// waits for the student after it MS long, "hold default" the step-wait time again, and
// "image NAME" records that image) in a scratch working folder whose data folder links the pictures
// of options.dataDir and holds a copy of the settings file (options.settings, or the one of
// options.dataDir; the built-in settings when there is none). What went wrong is written on err;
// the output exists only when status is 0, and the scratch folder is gone at the return.
RecordResult RecordScript(const std::string& script, const RecordOptions& options,
                          std::ostream& err);

}  // namespace recorder
