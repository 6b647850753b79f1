// Reading recordings back and the shading rule.
#include "film.h"

#include <webp/demux.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace film {

namespace fs = std::filesystem;

int Distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int d = int(a >> shift & 255) - int(b >> shift & 255);
        sum += d * d;
    }
    return sum;
}

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Film ReadWebP(const fs::path& file) {
    Film film;
    const std::string bytes = ReadAll(file);
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA;  // little-endian 0xAARRGGBB words
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return film;  // no pictures: the callers' checks fail
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    film.width = int(info.canvas_width);
    film.height = int(info.canvas_height);
    film.loops = int(info.loop_count);
    int start = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        std::uint8_t* rgba = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder, &rgba, &end)) break;
        const auto* p = reinterpret_cast<const std::uint32_t*>(rgba);
        film.pictures.emplace_back(p, p + std::size_t(film.width) * film.height);
        film.startMs.push_back(start);
        film.ms.push_back(end - start);
        start = end;
    }
    WebPAnimDecoderDelete(decoder);
    return film;
}

Film ReadGif(const fs::path& file) {
    Film film;
    QImageReader reader(QString::fromStdString(file.string()), "gif");
    int start = 0;
    for (;;) {
        const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) break;
        film.width = image.width();
        film.height = image.height();
        std::vector<std::uint32_t> p(std::size_t(film.width) * film.height);
        for (int y = 0; y < film.height; ++y)
            std::memcpy(p.data() + std::size_t(y) * film.width, image.constScanLine(y),
                        std::size_t(film.width) * 4);
        film.pictures.push_back(std::move(p));
        film.startMs.push_back(start);
        film.ms.push_back(reader.nextImageDelay());
        start += film.ms.back();
    }
    return film;
}

std::string Run(const std::string& command) {
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    return out;
}

Film ReadMp4(const fs::path& file) {
    Film film;
    std::istringstream size(
        Run("ffprobe -v error -select_streams v:0 -show_entries "
            "stream=width,height -of csv=p=0:s=x '" +
            file.string() + "'"));
    char x = 0;
    size >> film.width >> x >> film.height;
    std::istringstream times(
        Run("ffprobe -v error -select_streams v:0 -show_entries "
            "frame=pts_time -of csv=p=0 '" +
            file.string() + "'"));
    // A line per frame: its time, perhaps followed by other fields.
    for (std::string line; std::getline(times, line);)
        if (!line.empty()) film.startMs.push_back(int(std::lround(std::stod(line) * 1000)));
    std::istringstream duration(
        Run("ffprobe -v error -show_entries format=duration -of "
            "csv=p=0 '" +
            file.string() + "'"));
    double total = 0;
    duration >> total;
    const std::string raw = Run("ffmpeg -v error -i '" + file.string() +
                                "' -fps_mode passthrough -vf scale=in_color_matrix=bt709:"
                                "in_range=tv,format=bgra -f rawvideo -");
    const std::size_t frameBytes = std::size_t(film.width) * film.height * 4;
    for (std::size_t at = 0; frameBytes && at + frameBytes <= raw.size(); at += frameBytes) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(raw.data() + at);
        film.pictures.emplace_back(p, p + frameBytes / 4);
    }
    for (std::size_t i = 0; i < film.startMs.size(); ++i)
        film.ms.push_back(i + 1 < film.startMs.size()
                              ? film.startMs[i + 1] - film.startMs[i]
                              : int(std::lround(total * 1000)) - film.startMs[i]);
    return film;
}

int ShadingFaults(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& truth,
                  const std::vector<std::uint32_t>* before) {
    std::map<std::uint32_t, int> counts;
    for (std::size_t i = 0; i < truth.size(); ++i)
        if (!before || (*before)[i] != truth[i]) ++counts[truth[i] & 0xFFFFFFu];
    std::vector<std::pair<int, std::uint32_t>> ranked;
    for (const auto& [c, n] : counts) ranked.push_back({n, c});
    std::sort(ranked.rbegin(), ranked.rend());
    std::vector<std::uint32_t> common;
    const int limit = ranked.size() > 255 ? ranked[255].first : 0;
    for (const auto& [n, c] : ranked)
        if (n > limit && common.size() < 255) common.push_back(c);
    std::map<std::uint32_t, int> bound;  // for each colour, the distance to its nearest common
    int faults = 0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const std::uint32_t a = shown[i] & 0xFFFFFFu, b = truth[i] & 0xFFFFFFu;
        if (a == b) continue;
        auto [at, fresh] = bound.insert({b, 1 << 30});
        if (fresh)
            for (std::uint32_t c : common) at->second = std::min(at->second, Distance(c, b));
        faults += !counts.count(a) || Distance(a, b) > at->second;
    }
    return faults;
}

double Psnr(const Film& video, std::size_t i, const Film& truth, std::size_t j) {
    double sum = 0;
    for (int y = 0; y < truth.height; ++y)
        for (int x = 0; x < truth.width; ++x) {
            const std::uint32_t a = video.pictures[i][std::size_t(y) * video.width + x];
            const std::uint32_t b = truth.pictures[j][std::size_t(y) * truth.width + x];
            for (int shift : {0, 8, 16}) {
                const double d = double(int(a >> shift & 255) - int(b >> shift & 255));
                sum += d * d;
            }
        }
    const double mse = sum / (3.0 * truth.width * truth.height);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace film
