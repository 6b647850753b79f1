// The MP4 file: each frame's picture in 4:2:0 YUV (BT.709, the range of video; only the blocks
// that its changed pixels touch converted anew), encoded by libx264 without B-frames (so packets
// come in the order shown and each carries its frame's time) and muxed into memory, which goes
// to the file at the end.
#include "mp4_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

namespace recorder {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The muxer's output: a growing buffer it may seek in (to complete the headers).
struct MemoryOutput {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    std::uint64_t limit = 0;
    bool tooLarge = false;

    static int Write(void* self, std::uint8_t* buffer, int size) {
        auto* m = static_cast<MemoryOutput*>(self);
        if (m->at + std::size_t(size) > m->limit) {
            m->tooLarge = true;
            return AVERROR(EFBIG);
        }
        if (m->at + std::size_t(size) > m->bytes.size()) m->bytes.resize(m->at + std::size_t(size));
        std::memcpy(m->bytes.data() + m->at, buffer, std::size_t(size));
        m->at += std::size_t(size);
        return size;
    }
    static std::int64_t Seek(void* self, std::int64_t offset, int whence) {
        auto* m = static_cast<MemoryOutput*>(self);
        if (whence & AVSEEK_SIZE) return std::int64_t(m->bytes.size());
        const std::int64_t base = (whence & 3) == SEEK_CUR   ? std::int64_t(m->at)
                                  : (whence & 3) == SEEK_END ? std::int64_t(m->bytes.size())
                                                             : 0;
        if (base + offset < 0) return AVERROR(EINVAL);
        m->at = std::size_t(base + offset);
        return std::int64_t(m->at);
    }
};

// Limited-range BT.709 from 8-bit sRGB values, in fixed point (16 fraction bits).
inline int Luma(int r, int g, int b) {
    return (11966 * r + 40254 * g + 4064 * b + 1081344) >> 16;
}
inline std::uint8_t LumaOf(std::uint32_t c) {
    return std::uint8_t(Luma(int(c >> 16 & 255), int(c >> 8 & 255), int(c & 255)));
}
// From the sums of four pixels' channels: 128 + the difference, rounded.
inline int ChromaU(int r, int g, int b) {
    return (-6596 * r - 22189 * g + 28784 * b + 33554432 + 131072) >> 18;
}
inline int ChromaV(int r, int g, int b) {
    return (28784 * r - 26145 * g - 2639 * b + 33554432 + 131072) >> 18;
}

class Mp4File final : public AnimationFile {
public:
    Mp4File(const std::string& path, const AnimationOptions& options)
        : AnimationFile(path, options) {
        memory_.limit = options.maxBytes;
    }
    ~Mp4File() override {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        if (format_) {
            if (format_->pb) {
                av_freep(&format_->pb->buffer);
                avio_context_free(&format_->pb);
            }
            avformat_free_context(format_);
        }
    }

    void Begin(int width, int height) override {
        // 4:2:0 needs an even size: a white row or column is added where it is odd.
        const int w = width * options_.scale, h = height * options_.scale;
        canvas_.Begin(width, height, options_.scale, w + (w & 1), h + (h & 1));
        av_log_set_level(AV_LOG_ERROR);
        const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
        if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!codec) throw std::runtime_error("this libavcodec has no H.264 encoder");
        codec_ = avcodec_alloc_context3(codec);
        codec_->width = canvas_.Width();
        codec_->height = canvas_.Height();
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->time_base = {1, 1000};
        codec_->framerate = {0, 1};  // variable: every frame has its own time
        codec_->max_b_frames = 0;
        codec_->gop_size = 250;
        codec_->color_range = AVCOL_RANGE_MPEG;
        codec_->colorspace = AVCOL_SPC_BT709;
        codec_->color_primaries = AVCOL_PRI_BT709;
        codec_->color_trc = AVCOL_TRC_IEC61966_2_1;
        av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
        // One thread: the same file for less processor time than x264's many.
        codec_->thread_count = 1;
        av_opt_set(codec_->priv_data, "tune", "animation", 0);
        // A constant quantizer of 14 codes the pictures at least as closely as a rate factor
        // of 14 in files as large, and needs no look-ahead; with whole-pixel motion, no
        // scene-cut search, weighted prediction or deblocking, and CAVLC, x264 takes half the
        // processor time of veryfast's own settings for files up to 1.5 times as large.
        av_opt_set(codec_->priv_data, "qp", "14", 0);
        av_opt_set(codec_->priv_data, "x264-params",
                   "subme=0:scenecut=0:rc-lookahead=0:mbtree=0:weightp=0:no-cabac=1:no-deblock=1",
                   0);
        av_opt_set(codec_->priv_data, "profile", "high", 0);

        if (avformat_alloc_output_context2(&format_, nullptr, "mp4", nullptr) < 0 || !format_)
            throw std::runtime_error("this libavformat cannot write MP4");
        if (format_->oformat->flags & AVFMT_GLOBALHEADER)
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Av(avcodec_open2(codec_, codec, nullptr), "starting the H.264 encoder");
        stream_ = avformat_new_stream(format_, nullptr);
        if (!stream_) throw std::runtime_error("cannot add the video stream");
        stream_->time_base = codec_->time_base;
        Av(avcodec_parameters_from_context(stream_->codecpar, codec_), "the stream");
        constexpr int kBuffer = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
        format_->pb = avio_alloc_context(buffer, kBuffer, 1, &memory_, nullptr, MemoryOutput::Write,
                                         MemoryOutput::Seek);
        if (!format_->pb) throw std::runtime_error("cannot make the MP4's output");
        Av(avformat_write_header(format_, nullptr), "the MP4 header");

        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        frame_->format = codec_->pix_fmt;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        Av(av_frame_get_buffer(frame_, 0), "a picture");
    }

    void Add(Frame frame) override {
        canvas_.Paint(frame);
        // The planes keep the pictures before (a frame still held by the encoder is copied):
        // only the 2 × 2 blocks that the frame's changed runs touch change. (A block that two
        // runs touch, one in each of its rows, is converted twice: as cheap as finding out.)
        Av(av_frame_make_writable(frame_), "a picture");
        const int scale = options_.scale;
        for (const Run& run : frame.runs)
            Convert(run.x * scale & ~1, run.y * scale & ~1, (run.x + run.n) * scale,
                    (run.y + 1) * scale);
        frame_->pts = std::int64_t(timestampMs_);
        durations_.push_back(std::int64_t(frame.ms));
        timestampMs_ += frame.ms;
        Av(avcodec_send_frame(codec_, frame_), "encoding a frame");
        Drain();
        ++images_;
    }

protected:
    void Close() override {
        Av(avcodec_send_frame(codec_, nullptr), "finishing the video");
        Drain();
        Av(av_write_trailer(format_), "the MP4 index");
        Check(Put(memory_.bytes.data(), memory_.bytes.size()), "the file");
    }

private:
    void Av(int result, const char* what) {
        if (result >= 0) return;
        if (memory_.tooLarge) {
            // The limit of the file met in memory: the same message as for the others.
            Put(nullptr, options_.maxBytes + 1);
            Check(false, what);
        }
        Check(false, std::string(what) + ": " + AvError(result));
    }

    void Drain() {
        for (;;) {
            const int got = avcodec_receive_packet(codec_, packet_);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            Av(got, "encoding a frame");
            // Without B-frames the packets come in the order of the frames.
            packet_->duration = durations_.front();
            durations_.pop_front();
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            Av(av_interleaved_write_frame(format_, packet_), "writing a frame");
        }
    }

    // The canvas from left, top (even) to before right, bottom (within the picture, which has
    // an even size) into the frame's planes, each 2 × 2 block of pixels sharing its colour.
    void Convert(int left, int top, int right, int bottom) {
        const std::uint32_t* p = canvas_.Pixels();
        const std::size_t w = std::size_t(canvas_.Width());
        std::uint32_t flat = 0;  // no canvas pixel: their alpha is 255
        std::uint8_t flatY = 0, flatU = 0, flatV = 0;
        for (int y = top; y < bottom; y += 2) {
            const std::uint32_t* row0 = p + std::size_t(y) * w;
            const std::uint32_t* row1 = row0 + w;
            std::uint8_t* y0 = frame_->data[0] + std::size_t(y) * frame_->linesize[0];
            std::uint8_t* y1 = y0 + frame_->linesize[0];
            std::uint8_t* u = frame_->data[1] + std::size_t(y / 2) * frame_->linesize[1];
            std::uint8_t* v = frame_->data[2] + std::size_t(y / 2) * frame_->linesize[2];
            for (int x = left; x < right; x += 2) {
                const std::uint32_t a = row0[x], b = row0[x + 1], c = row1[x], d = row1[x + 1];
                if (a == b && a == c && a == d) {
                    // Most blocks are of one colour, mostly the one of the block before.
                    if (a != flat) {
                        flat = a;
                        flatY = LumaOf(a);
                        const int r = int(a >> 16 & 255) * 4, g = int(a >> 8 & 255) * 4,
                                  bl = int(a & 255) * 4;
                        flatU = std::uint8_t(ChromaU(r, g, bl));
                        flatV = std::uint8_t(ChromaV(r, g, bl));
                    }
                    y0[x] = y0[x + 1] = y1[x] = y1[x + 1] = flatY;
                    u[x / 2] = flatU;
                    v[x / 2] = flatV;
                    continue;
                }
                y0[x] = LumaOf(a);
                y0[x + 1] = LumaOf(b);
                y1[x] = LumaOf(c);
                y1[x + 1] = LumaOf(d);
                const std::uint32_t rb =
                    (a & 0xFF00FFu) + (b & 0xFF00FFu) + (c & 0xFF00FFu) + (d & 0xFF00FFu);
                const int g =
                    int((a >> 8 & 255) + (b >> 8 & 255) + (c >> 8 & 255) + (d >> 8 & 255));
                const int r = int(rb >> 16), bl = int(rb & 0xFFFFu);
                u[x / 2] = std::uint8_t(ChromaU(r, g, bl));
                v[x / 2] = std::uint8_t(ChromaV(r, g, bl));
            }
        }
    }

    MemoryOutput memory_;
    AVCodecContext* codec_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    ScaledPicture canvas_;
    std::deque<std::int64_t> durations_;
    std::uint64_t timestampMs_ = 0;
};

}  // namespace

std::unique_ptr<AnimationFile> OpenMp4File(const std::string& path,
                                           const AnimationOptions& options) {
    return std::make_unique<Mp4File>(path, options);
}

}  // namespace recorder
