// The WebP file: each frame's rectangle encoded losslessly by libwebp on its own, the pixels in
// it that stay as they were made transparent and blended onto the picture below, and the frames
// put together by libwebp's muxer at the end.
#include "webp_file.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace recorder {

namespace {

class WebPFile final : public AnimationFile {
public:
    WebPFile(const std::string& path, const AnimationOptions& options)
        : AnimationFile(path, options) {
        if (!WebPConfigInit(&config_))
            throw std::runtime_error("libwebp does not match its headers");
        config_.lossless = 1;
        // Little effort: about half the processor time of libwebp's usual setting (method 4,
        // quality 75) for files some 10-40 % larger.
        config_.method = 1;
        config_.quality = 10;
        // The transparent pixels are zero already: nothing to clean up.
        config_.exact = 1;
        WebPMemoryWriterInit(&encoded_);
    }
    ~WebPFile() override {
        WebPMemoryWriterClear(&encoded_);
        if (mux_) WebPMuxDelete(mux_);
    }

    void Begin(int width, int height) override {
        canvas_.Begin(width, height, options_.scale, 0, 0);
        mux_ = WebPMuxNew();
        const WebPMuxAnimParams animation{0xFFFFFFFFu, options_.loop ? 0 : 1};  // 0: forever
        if (!mux_ || WebPMuxSetAnimationParams(mux_, &animation) != WEBP_MUX_OK ||
            WebPMuxSetCanvasSize(mux_, canvas_.Width(), canvas_.Height()) != WEBP_MUX_OK)
            throw std::runtime_error("cannot start the WebP file");
    }

    void Add(Frame frame) override {
        // The frame's rectangle, scaled, from an even corner (the offsets a frame can have).
        const int scale = options_.scale, width = canvas_.Width();
        const int left = frame.box.x0 * scale & ~1, top = frame.box.y0 * scale & ~1;
        const int w = (frame.box.x1 + 1) * scale - left, h = (frame.box.y1 + 1) * scale - top;
        const auto at = [&](int y) {
            return canvas_.Pixels() + std::size_t(top + y) * width + left;
        };
        canvas_.Paint(frame);
        WebPPicture picture;
        if (!WebPPictureInit(&picture))
            throw std::runtime_error("libwebp does not match its headers");
        picture.use_argb = 1;
        picture.width = w;
        picture.height = h;
        // The first frame is the whole picture; later ones keep the pixels that do not change
        // transparent, which stores them smaller: the rectangle holds only the changed runs.
        const bool blend = images_ > 0;
        if (blend) {
            rect_.assign(std::size_t(w) * h, 0u);
            for (const Run& run : frame.runs)
                for (int y = run.y * scale; y < (run.y + 1) * scale; ++y)
                    std::memcpy(rect_.data() + std::size_t(y - top) * w + run.x * scale - left,
                                at(y - top) + run.x * scale - left, std::size_t(run.n) * scale * 4);
            picture.argb = rect_.data();
            picture.argb_stride = w;
        } else {
            // The encoder only reads the picture (exact: no pixel is cleaned up).
            picture.argb = const_cast<std::uint32_t*>(at(0));
            picture.argb_stride = width;
        }
        encoded_.size = 0;
        picture.writer = WebPMemoryWrite;
        picture.custom_ptr = &encoded_;
        if (!WebPEncode(&config_, &picture))
            Check(false, "the frame's image (libwebp error " +
                             std::to_string(int(picture.error_code)) + ")");
        WebPMuxFrameInfo info{};
        info.bitstream = {encoded_.mem, encoded_.size};
        info.x_offset = left;
        info.y_offset = top;
        info.duration = int(frame.ms);
        info.id = WEBP_CHUNK_ANMF;
        info.dispose_method = WEBP_MUX_DISPOSE_NONE;
        info.blend_method = blend ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
        Check(frame.ms < (1u << 24) && WebPMuxPushFrame(mux_, &info, 1) == WEBP_MUX_OK,
              "a frame of " + std::to_string(frame.ms) + " ms");
        ++images_;
    }

protected:
    void Close() override {
        WebPData data;
        WebPDataInit(&data);
        const bool assembled = WebPMuxAssemble(mux_, &data) == WEBP_MUX_OK;
        const bool written = assembled && Put(data.bytes, data.size);
        WebPDataClear(&data);
        Check(written, "the file");
    }

private:
    WebPConfig config_;
    WebPMemoryWriter encoded_;  // the frame's image, its buffer kept for the next
    WebPMux* mux_ = nullptr;
    ScaledPicture canvas_;
    std::vector<std::uint32_t> rect_;  // the frame's rectangle as it is stored
};

}  // namespace

std::unique_ptr<AnimationFile> OpenWebPFile(const std::string& path,
                                            const AnimationOptions& options) {
    return std::make_unique<WebPFile>(path, options);
}

}  // namespace recorder
