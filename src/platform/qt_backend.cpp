// The Qt backend: real windows, the student's input, message boxes, the save dialog and the
// tick clock, for the program itself.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/instance_lock.h"
#include "platform/qt_form_window.h"
#include "platform/qt_start.h"
#include "platform/svg_icon.h"

namespace {

using qt_backend::FormWindow;

// Alt (and F10, see the window) opens the menu bar for the keyboard; no underlined mnemonics
// (the program's menu has no keyboard shortcuts), and plain buttons without icons in the boxes.
class ProgramStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        if (hint == SH_UnderlineShortcut || hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    // The menu bar's title chosen by the keyboard (Alt alone, F10, the arrows) is drawn
    // highlighted as an opened one is: the base style highlights only a title whose menu is open.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
            widget->hasFocus())
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem pressed(*item);
                pressed.state |= State_Sunken;
                QProxyStyle::drawControl(element, &pressed, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// The name under which the desktop entry, the icon and the window's class meet.
const char kDesktopFileName[] = "io.github.mekvin.Mekvin";
// How far a second instance's windows stand right of and below the first's: more than a title
// bar, so that both title bars show.
constexpr int kSecondInstanceOffset = 40;

// The save dialog's last folder, kept in the user's configuration.
QSettings& DialogMemory() {
    static QSettings settings(QStringLiteral("mekvin"), QStringLiteral("mekvin"));
    return settings;
}

QList<QUrl> SideBarFolders() {
    QList<QUrl> urls;
    for (auto where : {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation,
                       QStandardPaths::DocumentsLocation, QStandardPaths::PicturesLocation}) {
        const QString path = QStandardPaths::writableLocation(where);
        if (!path.isEmpty() && QDir(path).exists() && !urls.contains(QUrl::fromLocalFile(path)))
            urls << QUrl::fromLocalFile(path);
    }
    return urls;
}

// The user's pictures folder, made as desktop programs make it when it is missing; empty when
// it cannot be had.
QString PicturesFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (path.isEmpty() || path == QDir::homePath() || !QDir().mkpath(path)) return QString();
    return path;
}

// The file system as the dialog shows it, without one folder.
class HideFolder : public QSortFilterProxyModel {
public:
    HideFolder(const QString& hidden, QObject* parent)
        : QSortFilterProxyModel(parent), hidden_(QDir::cleanPath(hidden)) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || hidden_.isEmpty()) return true;
        return QDir::cleanPath(files->filePath(files->index(row, 0, parent))) != hidden_;
    }

private:
    QString hidden_;
};

// The side bar as wide as its longest name, so that no folder's name is cut.
void WidenSideBar(QFileDialog& box) {
    auto* side = box.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = box.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!side || !splitter || !side->model() || splitter->count() < 2) return;
    int widest = 0;
    for (int row = 0; row < side->model()->rowCount(); ++row)
        widest = std::max(widest, side->fontMetrics().horizontalAdvance(
                                      side->model()->index(row, 0).data().toString()));
    const int iconSide = side->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, side);
    const int need = widest + iconSide + 40;  // the icon's and the rows' margins, a scroll bar
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > 0 && sizes.value(0) < need) splitter->setSizes({need, std::max(1, total - need)});
}

// "Text|pattern|Text|pattern" as Qt's name filters: each text with its patterns in brackets.
QStringList NameFilters(const String& filter) {
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
        filters << (text.endsWith(bracketed) ? text : text + QLatin1Char(' ') + bracketed);
    }
    return filters;
}

// The program names folders the Windows way; here they are ordinary paths.
QString LocalFolder(const String& dir) {
    QString path = QString::fromUtf8(dir);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(path);
}

// Holds back the input events that reach the program's windows while it is installed, and
// delivers them later in the order they came.
class InputHold : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWindowType() || !IsInput(event->type())) return false;
        // Moves are compressed (a wait may last long), so only the last of a run is kept.
        const bool move = event->type() == QEvent::MouseMove;
        if (move && !held_.empty() && held_.back().first == receiver &&
            held_.back().second->type() == QEvent::MouseMove)
            held_.pop_back();
        held_.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
        return true;
    }
    void Release() {
        std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
        held.swap(held_);
        for (auto& [receiver, event] : held)
            if (receiver) QCoreApplication::sendEvent(receiver, event.get());
    }

private:
    static bool IsInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

class QtBackend : public Backend {
public:
    QtBackend() {
        StartQt(QtWindows::Shown);
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fputs("mekvin: Qt was started without widgets before the Qt backend\n", stderr);
            std::abort();
        }
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setStyle(new ProgramStyle);
        QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
        QApplication::setWindowIcon(
            SvgIcon(QStringLiteral(":/mekvin/mekvin.svg"), {16, 24, 32, 48, 64, 128, 256}));
        // Menus, message boxes and dialogs in the program's own face: 9 points at 96 dpi.
        TFont menuFont;
        menuFont.Size = 9;
        QApplication::setFont(qt_backend::ToQFont(menuFont));
        waker_ = new QObject;
    }

    // The launcher starts the program in the user's data folder: a lock held there by another
    // instance means both share one settings file.
    void ClaimWorkingFolder() override {
        second_ = !TakeInstanceLock(".mekvin.lock");
        if (second_) qt_backend::SetInstanceOffset(kSecondInstanceOffset);
    }

    void ProcessEvents() override { Pump(false); }
    void WaitAndProcessEvents() override { Pump(true); }

    std::uint32_t Ticks() override {
        using namespace std::chrono;
        return std::uint32_t(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    // Sleeps in short slices; between them paint and the window manager's requests are handled,
    // so that a close box ends the wait at once. Clicks and keys are held back meanwhile and
    // handed to their windows, in order, when the wait is over (dropped when the program ends).
    // Qt's own exclusion of user input cannot serve here: on X11 it holds back the close box's
    // request as well.
    void SleepTicks(std::uint32_t start, std::uint32_t interval) override {
        InputHold hold;
        qApp->installEventFilter(&hold);
        for (;;) {
            if (Application->Terminated()) break;
            const std::uint32_t elapsed = Ticks() - start;
            if (elapsed > interval) break;
            const std::uint32_t slice = std::min<std::uint32_t>(interval - elapsed, 19) + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(slice));
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        qApp->removeEventFilter(&hold);
        if (!Application->Terminated()) hold.Release();
    }

    void FormShown(TForm* form, bool modal) override {
        FormWindow* w = WindowOf(form);
        if (modal) {
            // Kept above the window it was opened from by a window manager.
            w->winId();
            if (TForm* below = TopShownForm(form))
                if (FormWindow* b = Find(below); b && b->windowHandle())
                    w->windowHandle()->setTransientParent(b->windowHandle());
        }
        w->ShowWindow(modal);
        if (second_ && !modal && form == Application->MainForm() && !sharedSaid_) {
            sharedSaid_ = true;
            queue_.push_back([this] {
                OkBox(QMessageBox::Information,
                      "Программа уже запущена в другом окне. Оба окна пользуются одними и "
                      "теми же настройками: «Запомнить» в одном из них меняет их и для "
                      "другого.");
            });
        }
    }

    TRect WorkArea() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (FormWindow* main = Find(Application->MainForm()); main && main->windowHandle())
            screen = main->windowHandle()->screen();
        if (!screen) return kDesignWorkArea;
        const QRect r = qt_backend::InstanceArea(screen->availableGeometry());
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    void FormHidden(TForm* form) override {
        if (FormWindow* w = Find(form)) w->hide();
    }

    void MessageBox(const String& text) override { OkBox(QMessageBox::Information, text); }

    void ErrorBox(const String& text) override { OkBox(QMessageBox::Critical, text); }

    TModalResult ConfirmBox(const String& text) override {
        if (Application->Terminated()) return mrCancel;
        Sync();
        QMessageBox box(QMessageBox::Question, QString::fromUtf8("Подтверждение"),
                        QString::fromUtf8(text),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, DialogParent());
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Yes)->setText(QString::fromUtf8("Да"));
        box.button(QMessageBox::No)->setText(QString::fromUtf8("Нет"));
        box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("Отмена"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);  // also what its close box answers
        const int answer = box.exec();
        ReactivateOwner(box);
        switch (answer) {
            case QMessageBox::Yes:
                return mrYes;
            case QMessageBox::No:
                return mrNo;
            default:
                return mrCancel;
        }
    }

    bool SaveDialog(TSavePictureDialog& dialog) override {
        if (Application->Terminated()) return false;
        Sync();
        QFileDialog box(DialogParent(), QString::fromUtf8(dialog.Title));
        box.setOption(QFileDialog::DontUseNativeDialog);
        box.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks itself
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
        const QStringList filters = NameFilters(dialog.Filter);
        if (!filters.isEmpty()) box.setNameFilters(filters);
        box.setDefaultSuffix(QString::fromUtf8(dialog.DefaultExt));
        // No larger than the work area (at a large scale factor it would be), less a frame.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            box.resize(box.sizeHint().boundedTo(screen->availableGeometry().size() - QSize(8, 40)));
        if (!dialog.HiddenDir.empty())
            box.setProxyModel(new HideFolder(LocalFolder(dialog.HiddenDir), &box));
        // The folder chosen last; for a new user the pictures folder; the program's folder only
        // when neither can be had.
        const QString initial = LocalFolder(dialog.InitialDir);
        const QString last =
            DialogMemory().value(QStringLiteral("SaveDialog/LastFolder")).toString();
        const QString pictures = PicturesFolder();
        if (!last.isEmpty() && QDir(last).exists())
            box.setDirectory(last);
        else if (!pictures.isEmpty())
            box.setDirectory(pictures);
        else if (!dialog.InitialDir.empty() && QDir(initial).exists())
            box.setDirectory(initial);
        box.setSidebarUrls(SideBarFolders());
        // A name chosen before opens the dialog again in its folder, with the name filled in.
        if (!dialog.FileName.empty()) {
            const QFileInfo chosen(LocalFolder(dialog.FileName));
            if (chosen.path() != QLatin1String(".") && chosen.dir().exists())
                box.setDirectory(chosen.dir());
            box.selectFile(chosen.fileName());
        }
        QTimer::singleShot(0, &box, [&box] { WidenSideBar(box); });  // once it has its size
        if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
        const QString chosen = box.selectedFiles().front();
        QSettings& memory = DialogMemory();
        memory.setValue(QStringLiteral("SaveDialog/LastFolder"), QFileInfo(chosen).absolutePath());
        memory.sync();
        dialog.FileName = QDir::toNativeSeparators(chosen).toStdString();
        return true;
    }

    void Shutdown() override { CloseWindows(); }

private:
    // Sync, handle what Qt has (waiting for it when asked and nothing else is due), run the
    // handlers of the input that came in, sync again.
    void Pump(bool wait) {
        Sync();
        const bool block = wait && queue_.empty() && !Application->Terminated();
        QCoreApplication::processEvents(block ? QEventLoop::WaitForMoreEvents
                                              : QEventLoop::AllEvents);
        RunHandlers();
        Sync();
    }

    void RunHandlers() {
        while (!queue_.empty()) {
            if (Application->Terminated()) {
                queue_.clear();
                return;
            }
            std::function<void()> handler = std::move(queue_.front());
            queue_.pop_front();
            handler();  // may pump again, and so run the handlers queued after it
        }
    }

    void Sync() {
        for (auto& [form, window] : windows_)
            if (form->Showing()) window->Sync();
        // A pump blocked in Qt must see the end of the program at once.
        if (!Application->Terminated()) {
            wakePosted_ = false;
        } else if (!wakePosted_) {
            wakePosted_ = true;
            QCoreApplication::postEvent(waker_, new QEvent(QEvent::User));
        }
    }

    FormWindow* Find(TForm* form) const {
        auto it = windows_.find(form);
        return it == windows_.end() ? nullptr : it->second;
    }

    FormWindow* WindowOf(TForm* form) {
        if (FormWindow* w = Find(form)) return w;
        // A waiting pump returns once the input event is handled, then runs the handler.
        auto* w = new FormWindow(
            form, [this](std::function<void()> h) { queue_.push_back(std::move(h)); });
        windows_[form] = w;
        return w;
    }

    // The topmost shown form other than except.
    TForm* TopShownForm(TForm* except) const {
        const auto& stack = Application->ActiveStack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (*it != except && (*it)->Showing()) return *it;
        return nullptr;
    }

    // A box with one OK button and the icon of its kind.
    void OkBox(QMessageBox::Icon icon, const String& text) {
        if (Application->Terminated()) return;
        Sync();
        QMessageBox box(icon, QStringLiteral("Mekvin"), QString::fromUtf8(text), QMessageBox::Ok,
                        DialogParent());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        ReactivateOwner(box);
    }

    // A closed box gives the activation back to the window it was opened over, so that keys
    // go there again (and a Tab into an edit box selects its text), with or without a window
    // manager.
    static void ReactivateOwner(QWidget& box) {
        box.hide();
        if (QWidget* owner = box.parentWidget(); owner && owner->isVisible())
            owner->activateWindow();
    }

    // Message boxes and dialogs open over the topmost window.
    QWidget* DialogParent() const {
        if (TForm* top = TopShownForm(nullptr))
            if (FormWindow* w = Find(top); w && w->isVisible()) return w;
        return nullptr;
    }

    void CloseWindows() {
        queue_.clear();
        for (auto& [form, window] : windows_) {
            window->AllowClose();
            delete window;
        }
        windows_.clear();
        wakePosted_ = false;
    }

    QObject* waker_ = nullptr;
    std::map<TForm*, FormWindow*> windows_;
    std::deque<std::function<void()>> queue_;
    bool wakePosted_ = false;
    bool second_ = false;     // another instance holds the data folder's lock
    bool sharedSaid_ = false;  // the second instance told the student so
};

}  // namespace

Backend& CurrentBackend() {
    static QtBackend backend;
    return backend;
}
