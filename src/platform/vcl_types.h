// Basic types of the platform layer: colours, geometry, events, exceptions and modal results.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

using String = std::string;  // UTF-8 text everywhere

// A colour as the classic class library stores it: 0x00BBGGRR, or one of the two special values.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r & 255) | (TColor(g & 255) << 8) | (TColor(b & 255) << 16);
}
constexpr int GetRValue(TColor c) {
    return int(c & 255);
}
constexpr int GetGValue(TColor c) {
    return int((c >> 8) & 255);
}
constexpr int GetBValue(TColor c) {
    return int((c >> 16) & 255);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clOlive = RGBColor(128, 128, 0);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clPurple = RGBColor(128, 0, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clFuchsia = RGBColor(255, 0, 255);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clBtnFace = RGBColor(240, 240, 240);
// Special values: never written into a bitmap as colours of their own; pens and fonts draw
// them as black, and reading a pixel outside a bitmap answers clNone.
constexpr TColor clNone = 0x1FFFFFFFu;
constexpr TColor clDefault = 0x20000000u;

struct TPoint {
    int x = 0;
    int y = 0;
};

// Left and top included, right and bottom excluded.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};
inline TRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}

// Root of every object that can send an event.
class TObject {
public:
    virtual ~TObject() = default;
    String Name;  // the object's name, as the driver finds it
};

using TNotifyEvent = std::function<void(TObject* sender)>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state of a mouse event: a set of flags.
enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32
};
using TShiftState = unsigned;

using TMouseEvent =
    std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

// Virtual key codes of the keys the program answers.
using WORD = unsigned short;
constexpr WORD VK_RETURN = 13;
constexpr WORD VK_ESCAPE = 27;
constexpr WORD VK_LEFT = 37;
constexpr WORD VK_UP = 38;
constexpr WORD VK_RIGHT = 39;
constexpr WORD VK_DOWN = 40;
// A key pressed; a handler that uses the key sets it to 0, so that nothing else does.
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;

// Results of modal windows and message boxes.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// The layer's exception: raised by picture loading and saving and by the number conversions.
class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message) : std::runtime_error(message) {}
    String Message() const { return what(); }
};

// A text that is not a number of the expected kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be read or written as a picture.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
