// The WebP file: each frame's whole picture given to libwebp's animation encoder, which finds
// what changed and stores it losslessly; the file is assembled at the end.
#include "webp_file.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <stdexcept>

namespace recorder {

namespace {

class WebPFile final : public AnimationFile {
public:
    WebPFile(const std::string& path, const AnimationOptions& options)
        : AnimationFile(path, options) {
        if (!WebPConfigInit(&config_) || !WebPPictureInit(&picture_))
            throw std::runtime_error("libwebp does not match its headers");
        config_.lossless = 1;
        // Little effort: about half the processor time of libwebp's usual setting (method 4,
        // quality 75) for files some 10-40 % larger.
        config_.method = 1;
        config_.quality = 10;
    }
    ~WebPFile() override {
        if (encoder_) WebPAnimEncoderDelete(encoder_);
        WebPPictureFree(&picture_);
    }

    void Begin(int width, int height) override {
        canvas_.Begin(width, height, options_.scale, 0, 0);
        WebPAnimEncoderOptions anim;
        if (!WebPAnimEncoderOptionsInit(&anim))
            throw std::runtime_error("libwebp does not match its headers");
        anim.anim_params.loop_count = options_.loop ? 0 : 1;  // 0: forever
        anim.anim_params.bgcolor = 0xFFFFFFFFu;
        anim.allow_mixed = 0;
        encoder_ = WebPAnimEncoderNew(canvas_.Width(), canvas_.Height(), &anim);
        if (!encoder_) throw std::runtime_error("cannot start the WebP encoder");
        picture_.use_argb = 1;
        picture_.width = canvas_.Width();
        picture_.height = canvas_.Height();
    }

    void Add(Frame frame) override {
        canvas_.Paint(frame);
        // The encoder copies the picture; it reads the canvas as it is.
        picture_.argb = const_cast<std::uint32_t*>(canvas_.Pixels());
        picture_.argb_stride = canvas_.Width();
        if (!WebPAnimEncoderAdd(encoder_, &picture_, int(timestampMs_), &config_))
            Check(false, WebPAnimEncoderGetError(encoder_));
        timestampMs_ += frame.ms;
        ++images_;
    }

protected:
    void Close() override {
        if (!WebPAnimEncoderAdd(encoder_, nullptr, int(timestampMs_), nullptr))
            Check(false, WebPAnimEncoderGetError(encoder_));
        WebPData data;
        WebPDataInit(&data);
        const bool assembled = WebPAnimEncoderAssemble(encoder_, &data);
        const bool written = assembled && Put(data.bytes, data.size);
        WebPDataClear(&data);
        Check(written, assembled ? "the file" : WebPAnimEncoderGetError(encoder_));
    }

private:
    WebPConfig config_;
    WebPPicture picture_;
    WebPAnimEncoder* encoder_ = nullptr;
    ScaledPicture canvas_;
    std::uint64_t timestampMs_ = 0;
};

}  // namespace

std::unique_ptr<AnimationFile> OpenWebPFile(const std::string& path,
                                            const AnimationOptions& options) {
    return std::make_unique<WebPFile>(path, options);
}

}  // namespace recorder
