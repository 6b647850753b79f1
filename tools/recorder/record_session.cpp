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

#include "animation_file.h"
#include "app/program.h"
#include "driver/driver_script.h"
#include "platform/file_access.h"
#include "platform/headless_driver.h"
#include "platform/vcl.h"
#include "state/shared_state.h"

namespace recorder {

namespace {

namespace fs = std::filesystem;

// A working folder of its own with links to the pictures and the settings to start with,
// entered for the session's length.
class ScratchFolder {
public:
    ScratchFolder(const fs::path& pictures, const std::string& settings)
        : old_(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "mekvin-record-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a working folder");
        dir_ = pattern;
        fs::create_directory(dir_ / "MekvinFiles");
        for (const auto& entry : fs::directory_iterator(pictures))
            if (entry.path().extension() == ".bmp")
                fs::create_symlink(fs::absolute(entry.path()),
                                   dir_ / "MekvinFiles" / entry.path().filename());
        // A copy: what the script stores in the settings stays in this folder.
        if (!settings.empty() &&
            !ReplaceFileContents((dir_ / "MekvinFiles" / "Mekvin.sta").string(), settings))
            throw std::runtime_error("cannot make a working folder");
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

// The settings file's contents: options.settings (which must be a readable file), else the data
// folder's Mekvin.sta when it has one, else nothing (the built-in settings).
bool ReadSettings(const RecordOptions& options, std::string& contents, std::ostream& err) {
    const bool chosen = !options.settings.empty();
    const std::string path =
        chosen ? options.settings : (fs::path(options.dataDir) / "Mekvin.sta").string();
    std::FILE* file = OpenRegularFile(path, "rb");
    if (!file) {
        if (chosen) err << "mekvin-record: cannot read the settings file " << path << "\n";
        return !chosen;
    }
    // A few lines: read a character at a time.
    for (int c; (c = std::fgetc(file)) != EOF;) contents.push_back(char(c));
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) err << "mekvin-record: cannot read the settings file " << path << "\n";
    return ok;
}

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

    std::string settings;
    if (!ReadSettings(options, settings, err)) {
        d.Reset();
        result.status = 2;
        return result;
    }

    std::unique_ptr<AnimationFile> file;
    if (options.record) {
        try {
            AnimationOptions format;
            format.scale = options.scale;
            format.loop = options.loop;
            format.maxBytes = options.maxBytes;
            file = OpenAnimationFile(options.output, format);
        } catch (const std::exception& e) {
            err << "mekvin-record: " << e.what() << "\n";
            d.Reset();
            result.status = 2;
            return result;
        }
    }
    std::optional<FrameRecorder> frames;
    if (file) frames.emplace(*file);
    FrameSource source(image, options.crop);
    std::string failure;
    const std::size_t queued = d.Pending();

    const std::uint64_t longestMs = std::uint64_t(options.maxSeconds) * 1000;
    int signal = 0;
    // A signal or the length limit ends the program at its next wait.
    auto checkLimits = [&] {
        if (options.stop && *options.stop) {
            signal = *options.stop;
            throw std::runtime_error("stopped by signal " + std::to_string(signal) +
                                     "; nothing was written");
        }
        if (frames && frames->ShownMs() > longestMs)
            throw std::runtime_error("the recording would be longer than " +
                                     std::to_string(options.maxSeconds) +
                                     " s (--max-seconds); nothing was written");
    };
    auto look = [&] {
        if (!frames) return;
        bool unchanged = false;
        Box within;
        const PixelView* view = source.Look(unchanged, within);
        frames->Look(d.Clock(), view, unchanged, &within);
    };
    // An exception must not reach the program, whose handlers would show it as a message box.
    auto guarded = [&](auto body) {
        if (!failure.empty()) return;
        try {
            body();
            checkLimits();
        } catch (const std::exception& e) {
            failure = e.what();
            Application->Terminate();
        }
    };
    d.onTickWait = [&] { guarded(look); };
    d.onInputWait = [&] {
        guarded([&] {
            look();
            const std::size_t next = queued - d.Pending();
            if (frames)
                frames->Hold(next < script.holds.size() ? script.holds[next] : script.lastHold);
        });
    };
    {
        std::unique_ptr<ScratchFolder> folder;
        try {
            folder = std::make_unique<ScratchFolder>(fs::absolute(options.dataDir), settings);
        } catch (const std::exception& e) {
            err << "mekvin-record: " << e.what() << "\n";
            result.status = 1;
        }
        if (folder) MekvinMain();
    }
    d.onTickWait = nullptr;
    d.onInputWait = nullptr;
    if (result.status == 0 && !failure.empty()) {
        err << "mekvin-record: " << failure << "\n";
        result.status = signal ? 128 + signal : 1;
    }
    for (const std::string& e : d.Errors())
        err << "mekvin-record: the script failed: " << e << "\n";
    if (result.status == 0 && !d.Errors().empty()) result.status = 1;
    // A signal at the very end, after the last wait, still keeps the file from being written.
    if (result.status == 0 && options.stop && *options.stop) {
        err << "mekvin-record: stopped by signal " << *options.stop << "; nothing was written\n";
        result.status = 128 + *options.stop;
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
                checkLimits();
                file->Commit();
            }
        } catch (const std::exception& e) {
            err << "mekvin-record: " << e.what() << "\n";
            result.status = 1;
        }
        result.frames = frames->Frames();
        result.images = file->Images();
    }
    d.Reset();
    Application->Reset();
    ResetProgramState();
    return result;
}

}  // namespace recorder
