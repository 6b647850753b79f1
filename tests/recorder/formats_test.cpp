// The recordings of the running program in every format, each read by a reader of its own:
// the lossless WebP by libwebp's demuxer and decoder, the GIF by Qt's GIF reader, the MP4 by
// ffmpeg's H.264 decoder. The WebP's frames equal the pictures the driver saved; every image of
// the GIF is within the shading rule of the program's picture at its moment; the MP4's frames
// come at the WebP's times and differ from its pictures only by the video coding, also where a
// frame's rectangle splits the video's 2 × 2 colour blocks; no format shows a frame under 20 ms
// at any animation speed; the rotations show the whole mechanism.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "animation_file.h"
#include "film.h"
#include "frame_recorder.h"
#include "record_session.h"
#include "recording_fixture.h"

namespace {

namespace fs = std::filesystem;
using film::Film;
using film::ReadGif;
using film::ReadMp4;
using film::ReadWebP;
using film::ShadingFaults;

class FormatsTest : public RecordingTest {
protected:
    // Records script into output, whose path it returns.
    fs::path Record(const std::string& script, const std::string& output,
                    recorder::RecordOptions options = {}) {
        RecordingTest::Record(script, output, options);
        return dir_ / output;
    }
    std::vector<std::uint32_t> Saved(const std::string& name) const {
        const QImage image = QImage(QString::fromStdString((dir_ / name).string()))
                                 .convertToFormat(QImage::Format_RGB32);
        std::vector<std::uint32_t> p;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            p.insert(p.end(), row, row + image.width());
        }
        return p;
    }
};

static std::string Ready(const char* name) {
    return std::string(MEKVIN_TEST_RECORDINGS) + "/" + name + ".txt";
}

// The four-bar's velocity lesson with the pictures of its seven waits saved.
TEST_F(FormatsTest, EveryFormatShowsTheProgramsPictureAtEachMoment) {
    std::string text = "menu AnimePlanV\n";
    for (int k = 1; k <= 7; ++k)
        text += "save ImgWork @/wait" + std::to_string(k) + ".bmp\n" +
                (k < 7 ? "menu mNext\n" : "menu mStop\n");
    const std::string script = WriteScript(text);
    const Film webp = ReadWebP(Record(script, "lesson.webp"));
    const Film gif = ReadGif(Record(script, "lesson.gif"));
    const Film mp4 = ReadMp4(Record(script, "lesson.mp4"));
    ASSERT_GT(webp.pictures.size(), 20u);
    EXPECT_EQ(webp.loops, 1);  // plays once

    // The WebP: every picture exact at the waits (the frames of 2 s), none under 20 ms.
    int waits = 0;
    for (std::size_t i = 0; i < webp.pictures.size(); ++i) {
        EXPECT_GE(webp.ms[i], 20) << "WebP frame " << i;
        if (webp.ms[i] >= 2000 && waits < 7) {
            ++waits;
            EXPECT_EQ(webp.pictures[i], Saved("wait" + std::to_string(waits) + ".bmp"))
                << "wait " << waits;
        }
    }
    EXPECT_EQ(waits, 7);

    // The GIF: the same pictures in the same order, each shown exactly by the last image of
    // its frame, and every image before that within the shading rule of it; the same time in
    // all (the images of a split frame borrow time that later frames give back).
    ASSERT_EQ(gif.width, webp.width);
    EXPECT_LE(std::abs(gif.TotalMs() - webp.TotalMs()), 10);
    std::size_t f = 0;
    bool shown = false;  // whether picture f was shown exactly yet
    for (std::size_t i = 0; i < gif.pictures.size() && f < webp.pictures.size(); ++i) {
        EXPECT_GE(gif.ms[i], 20) << "GIF image " << i;
        if (shown) {
            ++f;
            shown = false;
            if (f == webp.pictures.size()) break;
        }
        EXPECT_EQ(ShadingFaults(gif.pictures[i], webp.pictures[f],
                                f > 0 ? &webp.pictures[f - 1] : nullptr),
                  0)
            << "GIF image " << i << ", picture " << f;
        shown = gif.pictures[i] == webp.pictures[f];
    }
    EXPECT_TRUE(shown && f + 1 == webp.pictures.size()) << "GIF up to picture " << f;

    // The MP4: the WebP's frame times exactly, and pictures close to the program's.
    EXPECT_EQ(mp4.startMs, webp.startMs);
    EXPECT_EQ(mp4.ms, webp.ms);
    ASSERT_EQ(mp4.pictures.size(), webp.pictures.size());
    EXPECT_EQ(mp4.width, webp.width + webp.width % 2);
    EXPECT_EQ(mp4.height, webp.height + webp.height % 2);
    for (std::size_t i = 0; i < mp4.pictures.size(); ++i)
        EXPECT_GT(film::Psnr(mp4, i, webp, i), 30.0) << "MP4 frame " << i;
}

// A frame whose rectangle starts at an odd column and row and ends before one (5..10 × 7..12),
// at scale 1 and 3. The WebP shows both pictures exactly (its frames start at even offsets).
// In the MP4 each 2 × 2 block the rectangle touches is converted anew from all four of its
// pixels: the picture is a checkerboard of 2 × 2 blocks of red and blue (the same block grid as
// the video's colours), so a block converted from pixels of two blocks, or one left as it was
// (white), shows a colour far from the program's.
TEST_F(FormatsTest, RectanglesWithOddEdgesKeepEveryPixel) {
    constexpr int kW = 32, kH = 24;
    std::vector<std::uint32_t> board(std::size_t(kW) * kH), cut;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            board[std::size_t(y) * kW + x] = (x / 2 + y / 2) % 2 ? 0xFFD02020u : 0xFF2020D0u;
    cut = board;
    for (int y = 7; y <= 12; ++y)
        for (int x = 5; x <= 10; ++x) cut[std::size_t(y) * kW + x] = 0xFFFFFFFFu;
    for (int scale : {1, 3}) {
        auto record = [&](const char* format) {
            const fs::path file = dir_ / ("odd" + std::to_string(scale) + "." + format);
            recorder::AnimationOptions options;
            options.scale = scale;
            auto out = recorder::OpenAnimationFile(file.string(), options);
            recorder::FrameRecorder r(*out);
            const recorder::PixelView first{cut.data(), kW, kH, kW},
                second{board.data(), kW, kH, kW};
            r.Look(0, &first);
            r.Look(500, &second);
            EXPECT_TRUE(r.Finish(1000));
            out->Commit();
            return file;
        };
        auto scaled = [&](const std::vector<std::uint32_t>& p) {
            std::vector<std::uint32_t> out;
            for (int y = 0; y < kH * scale; ++y)
                for (int x = 0; x < kW * scale; ++x)
                    out.push_back(p[std::size_t(y / scale) * kW + x / scale]);
            return out;
        };
        const Film webp = ReadWebP(record("webp"));
        ASSERT_EQ(webp.pictures.size(), 2u) << "scale " << scale;
        EXPECT_TRUE(webp.pictures[0] == scaled(cut)) << "scale " << scale;
        EXPECT_TRUE(webp.pictures[1] == scaled(board)) << "scale " << scale;

        const Film mp4 = ReadMp4(record("mp4"));
        ASSERT_EQ(mp4.pictures.size(), 2u) << "scale " << scale;
        ASSERT_EQ(mp4.width, kW * scale);
        // Every pixel of the board's frame near its own colour: the video's coding moves one by
        // a few hundred (squared distance), a block made of red and blue shows one some 16 000
        // from both, a white one 95 000.
        const std::vector<std::uint32_t> truth = scaled(board);
        int far = 0, most = 0;
        for (std::size_t i = 0; i < truth.size(); ++i) {
            const int d = film::Distance(mp4.pictures[1][i], truth[i]);
            most = std::max(most, d);
            far += d > 40 * 40;
        }
        EXPECT_EQ(far, 0) << "scale " << scale << ", farthest " << most;
    }
}

// At the faster animation settings (a delay unit of 5 and 10 ms) and the usual one, no
// format shows a frame under 20 ms, and the lesson lasts as long in each.
TEST_F(FormatsTest, NoFrameUnder20MsAtAnySlowdown) {
    for (int slowdown : {5, 10, 20}) {
        const fs::path settings = dir_ / ("slowdown" + std::to_string(slowdown) + ".sta");
        std::ofstream(settings) << slowdown << " 3 400 1200 1200 1\n0.15 0.6 0.3 0.76 0.75 0.72\n";
        recorder::RecordOptions options;
        options.settings = settings.string();
        options.stepWaitMs = 500;
        std::vector<int> totals;
        for (const char* format : {"gif", "webp", "mp4"}) {
            const fs::path file =
                Record(Ready("fourbar-velocity"), std::string("fast.") + format, options);
            const Film film = format[0] == 'g'   ? ReadGif(file)
                              : format[0] == 'w' ? ReadWebP(file)
                                                 : ReadMp4(file);
            ASSERT_GT(film.ms.size(), 10u) << format;
            EXPECT_GE(*std::min_element(film.ms.begin(), film.ms.end()), 20)
                << format << " at slowdown " << slowdown;
            totals.push_back(film.TotalMs());
        }
        EXPECT_LE(std::abs(totals[0] - totals[1]), 10) << "slowdown " << slowdown;
        EXPECT_EQ(totals[1], totals[2]) << "slowdown " << slowdown;
    }
}

// The rotations with the course's settings keep the mechanism inside the picture: no pixel of
// a link (black) on the picture's border in any frame; with the built-in settings (a data
// folder without a settings file) the four-bar's coupler leaves it at the top.
TEST_F(FormatsTest, RotationsShowTheWholeMechanism) {
    auto borderLinks = [](const Film& film) {
        int most = 0;
        for (const auto& p : film.pictures) {
            int n = 0;
            for (int x = 0; x < film.width; ++x)
                n += (p[std::size_t(x)] & 0xFFFFFFu) == 0 ||
                     (p[std::size_t(film.height - 1) * film.width + x] & 0xFFFFFFu) == 0;
            for (int y = 0; y < film.height; ++y)
                n += (p[std::size_t(y) * film.width] & 0xFFFFFFu) == 0 ||
                     (p[std::size_t(y) * film.width + film.width - 1] & 0xFFFFFFu) == 0;
            most = std::max(most, n);
        }
        return most;
    };
    recorder::RecordOptions looping;
    looping.loop = true;
    for (const char* name : {"fourbar-rotation", "slidercrank-rotation"}) {
        const Film film = ReadWebP(Record(Ready(name), std::string(name) + ".webp", looping));
        ASSERT_GT(film.pictures.size(), 90u) << name;
        EXPECT_EQ(film.loops, 0) << name;  // --loop: forever
        EXPECT_EQ(borderLinks(film), 0) << name;
    }
    // The pictures without the settings file.
    const fs::path bare = dir_ / "bare";
    fs::create_directories(bare);
    for (const auto& entry : fs::directory_iterator(MEKVIN_TEST_PICTURES))
        if (entry.path().extension() == ".bmp")
            fs::create_symlink(entry.path(), bare / entry.path().filename());
    recorder::RecordOptions options;
    options.dataDir = bare.string();
    EXPECT_GT(borderLinks(ReadWebP(Record(Ready("fourbar-rotation"), "built-in.webp", options))),
              0);
}

}  // namespace
