// Forms, controls and menus of the platform layer: plain objects that the backend shows.
#include "platform/controls.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/backend.h"

TImage::TImage() {
    canvas_.SetTarget(picture_.Bitmap);
    // An image without a picture draws on a white bitmap of its own size.
    canvas_.prepare = [this] {
        if (picture_.Empty() && Width > 0 && Height > 0)
            picture_.Bitmap->SetSize(Width, Height, clWhite);
    };
    picture_.OnChange = [this] {
        if (AutoSize) {
            Width = picture_.Width();
            Height = picture_.Height();
        }
    };
}

void TImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) Application->Guarded(this, [&] { OnMouseDown(this, button, shift, x, y); });
}

void TEdit::SetFocus() {
    if (!Owner) return;
    Owner->ActiveControl = this;
    ++Owner->FocusRequests;
}

void TButton::Click() {
    if (OnClick) Application->Guarded(this, [this] { OnClick(this); });
}

TMenuItem* TMenuItem::Add(const String& name, const String& caption, TNotifyEvent onClick) {
    auto item = std::make_unique<TMenuItem>();
    item->Name = name;
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    item->Parent = this;
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TMenuItem::Click() {
    if (OnClick) Application->Guarded(this, [this] { OnClick(this); });
}

TMenuItem* TMenuItem::Find(const String& name) {
    if (Name == name) return this;
    for (auto& item : items_)
        if (TMenuItem* found = item->Find(name)) return found;
    return nullptr;
}

std::vector<String> TMainMenu::VisibleBar() const {
    std::vector<String> bar;
    for (int i = 0; i < root_.Count(); ++i)
        if (root_.Items(i)->Visible) bar.push_back(root_.Items(i)->Caption);
    return bar;
}

bool TSavePictureDialog::Execute() {
    if (Application->Terminated()) return false;
    return CurrentBackend().SaveDialog(*this);
}

TForm::TForm() = default;
TForm::~TForm() = default;

TModalResult TForm::ShowModal() {
    ModalResult = mrNone;
    if (Application->Terminated()) return mrCancel;
    FitWorkArea(CurrentBackend().WorkArea());
    Realign();
    showing_ = true;
    if (OnShow) Application->Guarded(this, [this] { OnShow(this); });
    if (!ActiveControl) ActiveControl = FirstInTabOrder();
    CurrentBackend().FormShown(this, true);
    Application->PushActive(this);
    if (OnActivate) Application->Guarded(this, [this] { OnActivate(this); });
    // OnActivate may have given the window another size.
    FitWorkArea(CurrentBackend().WorkArea());
    while (ModalResult == mrNone && !Application->Terminated())
        CurrentBackend().WaitAndProcessEvents();
    Application->PopActive(this);
    showing_ = false;
    CurrentBackend().FormHidden(this);
    TModalResult result = ModalResult == mrNone ? mrCancel : ModalResult;
    // The window below becomes active again.
    Application->ActivateTop();
    return result;
}

void TForm::Close() {
    if (this == Application->MainForm())
        Application->Terminate();
    else if (showing_)
        ModalResult = mrCancel;
}

void TForm::ShowAsMain() {
    FitWorkArea(CurrentBackend().WorkArea());
    Realign();
    showing_ = true;
    CurrentBackend().FormShown(this, false);
}

void TForm::SetClientSize(int w, int h) {
    ClientWidth = w;
    ClientHeight = h;
    Width = w + kFrameWidth;
    Height = h + kFrameHeight + (Menu ? kMenuBarHeight : 0);
    Realign();
}

void TForm::SetOuterSize(int w, int h) {
    Width = w;
    Height = h;
    ClientWidth = w - kFrameWidth;
    ClientHeight = h - kFrameHeight - (Menu ? kMenuBarHeight : 0);
    Realign();
}

TObject* TForm::FindChild(const String& name) const {
    for (auto& c : controls_)
        if (c->Name == name) return c.get();
    for (auto& o : owned_)
        if (o->Name == name) return o.get();
    if (Menu)
        if (TMenuItem* item = Menu->Items->Find(name)) return item;
    return nullptr;
}

void TForm::FitWorkArea(const TRect& area) {
    if (Align == alClient) {
        Left = area.Left;
        Top = area.Top;
        SetOuterSize(area.Right - area.Left, area.Bottom - area.Top);
        return;
    }
    const TPoint place = PlaceInWorkArea(area, {Left, Top}, Width, Height);
    Left = place.x;
    Top = place.y;
}

TPoint PlaceInWorkArea(const TRect& area, TPoint at, int outerWidth, int outerHeight) {
    return {std::max(area.Left, std::min(at.x, area.Right - outerWidth)),
            std::max(area.Top, std::min(at.y, area.Bottom - outerHeight))};
}

void TForm::Realign() {
    for (auto& c : controls_) {
        if (c->Align == alClient) {
            c->Left = 0;
            c->Top = 0;
            c->Width = ClientWidth;
            c->Height = ClientHeight;
        }
    }
}

TControl* TForm::FirstInTabOrder() const {
    TControl* first = nullptr;
    for (const auto& c : controls_) {
        const bool focusable = dynamic_cast<TEdit*>(c.get()) || dynamic_cast<TButton*>(c.get());
        if (focusable && c->Visible && c->TabOrder >= 0 &&
            (!first || c->TabOrder < first->TabOrder))
            first = c.get();
    }
    return first;
}
