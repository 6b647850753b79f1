// mekvin-record: plays a driver script on the headless program and writes what the main
// window shows (or one image) as an animated GIF, WebP or MP4.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "record_session.h"

namespace {

namespace fs = std::filesystem;

const char kUsage[] =
    "usage: mekvin-record [OPTIONS] SCRIPT\n"
    "Plays SCRIPT (the actions of mekvin-drive, plus \"hold MS|default\": how long the waits\n"
    "for a step command after it are shown, and \"image NAME\") and writes what the main\n"
    "window shows as an animation.\n"
    "  -o, --output FILE    the animation to write, its format by the extension: .gif,\n"
    "                       .webp (lossless) or .mp4 (H.264); default: the script's name\n"
    "                       with .gif, here\n"
    "  --image NAME         record this image instead (ImgTurn, ImgWork, ImgP, ...)\n"
    "  --crop X,Y,W,H       only this rectangle of the picture\n"
    "  --scale N            enlarge N times, pixels as squares (1 to 8)\n"
    "  --step-wait MS       show each wait for a step command so long (default 2000)\n"
    "  --loop               play over and over (default: once)\n"
    "  --data DIR           the course pictures (default: ./MekvinFiles if there is one,\n"
    "                       else the installed ones)\n"
    "  --settings FILE      the settings to start with (default: the data folder's\n"
    "                       Mekvin.sta, the course's settings)\n"
    "  --max-seconds N      refuse a recording longer than N seconds (default 300)\n"
    "  --max-size MB        refuse a file larger than MB megabytes (default 500)\n";

volatile std::sig_atomic_t stopSignal = 0;
extern "C" void Stop(int signal) {
    stopSignal = signal;
}

bool ParseInt(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high) return false;
    value = int(v);
    return true;
}

bool ParseCrop(const std::string& text, recorder::CropRect& crop) {
    int v[4];
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = text.find(',', from);
        if ((comma == std::string::npos) != (i == 3)) return false;
        if (!ParseInt(text.substr(from, comma - from), i < 2 ? 0 : 1, 100000, v[i])) return false;
        from = comma + 1;
    }
    crop = {v[0], v[1], v[2], v[3]};
    return true;
}

// The installed pictures, found from where this program lies (PREFIX/bin/mekvin-record).
std::string DefaultDataDir() {
    if (fs::is_directory("MekvinFiles")) return "MekvinFiles";
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path installed = self.parent_path().parent_path() / "share/mekvin/MekvinFiles";
    if (!ec && fs::is_directory(installed)) return installed.string();
    return std::string();
}

}  // namespace

int main(int argc, char** argv) {
    recorder::RecordOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "-o" || a == "--output") {
            ok = value(options.output);
        } else if (a == "--image") {
            ok = value(options.image);
        } else if (a == "--crop") {
            ok = value(v) && ParseCrop(v, options.crop);
        } else if (a == "--scale") {
            ok = value(v) && ParseInt(v, 1, 8, options.scale);
        } else if (a == "--step-wait") {
            ok = value(v) && ParseInt(v, 0, 600000, options.stepWaitMs);
        } else if (a == "--loop") {
            options.loop = true;
        } else if (a == "--data") {
            ok = value(options.dataDir);
        } else if (a == "--settings") {
            ok = value(options.settings);
        } else if (a == "--max-seconds") {
            ok = value(v) && ParseInt(v, 1, 86400, options.maxSeconds);
        } else if (a == "--max-size") {
            int megabytes = 0;
            ok = value(v) && ParseInt(v, 1, 100000, megabytes);
            options.maxBytes = std::uint64_t(megabytes) << 20;
        } else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "mekvin-record: unknown option " << a << "\n" << kUsage;
            return 2;
        } else if (script.empty()) {
            script = a;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "mekvin-record: bad or missing value for " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (script.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (options.output.empty()) options.output = fs::path(script).stem().string() + ".gif";
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    if (options.dataDir.empty()) {
        std::cerr << "mekvin-record: no course pictures found; give them with --data DIR\n";
        return 2;
    }
    // Ctrl+C and SIGTERM end the program at its next wait; the run then cleans up after itself.
    struct sigaction action = {};
    action.sa_handler = Stop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    options.stop = &stopSignal;
    return recorder::RecordScript(script, options, std::cerr).status;
}
