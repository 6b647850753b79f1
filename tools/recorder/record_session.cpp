// The recording session: reads the script, prepares the working folder, hooks the recorder to
// the driver's waits and plays the program to the end of the script.
#include "record_session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "app/program.h"
#include "driver/driver_script.h"
#include "gif_file.h"
#include "platform/headless_driver.h"
#include "platform/vcl.h"
#include "state/shared_state.h"

namespace recorder {

namespace {

namespace fs = std::filesystem;

// A working folder of its own with links to the pictures, entered for the session's length.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& pictures) : old_(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "mekvin-record-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a working folder");
        dir_ = pattern;
        fs::create_directory(dir_ / "MekvinFiles");
        for (const auto& entry : fs::directory_iterator(pictures))
            if (entry.path().extension() == ".bmp")
                fs::create_symlink(fs::absolute(entry.path()),
                                   dir_ / "MekvinFiles" / entry.path().filename());
        fs::current_path(dir_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::current_path(old_, ec);
        fs::remove_all(dir_, ec);
    }

private:
    fs::path old_, dir_;
};

struct Script {
    std::vector<std::uint32_t>
        holds;                   // for each queued action: the wait before it is shown so long
    std::uint32_t lastHold = 0;  // the wait at the end of the script
    std::string image;
};

bool ParseMilliseconds(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 600000) return false;
    value = int(v);
    return true;
}

// Queues the script's actions; false (with the reason on err) when a line is not understood.
bool ReadScript(const std::string& path, const RecordOptions& options, Script& script,
                std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "mekvin-record: cannot read the script " << path << "\n";
        return false;
    }
    headless::Driver& d = headless::Driver::Instance();
    const std::string here = fs::current_path().string();
    std::uint32_t hold = std::uint32_t(options.stepWaitMs);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "hold") {
            std::string ms;
            words >> ms;
            int value = 0;
            if (ms == "default") {
                hold = std::uint32_t(options.stepWaitMs);
            } else if (ParseMilliseconds(ms, value)) {
                hold = std::uint32_t(value);
            } else {
                err << path << ": line " << number
                    << ": hold needs milliseconds (0 to 600000) or \"default\"\n";
                return false;
            }
            continue;
        }
        if (word == "image") {
            if (!(words >> script.image)) {
                err << path << ": line " << number << ": image needs the name of an image\n";
                return false;
            }
            continue;
        }
        std::ostringstream problem;
        if (!driver_script::QueueLine(d, line, number, problem, here)) {
            err << path << ": " << problem.str();
            return false;
        }
        // Saving a picture or printing the bar is no wait for the student.
        const bool quiet = word == "save" || word == "menubar";
        script.holds.resize(d.Pending(), quiet ? 0 : hold);
    }
    script.lastHold = hold;
    return true;
}

}  // namespace

RecordResult RecordScript(const std::string& scriptPath, const RecordOptions& options,
                          std::ostream& err) {
    RecordResult result;
    headless::Driver& d = headless::Driver::Instance();
    Application->Reset();
    d.Reset();
    ResetProgramState();

    Script script;
    if (!ReadScript(scriptPath, options, script, err)) {
        d.Reset();
        result.status = 2;
        return result;
    }
    const std::string image = !options.image.empty() ? options.image : script.image;
    std::error_code ec;
    if (!fs::is_directory(options.dataDir, ec)) {
        err << "mekvin-record: no picture folder " << options.dataDir << "\n";
        d.Reset();
        result.status = 2;
        return result;
    }

    std::optional<GifFile> gif;
    if (options.record) {
        try {
            gif.emplace(options.output);
        } catch (const std::exception& e) {
            err << "mekvin-record: " << e.what() << "\n";
            d.Reset();
            result.status = 2;
            return result;
        }
    }
    std::optional<FrameRecorder> frames;
    if (gif) frames.emplace(*gif, options.scale, options.loop);
    FrameSource source(image, options.crop);
    std::string failure;
    const std::size_t queued = d.Pending();

    auto look = [&] {
        bool unchanged = false;
        const PixelView* view = source.Look(unchanged);
        frames->Look(d.Clock(), view, unchanged);
    };
    // An exception must not reach the program, whose handlers would show it as a message box.
    auto guarded = [&](auto body) {
        if (!failure.empty()) return;
        try {
            body();
        } catch (const std::exception& e) {
            failure = e.what();
            Application->Terminate();
        }
    };
    if (frames) {
        d.onTickWait = [&] { guarded(look); };
        d.onInputWait = [&] {
            guarded([&] {
                look();
                const std::size_t next = queued - d.Pending();
                frames->Hold(next < script.holds.size() ? script.holds[next] : script.lastHold);
            });
        };
    }
    {
        std::unique_ptr<ScratchFolder> folder;
        try {
            folder = std::make_unique<ScratchFolder>(fs::absolute(options.dataDir));
        } catch (const std::exception& e) {
            err << "mekvin-record: " << e.what() << "\n";
            result.status = 1;
        }
        if (folder) MekvinMain();
    }
    d.onTickWait = nullptr;
    d.onInputWait = nullptr;
    for (const std::string& e : d.Errors())
        err << "mekvin-record: the script failed: " << e << "\n";
    if (!d.Errors().empty()) result.status = 1;
    if (result.status == 0 && !failure.empty()) {
        err << "mekvin-record: " << failure << "\n";
        result.status = 1;
    }
    if (result.status == 0 && frames) {
        try {
            if (!frames->Finish(d.Clock())) {
                err << "mekvin-record: the script shows nothing: "
                    << (!source.Problem().empty() ? source.Problem()
                        : image.empty() ? std::string("no image of the main window is ever visible")
                                        : "the image " + image + " is never visible")
                    << "\n";
                result.status = 1;
            } else {
                gif->Commit();
            }
        } catch (const std::exception& e) {
            err << "mekvin-record: " << e.what() << "\n";
            result.status = 1;
        }
        result.frames = frames->Frames();
        result.images = frames->Images();
    }
    d.Reset();
    Application->Reset();
    ResetProgramState();
    return result;
}

}  // namespace recorder
