// Internal to the Qt backend: the real window that mirrors one form, its controls and its menu.
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/controls.h"

class QAction;
class QMenuBar;
class QScrollArea;
class QVBoxLayout;

namespace qt_backend {

// Hands a program handler to the backend, which runs it at its next message pump, outside Qt's
// own event code (a handler may run a whole lesson with nested pumps).
using PostHandler = std::function<void(std::function<void()>)>;

// The Qt font of a layer font: its Liberation face, pixel size and styles.
QFont ToQFont(const TFont& font);
// A second instance of the program keeps its windows in the work area less a band along the
// top and the left, so that the first instance's title bar and left edge stay in sight.
void SetInstanceOffset(int offset);
QRect InstanceArea(const QRect& area);
// A layer colour as a Qt colour; the special values give fallback.
QColor ToQColor(TColor color, const QColor& fallback);
// Text of a menu item or button that Qt shows as it is: '&' is no mnemonic marker here.
QString LiteralText(const String& text);

class ControlView;

class FormWindow : public QWidget {
public:
    FormWindow(TForm* form, PostHandler post);
    ~FormWindow() override;

    TForm* Form() const { return form_; }
    // Mirrors the model into the widgets. Only what changed is touched, so that a sync with
    // nothing new posts no events and an idle wait really waits.
    void Sync();
    // Shows the window (modal: application-modal) after a full sync.
    void ShowWindow(bool modal);
    // From now on the window closes when asked (the program is ending).
    void AllowClose() { closeAllowed_ = true; }
    // The widget of a control, or nullptr (tests look the widgets up through it).
    QWidget* WidgetOf(const TControl* control) const;
    QWidget* ClientArea() const { return client_; }
    QMenuBar* MenuBar() const { return bar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Sees every key pressed in the window, whichever control takes it (Alt alone or not).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MenuEntry {
        TMenuItem* item;
        QAction* action;
        String caption;
        bool visible;
    };

    void SyncWindow();
    // The window's frame: a client-aligned form fills the work area of its screen (and the
    // form takes the client size that leaves), any other is placed by its frame at the form's
    // place, moved inside the work area where it would reach out of it.
    void SyncPlace();
    QRect WorkArea() const;
    // The main window under Wayland: maximised, its size the compositor's.
    bool Maximised() const;
    QMargins FrameMargins() const;
    int BarHeight() const;
    // F10, or Alt pressed and released alone: the menu bar takes the keyboard, its first
    // visible item chosen (the arrow keys move, Enter chooses, Escape closes).
    void OpenMenuBar();
    void SyncControls();
    void SyncMenu();
    void BuildMenu();
    void AddMenuItems(TMenuItem* parent, QWidget* container);
    void SyncFocus();
    void SyncTabOrder();

    TForm* form_;
    PostHandler post_;
    QVBoxLayout* layout_;
    QWidget* client_;
    QScrollArea* scroll_ = nullptr;  // around the client area once the window is too large
    std::vector<std::unique_ptr<ControlView>> views_;  // one per control of the form, in order

    QMenuBar* bar_ = nullptr;
    TMainMenu* menu_ = nullptr;
    int menuItemCount_ = 0;
    std::vector<MenuEntry> entries_;

    bool synced_ = false;  // the window properties below have been applied once
    String caption_;
    QSize clientSize_;
    QRect clientGeometry_;  // where the client area was put last
    TColor color_ = clNone;
    TControl* focused_ = nullptr;
    int focusRequests_ = 0;
    bool refocus_ = true;
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    bool closeAllowed_ = false;
    bool altAlone_ = false;  // Alt is down and no other key came since
};

}  // namespace qt_backend
