// Fuzz target: a picture loaded from a file of any content. It either loads a bitmap of the
// size its header gives or raises EInvalidGraphic and keeps the old picture; nothing else
// escapes, and the limits on the decoded size hold.
#include <QtGlobal>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = ScratchFolder() + "picture.bmp";
    // The codec's warnings about damaged files would cost more time than the decoding.
    static const auto quiet =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    WriteScratchFile(path, data, size);

    TPicture picture;
    picture.Bitmap->SetSize(3, 2);
    bool changed = false;
    picture.OnChange = [&changed] { changed = true; };
    try {
        picture.LoadFromFile(path);
    } catch (const EInvalidGraphic&) {
        FUZZ_CHECK(picture.Width() == 3 && picture.Height() == 2 && !changed,
                   "a refused file changed the picture to %d x %d", picture.Width(),
                   picture.Height());
        return 0;
    }
    FUZZ_CHECK(changed, "loaded without telling the owner");
    FUZZ_CHECK(picture.Width() > 0 && picture.Height() > 0 && picture.Width() <= 16384 &&
                   picture.Height() <= 16384 &&
                   std::int64_t(picture.Width()) * picture.Height() <= 64LL * 1024 * 1024,
               "loaded %d x %d", picture.Width(), picture.Height());
    // Every pixel is opaque and readable.
    const std::uint32_t* bits = picture.Bitmap->Bits();
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            FUZZ_CHECK((bits[std::size_t(y) * picture.Bitmap->Stride() + x] >> 24) == 0xFF,
                       "pixel %d, %d not opaque", x, y);
    return 0;
}
