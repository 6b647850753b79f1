// Windows and their controls: forms, images, labels, edit boxes, buttons, menus and the save
// dialog. These are plain objects; a backend shows them and delivers the student's input.
#pragma once

#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/vcl_types.h"

class TForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl : public TObject {
public:
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    TAlign Align = alNone;
    int TabOrder = -1;
    TFont* const Font = &font_;
    TForm* Owner = nullptr;

private:
    TFont font_;
};

// A picture on a form. The image shows the top-left part of its bitmap; an image without a
// picture draws on a white bitmap of its own size, made when its canvas is first used.
class TImage : public TControl {
public:
    TImage();
    bool AutoSize = false;  // take the size of each picture loaded
    TPicture* const Picture = &picture_;
    TCanvas* const Canvas = &canvas_;
    TMouseEvent OnMouseDown;

    // Delivered by the backend: a mouse button pressed at (x, y) in image pixels.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);

private:
    TPicture picture_;
    TCanvas canvas_;
};

class TLabel : public TControl {
public:
    String Caption;
    bool AutoSize = true;  // the label takes the size of its text
};

class TEdit : public TControl {
public:
    String Text;
    // Gives the edit box the focus, with all its text selected.
    void SetFocus();
};

class TButton : public TControl {
public:
    String Caption;
    TNotifyEvent OnClick;
    void Click();  // runs OnClick as a press of the button does
};

// A menu item; a caption of "-" is a separator. Items without a handler only open their
// submenu (or do nothing).
class TMenuItem : public TObject {
public:
    String Caption;
    bool Visible = true;
    TNotifyEvent OnClick;
    TMenuItem* Parent = nullptr;

    TMenuItem* Add(const String& name, const String& caption, TNotifyEvent onClick = nullptr);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_[std::size_t(i)].get(); }
    bool IsSeparator() const { return Caption == "-"; }
    void Click();                         // runs OnClick as a click on the item does
    TMenuItem* Find(const String& name);  // this item or a descendant by Name

private:
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TMainMenu : public TObject {
public:
    TMenuItem* const Items = &root_;
    // Captions of the visible items of the bar, in the menu's own order.
    std::vector<String> VisibleBar() const;

private:
    TMenuItem root_;
};

class TSavePictureDialog : public TObject {
public:
    String InitialDir;
    String FileName;
    String DefaultExt;  // added to a name typed without an extension
    String Filter;      // "Text|pattern|Text|pattern"
    String Title;
    bool Execute();  // false when cancelled
};

// A window. Width and Height are its outer size; ClientWidth and ClientHeight the area below
// its menu bar, where the controls stand.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    String Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TColor Color = clBtnFace;
    // alClient: the window fills the work area of its screen.
    TAlign Align = alNone;
    TFont* const Font = &font_;
    TMainMenu* Menu = nullptr;
    TModalResult ModalResult = mrNone;
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;  // each time the window is shown, before it is activated
    TNotifyEvent OnActivate;
    // The control with the focus; when none is set, showing the window gives it to the first
    // edit box or button in tab order. Each SetFocus counts in FocusRequests, so that a backend
    // gives the focus again (its text selected) even to the control that has it.
    TControl* ActiveControl = nullptr;
    int FocusRequests = 0;

    // Shows the window modally with its own message loop and returns its ModalResult.
    TModalResult ShowModal();
    // Ends the modal loop (mrCancel) or, for the main window, the program.
    void Close();
    bool Showing() const { return showing_; }
    // Shows the window as the program's main window (the application's Run does this).
    void ShowAsMain();

    // Outer size from the client size, and back (fixed frame and caption sizes).
    void SetClientSize(int w, int h);
    void SetOuterSize(int w, int h);

    // Creates a control owned by the form, above the ones made before it.
    template <class T>
    T* Make(const String& name) {
        auto c = std::make_unique<T>();
        c->Name = name;
        c->Owner = this;
        T* raw = c.get();
        controls_.push_back(std::move(c));
        return raw;
    }
    template <class T>
    T* MakeOwned(const String& name) {
        auto c = std::make_unique<T>();
        c->Name = name;
        T* raw = c.get();
        owned_.push_back(std::move(c));
        return raw;
    }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }
    TObject* FindChild(const String& name) const;  // control, menu item or owned object
    // Client-aligned controls take the client size.
    void Realign();
    // A client-aligned window takes the work area; any other keeps its size and is moved (by
    // its outer frame) as little as needed to lie inside it, or at its top-left corner when it
    // is larger.
    void FitWorkArea(const TRect& area);
    // The visible edit box or button with the lowest tab order, or nullptr.
    TControl* FirstInTabOrder() const;

private:
    TFont font_;
    bool showing_ = false;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::unique_ptr<TObject>> owned_;
};

constexpr int kFrameWidth = 16;     // outer width minus client width
constexpr int kFrameHeight = 39;    // outer height minus client height, without a menu bar
constexpr int kMenuBarHeight = 20;  // added to the frame height of a window with a menu
// The work area in which the design's main window (client 959 × 476, with a menu) fits exactly.
constexpr TRect kDesignWorkArea{0, 0, 959 + kFrameWidth, 476 + kFrameHeight + kMenuBarHeight};

// Where an outer frame of the given size that would stand at `at` goes in the work area: moved
// as little as needed to lie inside it, right and bottom first, so that a frame larger than the
// area keeps its top-left corner inside. The layer places its forms with it (assumed frame
// sizes), the Qt backend its windows (the window manager's frames).
TPoint PlaceInWorkArea(const TRect& area, TPoint at, int outerWidth, int outerHeight);
