// A picture held by an image: one bitmap, read from and written to BMP files.
#pragma once

#include "platform/canvas.h"

class TPicture {
public:
    TBitmap* const Bitmap = &bitmap_;

    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    bool Empty() const { return bitmap_.Empty(); }

    // Reads a BMP file (any common depth) into the bitmap. A file that is missing, empty,
    // truncated, not a picture or of absurd size raises EInvalidGraphic naming the file, and
    // leaves the picture as it was.
    void LoadFromFile(const String& fileName);
    // Writes the bitmap as a 24-bit BMP, replacing the file as ReplaceFileContents does (a link
    // written through, the mode kept, a read-only file refused); a failed write raises
    // EInvalidGraphic naming the file and leaves the old file as it was.
    void SaveToFile(const String& fileName) const;

    // Called after the bitmap changed size (the owner re-reads its size).
    std::function<void()> OnChange;

private:
    TBitmap bitmap_;
};
