// The Qt window of a form: window properties, controls, images and the menu bar, kept in step
// with the layer's objects by a sync pass.
#include "platform/qt_form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/fonts.h"

namespace qt_backend {

namespace {

// The frame a window manager put around the last window whose frame was seen: the best guess
// for a window not yet shown.
QMargins& LastFrameMargins() {
    static QMargins margins;
    return margins;
}

int& InstanceOffset() {
    static int offset = 0;
    return offset;
}

bool SameFont(const TFont& a, const TFont& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Style == b.Style && a.Color == b.Color;
}

}  // namespace

void SetInstanceOffset(int offset) {
    InstanceOffset() = offset;
}

QRect InstanceArea(const QRect& area) {
    const int d = std::min({InstanceOffset(), area.width() / 4, area.height() / 4});
    return area.adjusted(d, d, 0, 0);
}

QFont ToQFont(const TFont& font) {
    QFont q(FamilyOf(FaceOfName(font.Name)));
    q.setPixelSize(std::max(1, std::abs(font.Height())));
    q.setBold(font.Style.Contains(fsBold));
    q.setItalic(font.Style.Contains(fsItalic));
    q.setUnderline(font.Style.Contains(fsUnderline));
    q.setStrikeOut(font.Style.Contains(fsStrikeOut));
    return q;
}

QColor ToQColor(TColor color, const QColor& fallback) {
    if (color == clNone || color == clDefault || (color >> 24) != 0) return fallback;
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QString LiteralText(const String& text) {
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1Char('&'), QLatin1String("&&"));
    return s;
}

// ============================================================================================
// Controls

class ControlView {
public:
    explicit ControlView(TControl* control) : control_(control) {}
    virtual ~ControlView() = default;
    virtual QWidget* Widget() const = 0;
    TControl* Control() const { return control_; }

    void Sync() {
        SyncContent();
        const QRect g = Geometry();
        if (Widget()->geometry() != g) Widget()->setGeometry(g);
        // Set explicitly every time it changes, so that a hidden control stays hidden when its
        // window is shown.
        if (!visibleKnown_ || visible_ != control_->Visible) {
            visibleKnown_ = true;
            visible_ = control_->Visible;
            Widget()->setVisible(visible_);
        }
    }

protected:
    // The widget that stands for the control changed: its visibility is set again.
    void WidgetReplaced() { visibleKnown_ = false; }
    virtual void SyncContent() {}
    virtual QRect Geometry() const {
        return {control_->Left, control_->Top, std::max(0, control_->Width),
                std::max(0, control_->Height)};
    }
    // The control's font, and its colour in the palette role that draws the text.
    void SyncFont(QPalette::ColorRole role) {
        if (fontKnown_ && SameFont(font_, *control_->Font)) return;
        font_ = *control_->Font;
        fontKnown_ = true;
        Widget()->setFont(ToQFont(font_));
        QPalette p = Widget()->palette();
        p.setColor(role, ToQColor(font_.Color, Qt::black));
        Widget()->setPalette(p);
    }

    TControl* control_;

private:
    TFont font_;
    bool fontKnown_ = false;
    bool visible_ = false;
    bool visibleKnown_ = false;
};

// Shows the top-left part of a bitmap, straight from its pixel buffer, and reports presses.
class ImageWidget : public QWidget {
public:
    ImageWidget(TImage* image, PostHandler post, QWidget* parent)
        : QWidget(parent), image_(image), post_(std::move(post)) {}
    void SetBitmap(TBitmap* bitmap) { bitmap_ = bitmap; }
    TBitmap* Bitmap() const { return bitmap_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!bitmap_ || bitmap_->Empty()) return;
        const int w = bitmap_->Width();
        const int h = bitmap_->Height();
        // The buffer is 0xFFRRGGBB per pixel: Qt reads it as it is, without a copy.
        const QImage picture(reinterpret_cast<const uchar*>(bitmap_->Bits()), w, h,
                             qsizetype(bitmap_->Stride()) * 4, QImage::Format_RGB32);
        const QRect r = event->rect() & QRect(0, 0, w, h);
        if (r.isEmpty()) return;
        QPainter painter(this);
        // Nearest neighbour at every scale factor: a pixel stays a sharp square.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(r.topLeft(), picture, r);
    }

    void mousePressEvent(QMouseEvent* event) override {
        TMouseButton button;
        switch (event->button()) {
            case Qt::LeftButton:
                button = mbLeft;
                break;
            case Qt::RightButton:
                button = mbRight;
                break;
            case Qt::MiddleButton:
                button = mbMiddle;
                break;
            default:
                return;
        }
        TShiftState shift = 0;
        const Qt::KeyboardModifiers m = event->modifiers();
        if (m & Qt::ShiftModifier) shift |= ssShift;
        if (m & Qt::AltModifier) shift |= ssAlt;
        if (m & Qt::ControlModifier) shift |= ssCtrl;
        const Qt::MouseButtons b = event->buttons();
        if (b & Qt::LeftButton) shift |= ssLeft;
        if (b & Qt::RightButton) shift |= ssRight;
        if (b & Qt::MiddleButton) shift |= ssMiddle;
        const int x = int(std::floor(event->position().x()));
        const int y = int(std::floor(event->position().y()));
        TImage* image = image_;
        post_([image, button, shift, x, y] { image->MouseDown(button, shift, x, y); });
    }

private:
    TImage* image_;
    PostHandler post_;
    TBitmap* bitmap_ = nullptr;
};

class ImageView : public ControlView {
public:
    ImageView(TImage* image, PostHandler post, QWidget* parent)
        : ControlView(image), widget_(new ImageWidget(image, std::move(post), parent)) {}
    QWidget* Widget() const override { return scroll_ ? static_cast<QWidget*>(scroll_) : widget_; }

protected:
    // An image with scroll bars shows its picture in a scroll area of the image's size.
    void SyncScroll(const TImage* image) {
        if (image->ScrollBars && !scroll_) {
            scroll_ = new QScrollArea(widget_->parentWidget());
            scroll_->setObjectName(widget_->objectName() + QStringLiteral("Scroll"));
            scroll_->setFrameShape(QFrame::NoFrame);
            scroll_->setWidgetResizable(false);
            scroll_->setWidget(widget_);
            WidgetReplaced();
        }
        if (!scroll_) return;
        const TBitmap* bitmap = widget_->Bitmap();
        const bool whole = image->ScrollBars && bitmap && !bitmap->Empty();
        const QSize size = whole ? QSize(bitmap->Width(), bitmap->Height())
                                 : QSize(std::max(0, image->Width), std::max(0, image->Height));
        if (widget_->size() != size) widget_->resize(size);
        widget_->show();
    }

    // Repaints what changed since the last sync: the bitmap's dirty rectangle, or all of it
    // when the image was hidden, got another bitmap or a new size, or changed unmarked.
    void SyncContent() override {
        auto* image = static_cast<TImage*>(control_);
        if (!image->Visible) {
            wasVisible_ = false;
            return;
        }
        // An image that nothing was loaded into or drawn on shows nothing; the display never
        // creates its bitmap (that would change what the program saves or measures).
        if (image->Picture->Empty()) {
            if (widget_->Bitmap() || !wasVisible_) widget_->update();
            widget_->SetBitmap(nullptr);
            wasVisible_ = true;
            return;
        }
        TBitmap* bitmap = image->Canvas->Target();
        const TRect d = bitmap->TakeDirty();
        const bool marked = d.Left < d.Right && d.Top < d.Bottom;
        const bool full = !wasVisible_ || bitmap != widget_->Bitmap() ||
                          bitmap->Width() != width_ || bitmap->Height() != height_ ||
                          (bitmap->Version() != version_ && !marked);
        widget_->SetBitmap(bitmap);
        SyncScroll(image);
        wasVisible_ = true;
        width_ = bitmap->Width();
        height_ = bitmap->Height();
        version_ = bitmap->Version();
        if (full)
            widget_->update();
        else if (marked)
            widget_->update(QRect(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top));
    }

private:
    ImageWidget* widget_;
    QScrollArea* scroll_ = nullptr;
    bool wasVisible_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t version_ = 0;
};

class LabelView : public ControlView {
public:
    LabelView(TLabel* label, QWidget* parent) : ControlView(label), widget_(new QLabel(parent)) {
        widget_->setTextFormat(Qt::PlainText);
        widget_->setWordWrap(false);
    }
    QWidget* Widget() const override { return widget_; }

protected:
    void SyncContent() override {
        const String& caption = static_cast<TLabel*>(control_)->Caption;
        if (!known_ || caption != text_) {
            known_ = true;
            text_ = caption;
            widget_->setText(QString::fromUtf8(text_));
        }
        SyncFont(QPalette::WindowText);
        FitDesignWidth();
    }
    // A label laid out at design time has the width of its text in the design's font; our
    // faces are a little narrower or wider, so stretch the text to that width. Gaps of blanks
    // in which other controls stand then keep their place.
    void FitDesignWidth() {
        QFont font = widget_->font();
        int stretch = 100;
        if (control_->Width > 0 && !text_.empty()) {
            font.setStretch(100);
            const int natural = QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text_));
            const double ratio = natural > 0 ? double(control_->Width) / natural : 1.0;
            if (ratio > 0.8 && ratio < 1.3) stretch = int(std::lround(ratio * 100));
        }
        if (widget_->font().stretch() != stretch) {
            font.setStretch(stretch);
            widget_->setFont(font);
        }
    }
    // A label without a size of its own takes the size of its text.
    QRect Geometry() const override {
        if (control_->Width > 0 && control_->Height > 0) return ControlView::Geometry();
        return {QPoint(control_->Left, control_->Top), widget_->sizeHint()};
    }

private:
    QLabel* widget_;
    String text_;
    bool known_ = false;
};

class EditView : public ControlView {
public:
    EditView(TEdit* edit, QWidget* parent) : ControlView(edit), widget_(new QLineEdit(parent)) {
        QObject::connect(widget_, &QLineEdit::textEdited, widget_, [this, edit](const QString& t) {
            synced_ = t.toStdString();
            edit->Text = synced_;
        });
    }
    QWidget* Widget() const override { return widget_; }

protected:
    // The model's text is shown only when the program changed it since the last sync, so that
    // what the student is typing is never overwritten by its own echo.
    void SyncContent() override {
        const String& text = static_cast<TEdit*>(control_)->Text;
        if (!known_ || text != synced_) {
            // A box with the focus whose whole text is selected (or that is empty) keeps its
            // text selected when the program replaces it: typing then replaces it.
            const bool whole =
                widget_->window()->focusWidget() == widget_ &&
                (widget_->text().isEmpty() || widget_->selectedText() == widget_->text());
            known_ = true;
            synced_ = text;
            widget_->setText(QString::fromUtf8(synced_));
            if (whole) widget_->selectAll();
        }
        SyncFont(QPalette::Text);
    }

private:
    QLineEdit* widget_;
    String synced_;
    bool known_ = false;
};

class ButtonView : public ControlView {
public:
    ButtonView(TButton* button, const PostHandler& post, QWidget* parent)
        : ControlView(button), widget_(new QPushButton(parent)) {
        widget_->setAutoDefault(false);
        QObject::connect(widget_, &QPushButton::clicked, widget_,
                         [button, post] { post([button] { button->Click(); }); });
    }
    QWidget* Widget() const override { return widget_; }

protected:
    void SyncContent() override {
        const String& caption = static_cast<TButton*>(control_)->Caption;
        if (!known_ || caption != text_) {
            known_ = true;
            text_ = caption;
            widget_->setText(LiteralText(text_));
        }
        SyncFont(QPalette::ButtonText);
    }

private:
    QPushButton* widget_;
    String text_;
    bool known_ = false;
};

namespace {

std::unique_ptr<ControlView> MakeView(TControl* c, const PostHandler& post, QWidget* parent) {
    if (auto* image = dynamic_cast<TImage*>(c))
        return std::make_unique<ImageView>(image, post, parent);
    if (auto* label = dynamic_cast<TLabel*>(c)) return std::make_unique<LabelView>(label, parent);
    if (auto* edit = dynamic_cast<TEdit*>(c)) return std::make_unique<EditView>(edit, parent);
    if (auto* button = dynamic_cast<TButton*>(c))
        return std::make_unique<ButtonView>(button, post, parent);
    return nullptr;
}

int CountItems(const TMenuItem* item) {
    int n = item->Count();
    for (int i = 0; i < item->Count(); ++i) n += CountItems(item->Items(i));
    return n;
}

// A title that Qt shows as it is: "[*]" would otherwise be its modified-marker placeholder.
QString TitleText(const String& caption) {
    QString s = QString::fromUtf8(caption);
    s.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return s;
}

}  // namespace

// ============================================================================================
// The window

FormWindow::FormWindow(TForm* form, PostHandler post)
    : QWidget(nullptr, form == Application->MainForm() ? Qt::Window : Qt::Dialog),
      form_(form),
      post_(std::move(post)),
      layout_(new QVBoxLayout(this)),
      client_(new QWidget(this)) {
    setObjectName(QString::fromUtf8(form->Name));
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    // The window is exactly its menu bar over its client area.
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->addWidget(client_);
    qApp->installEventFilter(this);
}

FormWindow::~FormWindow() = default;

QWidget* FormWindow::WidgetOf(const TControl* control) const {
    for (const auto& v : views_)
        if (v && v->Control() == control) return v->Widget();
    return nullptr;
}

void FormWindow::Sync() {
    SyncMenu();  // first: the bar's height is part of the window's
    SyncWindow();
    SyncControls();
    SyncTabOrder();
    SyncFocus();
    synced_ = true;
}

void FormWindow::ShowWindow(bool modal) {
    if (!isVisible()) setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    refocus_ = true;
    Sync();
    // Wayland tells no work area and lets no client place its windows: the main window asks
    // to be maximised and takes the size the compositor gives it.
    if (Maximised()) {
        layout_->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    show();
    raise();
    activateWindow();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (closeAllowed_) {
        event->accept();
        return;
    }
    // The close box asks the layer: the main window ends the program, a modal one its loop.
    event->ignore();
    form_->Close();
}

namespace {

// The layer's code of a key the program answers, or 0.
WORD VirtualKey(const QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) return 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        default:
            return 0;
    }
}

}  // namespace

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Alt)
                altAlone_ = false;
            else if (!key->isAutoRepeat())
                altAlone_ = true;
        }
    return false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier && bar_) {
        OpenMenuBar();
        return;
    }
    // Keys that no control used go to the form, with its focus where the student put it.
    if (const WORD key = VirtualKey(event)) {
        TControl* focus = nullptr;
        for (const auto& v : views_)
            if (v && v->Widget() == focusWidget()) focus = v->Control();
        if (focus) form_->ActiveControl = focused_ = focus;
        TForm* form = form_;
        post_([form, key] { form->KeyDown(key, 0); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    // Alt pressed and released alone opens the bar, unless Qt's own menu bar already did.
    if (event->key() == Qt::Key_Alt && altAlone_ && bar_ && !bar_->hasFocus()) OpenMenuBar();
    altAlone_ = false;
    QWidget::keyReleaseEvent(event);
}

void FormWindow::OpenMenuBar() {
    for (QAction* a : bar_->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        bar_->setFocus(Qt::MenuBarFocusReason);
        bar_->setActiveAction(a);
        return;
    }
}

QRect FormWindow::WorkArea() const {
    const QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? InstanceArea(screen->availableGeometry()) : QRect(0, 0, 975, 535);
}

QMargins FormWindow::FrameMargins() const {
    if (isVisible()) {
        const QRect frame = frameGeometry(), inner = geometry();
        const QMargins seen(inner.left() - frame.left(), inner.top() - frame.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom());
        // A window just shown may not have its frame yet: then the last one seen is the guess.
        if (!seen.isNull()) LastFrameMargins() = seen;
    }
    return LastFrameMargins();
}

int FormWindow::BarHeight() const {
    return bar_ ? std::max(bar_->minimumHeight(), bar_->sizeHint().height()) : 0;
}

bool FormWindow::Maximised() const {
    return form_->Align == alClient && QGuiApplication::platformName().startsWith("wayland");
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!Maximised() || !isVisible()) return;
    // The client area the compositor's size leaves below the menu bar, written into the form.
    const QSize client = client_->size();
    if (client.isEmpty() ||
        (client.width() == form_->ClientWidth && client.height() == form_->ClientHeight))
        return;
    form_->Left = form_->Top = 0;
    form_->ClientWidth = client.width();
    form_->ClientHeight = client.height();
    form_->Width = width();
    form_->Height = height();
    form_->Realign();
    clientSize_ = client;
}

void FormWindow::SyncPlace() {
    // A maximised window has the place and the size its compositor gives it.
    if (Maximised() && isVisible()) return;
    const QRect area = WorkArea();
    const QMargins m = FrameMargins();
    const int bar = BarHeight();
    if (form_->Align == alClient) {
        const QRect inner = area.marginsRemoved(m);
        const int w = std::max(1, inner.width()), h = std::max(1, inner.height() - bar);
        if (form_->ClientWidth != w || form_->ClientHeight != h || form_->Left != area.left() ||
            form_->Top != area.top()) {
            form_->Left = area.left();
            form_->Top = area.top();
            form_->Width = area.width();
            form_->Height = area.height();
            form_->ClientWidth = w;
            form_->ClientHeight = h;
            form_->Realign();
        }
    }
    const QSize client(std::max(0, form_->ClientWidth), std::max(0, form_->ClientHeight));
    if (!synced_ || client != clientSize_) {
        clientSize_ = client;
        client_->setFixedSize(client);
    }
    // A window larger than the work area shows its client area through scroll bars, so that its
    // frame, its title bar's buttons and its menu stay on the screen.
    const QSize room(std::max(1, area.width() - m.left() - m.right()),
                     std::max(1, area.height() - m.top() - m.bottom() - bar));
    const QSize visible = form_->Align == alClient ? client : client.boundedTo(room);
    if (visible != client && !scroll_) {
        layout_->removeWidget(client_);
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("scroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidget(client_);
        layout_->addWidget(scroll_);
    }
    if (scroll_ && scroll_->size() != visible) scroll_->setFixedSize(visible);
    // The frame's outer size, and its place moved in: right and bottom first, so that a frame
    // larger than the work area keeps its top-left corner inside.
    const int outerW = visible.width() + m.left() + m.right();
    const int outerH = visible.height() + bar + m.top() + m.bottom();
    const TPoint at = form_->Align == alClient ? TPoint{area.left(), area.top()}
                                               : TPoint{form_->Left, form_->Top};
    const TPoint place = PlaceInWorkArea(
        Rect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height()), at,
        outerW, outerH);
    const QRect target(place.x + m.left(), place.y + m.top(), visible.width(),
                       visible.height() + bar);
    if (!synced_ || target != clientGeometry_) {
        clientGeometry_ = target;
        setGeometry(target);
    }
}

void FormWindow::SyncWindow() {
    if (!synced_ || form_->Caption != caption_) {
        caption_ = form_->Caption;
        setWindowTitle(TitleText(caption_));
    }
    SyncPlace();
    if (!synced_ || form_->Color != color_) {
        color_ = form_->Color;
        QPalette p = client_->palette();
        p.setColor(QPalette::Window, ToQColor(color_, QColor(240, 240, 240)));
        client_->setPalette(p);
    }
}

void FormWindow::SyncControls() {
    const auto& controls = form_->Controls();
    // Controls are only ever added, each above the ones before it.
    while (views_.size() < controls.size()) {
        auto view = MakeView(controls[views_.size()].get(), post_, client_);
        if (view) view->Widget()->setObjectName(QString::fromUtf8(view->Control()->Name));
        views_.push_back(std::move(view));
    }
    for (auto& v : views_)
        if (v) v->Sync();
}

void FormWindow::SyncMenu() {
    if (form_->Menu != menu_ || (menu_ && CountItems(menu_->Items) != menuItemCount_)) BuildMenu();
    for (MenuEntry& e : entries_) {
        if (e.item->Visible != e.visible) {
            e.visible = e.item->Visible;
            e.action->setVisible(e.visible);
        }
        if (!e.action->isSeparator() && e.item->Caption != e.caption) {
            e.caption = e.item->Caption;
            e.action->setText(LiteralText(e.caption));
        }
    }
}

void FormWindow::BuildMenu() {
    entries_.clear();
    delete bar_;
    bar_ = nullptr;
    menu_ = form_->Menu;
    menuItemCount_ = 0;
    if (!menu_) return;
    menuItemCount_ = CountItems(menu_->Items);
    bar_ = new QMenuBar(this);
    bar_->setObjectName(QString::fromUtf8(menu_->Name));
    bar_->setNativeMenuBar(false);
    AddMenuItems(menu_->Items, bar_);
    // One row high whatever is visible, so the client area stays put when the bar empties.
    QMenuBar probe;
    probe.setFont(bar_->font());
    probe.addAction(QStringLiteral("Xy"));
    bar_->setMinimumHeight(probe.sizeHint().height());
    layout_->setMenuBar(bar_);
}

void FormWindow::AddMenuItems(TMenuItem* parent, QWidget* container) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        QAction* action;
        if (item->IsSeparator()) {
            action = new QAction(container);
            action->setSeparator(true);
        } else if (item->Count() > 0) {
            auto* submenu = new QMenu(container);
            submenu->setObjectName(QString::fromUtf8(item->Name));
            action = submenu->menuAction();
            AddMenuItems(item, submenu);
            QObject::connect(submenu, &QMenu::aboutToShow, submenu, [this, item] {
                if (item->OnClick) post_([item] { item->Click(); });
            });
        } else {
            action = new QAction(container);
            QObject::connect(action, &QAction::triggered, action, [this, item] {
                // The command's keys go to the window again, not to the bar that chose it.
                if (bar_ && bar_->hasFocus()) {
                    QWidget* back = WidgetOf(form_->ActiveControl);
                    (back ? back : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
                }
                post_([item] { item->Click(); });
            });
        }
        action->setObjectName(QString::fromUtf8(item->Name));
        if (!action->isSeparator()) action->setText(LiteralText(item->Caption));
        action->setVisible(item->Visible);
        container->addAction(action);
        entries_.push_back({item, action, item->Caption, item->Visible});
    }
}

void FormWindow::SyncFocus() {
    if (!refocus_ && form_->ActiveControl == focused_ && form_->FocusRequests == focusRequests_)
        return;
    refocus_ = false;
    focused_ = form_->ActiveControl;
    focusRequests_ = form_->FocusRequests;
    QWidget* w = WidgetOf(focused_);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    // An edit box given the focus by the program has its text selected, as one entered by Tab.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

void FormWindow::SyncTabOrder() {
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& v : views_)
        if (v && v->Control()->TabOrder >= 0 && v->Widget()->focusPolicy() & Qt::TabFocus)
            order.emplace_back(v->Control()->TabOrder, v->Widget());
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (order == tabOrder_) return;
    tabOrder_ = order;
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

}  // namespace qt_backend
