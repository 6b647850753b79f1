// Tests of BMP pictures: every common depth read from files written here byte by byte, bad
// files refused with a message naming them, and saving as a 24-bit BMP.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace {

// ---- A minimal BMP writer of our own (BITMAPINFOHEADER, rows bottom-up unless top-down). ----

void Put16(std::string& s, unsigned v) {
    s += char(v & 255);
    s += char((v >> 8) & 255);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

struct BmpSpec {
    const char* what;
    int bpp;
    bool rle8 = false;
    bool topDown = false;
};

const int kW = 5, kH = 3;  // odd width: rows need padding at every depth

// The colours of the test picture. 16-bit pixels keep five bits per channel, which the reader
// widens by × 8: channels that are multiples of 8 come back exactly.
std::vector<TColor> Palette(int bpp) {
    if (bpp == 1) return {clNavy, clYellow};
    if (bpp == 16)
        return {clBlack,
                RGBColor(248, 0, 0),
                RGBColor(8, 248, 0),
                RGBColor(0, 16, 248),
                RGBColor(128, 64, 32),
                RGBColor(200, 120, 40),
                RGBColor(248, 248, 248),
                RGBColor(96, 0, 176)};
    return {clBlack, clRed,    clLime,  clBlue, clYellow, clAqua,   clFuchsia, clWhite,
            clGray,  clMaroon, clGreen, clNavy, clOlive,  clPurple, clTeal,    clSilver};
}
int IndexAt(int bpp, int x, int y) {
    return bpp == 1 ? (x + y) % 2 : (x + 2 * y) % (bpp == 16 ? 8 : 16);
}
TColor ExpectedAt(int bpp, int x, int y) {
    if (bpp >= 24) return RGBColor(x * 50, y * 80 + 10, 200 - x * 30);
    return Palette(bpp)[IndexAt(bpp, x, y)];
}

// A BMP file of the given pixel rows (a negative h: top down), with a 40-byte info header.
std::string BmpFile(int w, int h, int bpp, bool rle8, const std::vector<TColor>& palette,
                    const std::string& pixels) {
    std::string info;
    Put32(info, 40);
    Put32(info, std::uint32_t(w));
    Put32(info, std::uint32_t(h));
    Put16(info, 1);
    Put16(info, unsigned(bpp));
    Put32(info, rle8 ? 1 : 0);
    Put32(info, std::uint32_t(pixels.size()));
    Put32(info, 3780);
    Put32(info, 3780);
    Put32(info, std::uint32_t(palette.size()));
    Put32(info, 0);
    for (TColor c : palette) {
        info += char(GetBValue(c));
        info += char(GetGValue(c));
        info += char(GetRValue(c));
        info += char(0);
    }
    std::string file = "BM";
    Put32(file, std::uint32_t(14 + info.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, std::uint32_t(14 + info.size()));
    return file + info + pixels;
}

std::string MakeBmp(const BmpSpec& s) {
    const bool indexed = s.bpp <= 8;
    const std::vector<TColor> palette = indexed ? Palette(s.bpp) : std::vector<TColor>{};
    std::string pixels;
    for (int row = 0; row < kH; ++row) {
        const int y = s.topDown ? row : kH - 1 - row;
        std::string line;
        if (s.rle8) {
            for (int x = 0; x < kW; ++x) {
                line += char(1);  // a run of one pixel
                line += char(IndexAt(8, x, y));
            }
            line += std::string("\0\0", 2);  // end of line
            pixels += line;
            continue;
        }
        std::uint32_t bits = 0;
        int nbits = 0;
        for (int x = 0; x < kW; ++x) {
            const TColor c = ExpectedAt(s.bpp, x, y);
            if (indexed) {
                bits = (bits << s.bpp) | std::uint32_t(IndexAt(s.bpp, x, y));
                nbits += s.bpp;
                if (nbits == 8) line += char(bits), bits = 0, nbits = 0;
            } else if (s.bpp == 16) {
                Put16(line,
                      (GetRValue(c) >> 3) << 10 | (GetGValue(c) >> 3) << 5 | GetBValue(c) >> 3);
            } else {
                line += char(GetBValue(c));
                line += char(GetGValue(c));
                line += char(GetRValue(c));
                if (s.bpp == 32) line += char(0);  // unused byte, not alpha
            }
        }
        if (nbits > 0) line += char(bits << (8 - nbits));
        while (line.size() % 4) line += char(0);
        pixels += line;
    }
    if (s.rle8) pixels += std::string("\0\1", 2);  // end of bitmap
    return BmpFile(kW, s.topDown ? -kH : kH, s.bpp, s.rle8, palette, pixels);
}

// A header that claims a picture of the given size, with no pixels after it.
std::string HeaderOnly(std::int32_t w, std::int32_t h) {
    std::string info;
    Put32(info, 40);
    Put32(info, std::uint32_t(w));
    Put32(info, std::uint32_t(h));
    Put16(info, 1);
    Put16(info, 24);
    for (int i = 0; i < 6; ++i) Put32(info, 0);
    std::string file = "BM";
    Put32(file, std::uint32_t(14 + 40 + std::int64_t(w) * h * 3));
    Put32(file, 0);
    Put32(file, 54);
    return file + info;
}

// A complete 1-bit picture of w × h pixels, navy but for a yellow last pixel (bottom right).
std::string MonoBmp(int w, int h) {
    const int rowBytes = (w + 31) / 32 * 4;
    std::string pixels(std::size_t(rowBytes) * std::size_t(h), '\0');
    // Rows are stored bottom up: the bottom row comes first.
    pixels[std::size_t((w - 1) / 8)] = char(0x80 >> ((w - 1) % 8));
    return BmpFile(w, h, 1, false, {clNavy, clYellow}, pixels);
}

class PictureFiles : public testing::Test {
protected:
    std::string Path(const std::string& name) const {
        return (dir_.path() + "/").toStdString() + name;
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    QTemporaryDir dir_;
};

class PictureDepths : public PictureFiles, public testing::WithParamInterface<BmpSpec> {};

TEST_P(PictureDepths, LoadsEveryPixelAndReportsTheChange) {
    const BmpSpec& s = GetParam();
    const std::string path = Write(std::string("рисунок ") + s.what + ".bmp", MakeBmp(s));
    TPicture p;
    int changes = 0;
    p.OnChange = [&] { ++changes; };
    p.Bitmap->TakeDirty();
    p.LoadFromFile(path);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(p.Width(), kW);
    ASSERT_EQ(p.Height(), kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(p.Bitmap->GetPixel(x, y), ExpectedAt(s.bpp, x, y)) << x << "," << y;
    EXPECT_EQ(p.Bitmap->Bits()[0] >> 24, 0xFFu);
    const TRect d = p.Bitmap->TakeDirty();
    EXPECT_EQ(d.Right - d.Left, kW);
    EXPECT_EQ(d.Bottom - d.Top, kH);
}

INSTANTIATE_TEST_SUITE_P(Depths, PictureDepths,
                         testing::Values(BmpSpec{"1 bit", 1}, BmpSpec{"4 bits", 4},
                                         BmpSpec{"8 bits", 8}, BmpSpec{"8 bits RLE", 8, true},
                                         BmpSpec{"16 bits", 16}, BmpSpec{"24 bits", 24},
                                         BmpSpec{"24 bits top-down", 24, false, true},
                                         BmpSpec{"32 bits", 32}),
                         [](const testing::TestParamInfo<BmpSpec>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(*c) ? *c : '_';
                             return name;
                         });

TEST_F(PictureFiles, BadFilesRaiseAndLeaveThePictureAsItWas) {
    const std::string good = MakeBmp({"24", 24});
    const std::string rle = MakeBmp({"RLE", 8, true});
    std::string big24;  // a valid 40×30 picture, to be cut in the middle of its pixels
    {
        std::string header = HeaderOnly(40, 30);
        big24 = header + std::string(40 * 30 * 3, '\x7f');
    }
    std::string tooWide = HeaderOnly(20000, 1) + std::string(60000, '\0');
    std::string png;  // a real picture in another format, named .bmp
    {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString pngPath = QString::fromStdString(Path("real.png"));
        img.save(pngPath, "PNG");
        std::ifstream in(pngPath.toStdString(), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::pair<const char*, std::string> files[] = {
        {"empty.bmp", ""},
        {"truncated pixels.bmp", big24.substr(0, big24.size() / 2)},
        {"truncated header.bmp", good.substr(0, 20)},
        // 5 pixels of 3 bytes: rows of 15 bytes padded to 16; two bytes short is whole rows
        // without their padding, still too short.
        {"padded rows cut short.bmp", good.substr(0, good.size() - 2)},
        {"truncated RLE.bmp", rle.substr(0, rle.size() - 8)},
        {"text.bmp", "Это не рисунок, а текст.\n"},
        {"png inside.bmp", png},
        {"absurd.bmp", HeaderOnly(100000, 100000)},
        {"too wide.bmp", tooWide},
        {"area.bmp", HeaderOnly(10000, 7000)},
    };
    TPicture p;
    p.LoadFromFile(Write("good.bmp", good));
    int changes = 0;
    p.OnChange = [&] { ++changes; };
    const auto version = p.Bitmap->Version();
    std::vector<std::string> paths{Path("missing.bmp")};
    for (const auto& [name, bytes] : files) paths.push_back(Write(name, bytes));
    for (const std::string& path : paths) {
        try {
            p.LoadFromFile(path);
            ADD_FAILURE() << "no exception for " << path;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Не могу прочитать рисунок из файла\n" + path);
        }
        EXPECT_EQ(p.Width(), kW) << path;
        EXPECT_EQ(p.Bitmap->GetPixel(1, 1), ExpectedAt(24, 1, 1)) << path;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(p.Bitmap->Version(), version);
}

// The largest pictures (16384 pixels a side, 16 Mpixels in all) load whole; one pixel more on a
// side or in the area is refused.
TEST_F(PictureFiles, TheLargestPicturesLoadAndOneMoreIsRefused) {
    struct Case {
        int w, h;
        bool loads;
    };
    const Case cases[] = {{16384, 1024, true}, {1024, 16384, true}, {4096, 4096, true},
                          {16385, 1, false},   {1, 16385, false},   {4096, 4097, false},
                          {16384, 1025, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        TPicture p;
        const std::string path = Write("big.bmp", MonoBmp(c.w, c.h));
        bool loaded = true;
        try {
            p.LoadFromFile(path);
        } catch (const EInvalidGraphic& e) {
            loaded = false;
            EXPECT_EQ(e.Message(), "Не могу прочитать рисунок из файла\n" + path);
        }
        ASSERT_EQ(loaded, c.loads);
        if (!loaded) continue;
        EXPECT_EQ(p.Width(), c.w);
        EXPECT_EQ(p.Height(), c.h);
        EXPECT_EQ(p.Bitmap->GetPixel(0, 0), clNavy);
        EXPECT_EQ(p.Bitmap->GetPixel(c.w - 1, c.h - 1), clYellow);
    }
}

TEST_F(PictureFiles, SavesA24BitBmpWhateverTheNameAndReadsItBackExactly) {
    std::mt19937 rng(11);
    TPicture p;
    p.Bitmap->SetSize(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) p.Bitmap->SetPixel(x, y, rng() & 0xFFFFFF);
    const std::string path = Path("снимок.png");
    p.SaveToFile(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(int(std::uint8_t(bytes[28])), 24);  // bits per pixel
    TPicture back;
    back.LoadFromFile(path);
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(back.Bitmap->GetPixel(x, y), p.Bitmap->GetPixel(x, y)) << x << "," << y;
}

TEST_F(PictureFiles, FailedSaveRaisesNamingTheFile) {
    TPicture p;
    p.Bitmap->SetSize(3, 3);
    for (const std::string& path : {Path("no such folder/a.bmp"), dir_.path().toStdString()}) {
        try {
            p.SaveToFile(path);
            ADD_FAILURE() << "no exception for " << path;
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Не могу записать рисунок в файл\n" + path);
        }
    }
}

}  // namespace
