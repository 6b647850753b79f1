// The recorder's GIFs read back with Qt's own GIF reader (independent of giflib, which writes
// them): frames and their delays with the rounding carried over, time left out while nothing is
// shown, exact pixels also past 256 colours, scale and crop, the loop flag; and recordings of
// the running program whose frames equal what the driver saved at the same moments.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "animation_file.h"
#include "film.h"
#include "frame_recorder.h"
#include "frame_source.h"
#include "platform/vcl.h"
#include "record_session.h"
#include "recording_fixture.h"

namespace {

namespace fs = std::filesystem;
using recorder::FrameRecorder;
using recorder::PixelView;

std::unique_ptr<recorder::AnimationFile> Gif(const fs::path& file, int scale = 1,
                                             bool loop = false) {
    recorder::AnimationOptions options;
    options.scale = scale;
    options.loop = loop;
    return recorder::OpenAnimationFile(file.string(), options);
}

struct Decoded {
    std::vector<QImage> images;
    std::vector<int> delays;  // ms
    int loopCount = 0;
    QSize size;
};

Decoded Decode(const fs::path& file) {
    Decoded d;
    QImageReader reader(QString::fromStdString(file.string()), "gif");
    EXPECT_TRUE(reader.canRead()) << file;
    d.size = reader.size();
    d.loopCount = reader.loopCount();
    for (;;) {
        QImage image = reader.read();
        if (image.isNull()) break;
        d.images.push_back(image.convertToFormat(QImage::Format_RGB32));
        d.delays.push_back(reader.nextImageDelay());
    }
    return d;
}

// A picture as the canvas keeps it.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h, std::uint32_t fill = 0xFFFFFFFFu)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    PixelView View() const { return {pixels.data(), width, height, width}; }
    void Fill(int x0, int y0, int x1, int y1, std::uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels[std::size_t(y) * width + x] = c;
    }
};

using film::Distance;

// Pixels that differ between a decoded image and a picture (scaled `scale` times).
int Mismatches(const QImage& image, const std::uint32_t* pixels, int width, int height, int stride,
               int scale = 1) {
    if (image.width() != width * scale || image.height() != height * scale) return -1;
    int bad = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) !=
                (pixels[std::size_t(y / scale) * stride + x / scale] & 0xFFFFFFu))
                ++bad;
    return bad;
}
int Mismatches(const QImage& image, const Picture& p, int scale = 1) {
    return Mismatches(image, p.pixels.data(), p.width, p.height, p.width, scale);
}
int Mismatches(const QImage& a, const QImage& b) {
    const QImage c = b.convertToFormat(QImage::Format_RGB32);
    return Mismatches(a, reinterpret_cast<const std::uint32_t*>(c.constBits()), c.width(),
                      c.height(), int(c.bytesPerLine() / 4));
}

// What the carried rounding gives: each frame the hundredths its end rounds to, less the ones
// before it.
std::vector<int> CarriedDelaysMs(const std::vector<int>& ms) {
    std::vector<int> out;
    long total = 0, given = 0;
    for (int m : ms) {
        total += m;
        const long end = (total + 5) / 10;
        out.push_back(int(end - given) * 10);
        given = end;
    }
    return out;
}

class RecorderTest : public RecordingTest {
protected:
    // Records pictures shown from the times given until end into a GIF.
    void RecordGif(const fs::path& file, const std::vector<std::pair<int, const Picture*>>& shown,
                   int end) {
        auto gif = Gif(file);
        FrameRecorder r(*gif);
        for (const auto& [ms, picture] : shown) {
            const PixelView v = picture->View();
            r.Look(std::uint32_t(ms), &v);
        }
        ASSERT_TRUE(r.Finish(std::uint32_t(end)));
        gif->Commit();
    }
};

TEST_F(RecorderTest, FramesAreChangesWithCarriedDelaysWhileSomethingIsShown) {
    const fs::path file = dir_ / "a.gif";
    Picture a(40, 30), b(40, 30), c(40, 30);
    b.Fill(5, 5, 15, 12, 0xFFFF0000u);
    c = b;
    c.Fill(20, 10, 30, 25, 0xFF0000FFu);
    {
        auto gif = Gif(file);
        FrameRecorder r(*gif);
        const PixelView va = a.View(), vb = b.View(), vc = c.View();
        r.Look(0, nullptr);  // nothing shown yet: no time counted
        r.Look(100, &va);
        r.Look(121, &va);        // the same picture: the frame goes on
        r.Look(142, &vb);        // a was shown 42 ms
        r.Look(163, &vb, true);  // known to be unchanged
        r.Hold(2000);            // a step wait
        r.Look(184, &vc);        // b: 42 ms and the wait
        r.Look(205, nullptr);    // c for 21 ms, then nothing for a while
        r.Look(5000, nullptr);
        r.Look(5021, &vc);  // c again: no new frame
        r.Hold(0);
        r.Look(5021, &vb);  // shown for no time at all: no frame of its own
        r.Look(5021, &va);  // a: 30 ms to the end
        ASSERT_TRUE(r.Finish(5051));
        EXPECT_EQ(r.Frames(), 4);
        gif->Commit();
        EXPECT_EQ(gif->Images(), 4);
    }
    const Decoded d = Decode(file);
    ASSERT_EQ(d.images.size(), 4u);
    EXPECT_EQ(d.size, QSize(40, 30));
    EXPECT_EQ(d.delays, CarriedDelaysMs({42, 2042, 21, 30}));
    EXPECT_EQ(Mismatches(d.images[0], a), 0);
    EXPECT_EQ(Mismatches(d.images[1], b), 0);
    EXPECT_EQ(Mismatches(d.images[2], c), 0);
    EXPECT_EQ(Mismatches(d.images[3], a), 0);
    EXPECT_EQ(d.loopCount, 0);  // plays once
}

TEST_F(RecorderTest, RoundingIsCarriedSoTheTotalStaysRight) {
    // Positions 21 ms apart, as one delay unit of 20 ms makes them: 2.1 hundredths each.
    const fs::path file = dir_ / "b.gif";
    constexpr int kFrames = 25;
    std::vector<Picture> pictures;
    for (int i = 0; i < kFrames; ++i) {
        pictures.emplace_back(30, 10);
        pictures.back().Fill(i, 0, i + 1, 10, 0xFF000000u);
    }
    {
        auto gif = Gif(file, 1, true);
        FrameRecorder r(*gif);
        for (int i = 0; i < kFrames; ++i) {
            const PixelView v = pictures[std::size_t(i)].View();
            r.Look(std::uint32_t(21 * i), &v);
        }
        ASSERT_TRUE(r.Finish(21 * kFrames));
        gif->Commit();
    }
    const Decoded d = Decode(file);
    ASSERT_EQ(d.images.size(), std::size_t(kFrames));
    EXPECT_EQ(d.delays, CarriedDelaysMs(std::vector<int>(kFrames, 21)));
    int total = 0;
    for (int ms : d.delays) total += ms;
    EXPECT_EQ(total, 530);  // 525 ms, to the nearest hundredth
    for (int i = 0; i < kFrames; ++i)
        EXPECT_EQ(Mismatches(d.images[std::size_t(i)], pictures[std::size_t(i)]), 0) << i;
    EXPECT_EQ(d.loopCount, -1);  // --loop: forever
}

TEST_F(RecorderTest, PicturesOfManyColoursStayExactAndScaleByWholePixels) {
    // 900 colours, then a change of 700 other colours inside a part of it.
    Picture first(60, 40), second(60, 40);
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        first.pixels[i] = 0xFF000000u | std::uint32_t(i % 900) * 4111u;
    second = first;
    for (int y = 10; y < 30; ++y)
        for (int x = 15; x < 50; ++x)
            second.pixels[std::size_t(y) * 60 + x] =
                0xFF000000u | std::uint32_t(y * 35 + x) * 7919u;
    for (int scale : {1, 3}) {
        const fs::path file = dir_ / ("c" + std::to_string(scale) + ".gif");
        int images = 0;
        {
            auto gif = Gif(file, scale);
            FrameRecorder r(*gif);
            const PixelView v1 = first.View(), v2 = second.View();
            r.Look(0, &v1);
            r.Hold(1000);
            r.Look(0, &v2);
            r.Hold(1000);
            ASSERT_TRUE(r.Finish(0));
            EXPECT_EQ(r.Frames(), 2);
            gif->Commit();
            images = gif->Images();
        }
        const Decoded d = Decode(file);
        // 900 colours need four images of 255 each, the 700 of the change three.
        ASSERT_EQ(images, 7);
        ASSERT_EQ(d.images.size(), 7u);
        EXPECT_EQ(d.size, QSize(60 * scale, 40 * scale));
        EXPECT_EQ(Mismatches(d.images[3], first, scale), 0) << "scale " << scale;
        EXPECT_EQ(Mismatches(d.images[6], second, scale), 0) << "scale " << scale;
        int total = 0;
        for (int ms : d.delays) total += ms;
        EXPECT_EQ(total, 2000);
        for (int ms : d.delays) EXPECT_GE(ms, 20);  // no delay that browsers stretch
    }
}

// The compression's hard cases, read back exactly: two colours (the smallest code size), long
// runs of one colour longer than any run in the dictionary, noise that fills the dictionary
// many times over between them, and a second frame that is nearly all unchanged (transparent).
TEST_F(RecorderTest, LongRunsAndNoiseThatFillTheDictionaryComeBackExactly) {
    const int w = 700, h = 300;
    Picture first(w, h, 0xFF000000u), second(w, h);
    std::uint32_t state = 12345;  // of a linear congruential generator
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1103515245u + 12345u;
            // Bands of noise between runs of white of growing length.
            const bool noise = (x + y * w) % (400 + y * 37) < 150;
            if (noise && (state >> 16 & 1)) first.pixels[std::size_t(y) * w + x] = 0xFFFFFFFFu;
            if (!noise) first.pixels[std::size_t(y) * w + x] = 0xFFFFFFFFu;
        }
    second = first;
    second.Fill(3, 5, 5, 6, 0xFF000000u);
    second.Fill(w - 9, h - 2, w - 1, h - 1, 0xFF000000u);
    const fs::path file = dir_ / "runs.gif";
    RecordGif(file, {{0, &first}, {1000, &second}}, 2000);
    const Decoded d = Decode(file);
    ASSERT_EQ(d.images.size(), 2u);
    EXPECT_EQ(Mismatches(d.images[0], first), 0);
    EXPECT_EQ(Mismatches(d.images[1], second), 0);
}

// Frames of several images show the whole picture after each of them: a pixel whose colour has
// not come yet shows a colour of the picture, after the frame's first image the nearest of the
// commonest colours, later one as near or nearer; never white or what was there before. The
// fixture's common colours (eight pixels or more each) are greys and white; its 500 rare shades
// (one pixel each) lie one or two steps off a grey, which is their nearest common colour. The
// second frame moves every grey and every shade one place on.
TEST_F(RecorderTest, EveryImageOfASplitFrameShowsTheWholePictureWithRareShadesNearest) {
    constexpr int kW = 64, kH = 48, kGreys = 254 * 8, kRare = kW * kH - 500;
    auto grey = [](int v) { return 0xFF000000u | std::uint32_t(v) * 0x010101u; };
    auto rare = [](int i) {
        const std::uint32_t v = std::uint32_t(i % 250);
        return 0xFF000000u | (v * 0x010101u + (i < 250 ? 1 : 0x300));
    };
    Picture first(kW, kH), second(kW, kH);
    for (int p = 0; p < kGreys; ++p) {
        first.pixels[std::size_t(p)] = grey(p / 8);
        second.pixels[std::size_t(p)] = grey((p / 8 + 1) % 254);
    }
    for (int i = 0; i < 500; ++i) {
        first.pixels[std::size_t(kRare + i)] = rare(i);
        second.pixels[std::size_t(kRare + i)] = rare((i + 1) % 500);
    }
    // The nearest of the common colours (greys 0 to 253, and white in the first frame).
    auto nearest = [&](std::uint32_t c, bool withWhite) {
        std::uint32_t best = withWhite ? 0xFFFFFFu : 0;
        for (int v = 0; v < 254; ++v)
            if (Distance(c, grey(v)) < Distance(c, best)) best = grey(v) & 0xFFFFFFu;
        return best;
    };
    std::set<std::uint32_t> colours;
    for (const Picture* p : {&first, &second})
        for (std::uint32_t c : p->pixels) colours.insert(c & 0xFFFFFFu);
    const fs::path file = dir_ / "split.gif";
    RecordGif(file, {{0, &first}, {1000, &second}}, 2000);
    const Decoded d = Decode(file);
    // 255 common and 500 rare colours, then 254 and 500: three images each.
    ASSERT_EQ(d.images.size(), 6u);
    for (std::size_t i = 0; i < d.images.size(); ++i) {
        const bool inFirst = i < 3, last = i == 2 || i == 5, opening = i == 0 || i == 3;
        const Picture& truth = inFirst ? first : second;
        int wrong = 0, approximated = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t want = truth.pixels[std::size_t(y) * kW + x] & 0xFFFFFFu;
                const std::uint32_t got = d.images[i].pixel(x, y) & 0xFFFFFFu;
                if (got == want) continue;
                ++approximated;
                const std::uint32_t common = nearest(want, inFirst);
                if (last || !colours.count(got) || (opening && got != common) ||
                    Distance(got, want) > Distance(common, want))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "image " << i;
        // Before its last image a frame shows some shades approximated, after it none.
        EXPECT_EQ(approximated == 0, last) << "image " << i;
    }
}

// Pictures of another size than the first: cut to it, or padded with white.
TEST_F(RecorderTest, LaterPicturesOfAnotherSizeAreCutOrPaddedWithWhite) {
    Picture first(20, 10, 0xFFFF0000u), smaller(10, 5, 0xFF0000FFu), larger(30, 20, 0xFF00FF00u);
    const fs::path file = dir_ / "sizes.gif";
    RecordGif(file, {{0, &first}, {100, &smaller}, {200, &larger}}, 300);
    const Decoded d = Decode(file);
    ASSERT_EQ(d.images.size(), 3u);
    Picture padded(20, 10);
    padded.Fill(0, 0, 10, 5, 0xFF0000FFu);
    EXPECT_EQ(Mismatches(d.images[0], first), 0);
    EXPECT_EQ(Mismatches(d.images[1], padded), 0);
    EXPECT_EQ(Mismatches(d.images[2], Picture(20, 10, 0xFF00FF00u)), 0);
}

// Frame times: no frame under 20 ms (faster pictures merged into the next, which takes over
// their time; a short last one gives its time to the frame before), and the time lent to the
// images of a split frame taken back, so that the total stays the program's.
TEST_F(RecorderTest, NoFrameIsShorterThan20MsAndTheTotalStaysTheProgramsTime) {
    struct Case {
        const char* name;
        std::vector<int> changes;   // ms at which picture k appears
        int end;                    // ms of the end
        bool split;                 // picture 0 has 500 colours (two images)
        std::vector<int> pictures;  // the pictures of the frames written
        std::vector<int> delaysMs;  // of the images
    };
    const std::vector<Case> cases{
        {"10 ms steps",
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90},
         100,
         false,
         {1, 3, 5, 7, 9},
         {20, 20, 20, 20, 20}},
        {"15 ms steps, short end", {0, 15, 30, 45, 60}, 75, false, {1, 3}, {30, 50}},
        {"lent time taken back", {0, 20}, 1020, true, {0, 1}, {20, 20, 980}},
        {"20 ms is long enough", {0, 20, 40}, 60, false, {0, 1, 2}, {20, 20, 20}},
    };
    for (const Case& c : cases) {
        std::vector<Picture> pictures;
        for (std::size_t k = 0; k < c.changes.size(); ++k) {
            pictures.emplace_back(32, 16);
            pictures.back().Fill(int(k), 0, int(k) + 1, 16, 0xFF000000u);
        }
        if (c.split)
            for (std::size_t i = 0; i < 500; ++i)
                pictures[0].pixels[i] = 0xFF000000u | std::uint32_t(i) * 0x20001u;
        const fs::path file = dir_ / "times.gif";
        std::vector<std::pair<int, const Picture*>> shown;
        for (std::size_t k = 0; k < c.changes.size(); ++k)
            shown.push_back({c.changes[k], &pictures[k]});
        RecordGif(file, shown, c.end);
        const Decoded d = Decode(file);
        EXPECT_EQ(d.delays, c.delaysMs) << c.name;
        ASSERT_EQ(d.images.size(), c.delaysMs.size()) << c.name;
        // The last image of each frame is its picture.
        for (std::size_t f = 0; f < c.pictures.size(); ++f) {
            const std::size_t image = d.images.size() - c.pictures.size() + f;
            EXPECT_EQ(Mismatches(d.images[image], pictures[std::size_t(c.pictures[f])]), 0)
                << c.name << ", frame " << f;
        }
    }
}

// Recordings of the running program with the course pictures the build renders.
class SessionTest : public RecorderTest {
protected:
    recorder::RecordResult Record(const std::string& script, recorder::RecordOptions options) {
        return RecordingTest::Record(script, "out.gif", options);
    }
    QImage Saved(const std::string& name) const {
        QImage image(QString::fromStdString((dir_ / name).string()));
        EXPECT_FALSE(image.isNull()) << name;
        return image.convertToFormat(QImage::Format_RGB32);
    }
};

// The transfer window's run: the empty window, 91 plotting steps of two delay units each, the
// caption; the pictures the driver saves at a wait, during the run and at the end equal the
// frames of those moments.
TEST_F(SessionTest, TransferRunFramesEqualThePicturesSavedAtTheSameMoments) {
    const std::string script = WriteScript(
        "image ImgP\n"
        "menu PeredatFunc\n"
        "menu mAnimac\n"
        "save ImgP @/empty.bmp\n"
        "hold 700\n"
        "menu StartPerFu\n"
        // The run pumps once as it starts, then once after each step: step 30 is saved.
        "idle 31\n"
        "save@pump ImgP @/step30.bmp\n"
        "hold 3000\n"
        "save ImgP @/end.bmp\n"
        "menu ExitPerFu\n"
        "menu mStop\n");
    recorder::RecordOptions options;
    options.stepWaitMs = 1500;
    const recorder::RecordResult r = Record(script, options);
    const Decoded d = Decode(dir_ / "out.gif");
    ASSERT_EQ(r.frames, 93);
    ASSERT_EQ(r.images, 93);  // few colours: one image a frame
    ASSERT_EQ(d.images.size(), 93u);
    EXPECT_EQ(d.size, QSize(1072, 499));
    // The empty window until Start (the save there is no wait of its own), each step 41 ms
    // (two delay units of 20 ms and the tick that ends the wait), the caption until Exit.
    std::vector<int> ms{700};
    for (int i = 0; i <= 90; ++i) ms.push_back(41);
    ms.push_back(3000);
    EXPECT_EQ(d.delays, CarriedDelaysMs(ms));
    EXPECT_EQ(Mismatches(d.images[0], Saved("empty.bmp")), 0);
    EXPECT_EQ(Mismatches(d.images[31], Saved("step30.bmp")), 0);
    EXPECT_EQ(Mismatches(d.images[92], Saved("end.bmp")), 0);
}

// The four-bar's velocity lesson on its real pictures (frames of several hundred colours): at
// each of its seven waits the frame on show equals the picture the driver saved there.
TEST_F(SessionTest, VelocityLessonWaitsShowThePicturesSavedThere) {
    // Twice: with step waits of 2 s, and of 3 s with a line after each save that only opens
    // the menu bar (no wait for the student of its own). The animations between the waits come
    // out the same; each wait is exactly 1 s longer, the last (Stop, then the end) 2 s.
    std::vector<int> animation[2], waitMs[2];
    int total[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        std::string text = "menu AnimePlanV\n";
        for (int k = 1; k <= 7; ++k)
            text += "save ImgWork @/wait" + std::to_string(k) + ".bmp\n" +
                    (run ? "menubar\n" : "") + (k < 7 ? "menu mNext\n" : "menu mStop\n");
        recorder::RecordOptions options;
        options.loop = true;
        options.stepWaitMs = run ? 3000 : 2000;
        const recorder::RecordResult r = Record(WriteScript(text), options);
        const Decoded d = Decode(dir_ / "out.gif");
        ASSERT_EQ(d.images.size(), std::size_t(r.images));
        EXPECT_GT(r.images, r.frames);  // the pictures need several images
        EXPECT_EQ(d.loopCount, -1);
        // The waits are the only frames of a second or more; the last one goes on to the end.
        std::vector<std::size_t> waits;
        for (std::size_t i = 0; i < d.delays.size(); ++i) {
            total[run] += d.delays[i];
            if (d.delays[i] >= 1000) {
                waits.push_back(i);
                waitMs[run].push_back(d.delays[i]);
            } else {
                animation[run].push_back(d.delays[i]);
            }
        }
        ASSERT_EQ(waits.size(), 7u);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(Mismatches(d.images[waits[std::size_t(k)]],
                                 Saved("wait" + std::to_string(k + 1) + ".bmp")),
                      0)
                << "wait " << k + 1;
    }
    EXPECT_EQ(animation[0], animation[1]);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(waitMs[1][std::size_t(k)] - waitMs[0][std::size_t(k)], k < 6 ? 1000 : 2000)
            << "wait " << k + 1;
    EXPECT_EQ(total[1] - total[0], 8000);
    EXPECT_GE(waitMs[0][6], 4000);  // Stop at the seventh wait, then the end of the script
}

// A crop and a scale of the rotation's picture: the size and the pixels of the last frame.
TEST_F(SessionTest, CropAndScaleCutAndEnlargeTheRecordedPicture) {
    const std::string script = WriteScript(
        "menu TurnPlanV_run\n"
        "idle 11\n"
        "menu@pump mStop\n"
        "save ImgTurn @/last.bmp\n");
    recorder::RecordOptions options;
    options.crop = {100, 50, 300, 200};
    options.scale = 2;
    const recorder::RecordResult r = Record(script, options);
    EXPECT_EQ(r.frames, 11);  // positions 0 to 10
    const Decoded d = Decode(dir_ / "out.gif");
    ASSERT_FALSE(d.images.empty());
    EXPECT_EQ(d.size, QSize(600, 400));
    const QImage last = Saved("last.bmp").copy(100, 50, 300, 200);
    const QImage big = last.scaled(600, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(Mismatches(d.images.back(), big), 0);
}

// Where the program drew, as the bitmaps tell it, only narrows where the recorder compares: a
// window of two images, drawn on, moved, hidden, resized and overlapped between looks, records
// the same file with that narrowing as with every look compared whole, for the whole window,
// a crop of it and one image by name.
class ChangedAreaTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        Application->Reset();
        Application->CreateForm(form_);
    }
    void TearDown() override {
        Application->Reset();
        RecordingTest::TearDown();
    }

    class TTwoImages : public TForm {
    public:
        TTwoImages() {
            Name = "Main";
            ClientWidth = 120;
            ClientHeight = 80;
            Color = clWhite;
            back = Make<TImage>("Back");
            back->Width = 100;
            back->Height = 70;
            front = Make<TImage>("Front");
            front->Left = 50;
            front->Top = 30;
            front->Width = 40;
            front->Height = 30;
        }
        TImage* back;
        TImage* front;
    };
    TTwoImages* form_ = nullptr;
};

TEST_F(ChangedAreaTest, NarrowingTheComparisonNeverChangesTheRecording) {
    TTwoImages& f = *form_;
    f.ShowAsMain();
    // Each step changes the window; the recording looks after each.
    const std::vector<std::function<void()>> steps = {
        [&] { f.back->Canvas->FillRect({0, 0, 100, 70}); },
        [&] { f.front->Canvas->FillRect({0, 0, 40, 30}); },
        [&] {
            f.back->Canvas->Pen->Color = clRed;
            f.back->Canvas->MoveTo(5, 5);
            f.back->Canvas->LineTo(95, 60);
        },
        [&] {
            // Under the front image: hidden there, seen beside it.
            f.back->Canvas->Brush->Color = clBlue;
            f.back->Canvas->FillRect({45, 25, 70, 50});
        },
        [&] {
            f.front->Canvas->Pen->Color = clGreen;
            f.front->Canvas->MoveTo(0, 29);
            f.front->Canvas->LineTo(39, 0);
        },
        [&] { f.front->Left = 10; },                         // moved: what it covered shows
        [&] { f.front->Picture->Bitmap->SetPixel(3, 3, clRed); },
        [&] { f.front->Visible = false; },
        [&] { f.front->Visible = true; },
        [&] { f.front->Picture->Bitmap->SetSize(20, 10, clYellow); },  // a new, smaller bitmap
        [&] { f.back->Canvas->TextOut(60, 55, "AB"); },
        [&] {},  // nothing
        [&] { f.ClientWidth = 90; },   // a narrower window: the picture is cut to the first size
        [&] { f.ClientWidth = 120; },  // and back: what was cut away shows again
        [&] { f.Color = clAqua; },     // the window's colour around the images
        [&] { f.back->Visible = false; },
    };
    struct Way {
        std::string name;
        std::string image;
        recorder::CropRect crop;
    };
    for (const Way& way : {Way{"window", "", {}}, Way{"crop", "", {30, 20, 60, 40}},
                           Way{"named", "Front", {}}}) {
        const fs::path narrowed = dir_ / (way.name + "-narrowed.gif");
        const fs::path whole = dir_ / (way.name + "-whole.gif");
        {
            auto a = Gif(narrowed), b = Gif(whole);
            FrameRecorder ra(*a), rb(*b);
            recorder::FrameSource source(way.image, way.crop);
            std::uint32_t clock = 0;
            auto look = [&] {
                bool unchanged = false;
                recorder::Box within;
                const PixelView* view = source.Look(unchanged, within);
                ra.Look(clock, view, unchanged, &within);
                rb.Look(clock, view);
                clock += 30;
            };
            look();
            for (const auto& step : steps) {
                step();
                look();
            }
            ASSERT_TRUE(ra.Finish(clock));
            ASSERT_TRUE(rb.Finish(clock));
            EXPECT_GE(rb.Frames(), way.image.empty() ? 8 : 4) << way.name;
            a->Commit();
            b->Commit();
        }
        std::ifstream x(narrowed, std::ios::binary), y(whole, std::ios::binary);
        const std::string bytesA{std::istreambuf_iterator<char>(x), {}};
        const std::string bytesB{std::istreambuf_iterator<char>(y), {}};
        EXPECT_EQ(bytesA, bytesB) << way.name;
        // Restore the window for the next way.
        f.Color = clWhite;
        f.back->Visible = true;
        f.front->Left = 50;
        f.front->Picture->Bitmap->SetSize(40, 30);
        f.back->Picture->Bitmap->SetSize(100, 70);
    }
}

}  // namespace
