// The real-window backend on Qt's offscreen platform: windows mirror the forms, input reaches
// the handlers at the next pump, images show their bitmaps, boxes and the save dialog answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>

#include <unistd.h>

#include "platform/backend.h"
#include "platform/vcl.h"

namespace {

constexpr QRgb Rgb(int r, int g, int b) {
    return QRgb((r << 16) | (g << 8) | b);
}

class TTestForm : public TForm {
public:
    TMainMenu* MainMenu1 = MakeOwned<TMainMenu>("MainMenu1");
    TImage* Img = Make<TImage>("Img");
    TLabel* Lbl = Make<TLabel>("Lbl");
    TEdit* EdFirst = Make<TEdit>("EdFirst");
    TEdit* EdSecond = Make<TEdit>("EdSecond");
    TButton* BtnOk = Make<TButton>("BtnOk");
    TLabel* LblHidden = Make<TLabel>("LblHidden");

    TTestForm() {
        Name = "FrmTest";
        Caption = "Проба";
        Menu = MainMenu1;
        Left = 30;
        Top = 40;
        SetClientSize(300, 200);
        Img->Left = 10;
        Img->Top = 20;
        Img->Width = 40;
        Img->Height = 30;
        Lbl->Left = 60;
        Lbl->Top = 20;
        Lbl->Caption = "Метка";
        EdFirst->Left = 60;
        EdFirst->Top = 60;
        EdFirst->Width = 80;
        EdFirst->Height = 22;
        EdFirst->TabOrder = 1;
        EdSecond->Left = 60;
        EdSecond->Top = 90;
        EdSecond->Width = 80;
        EdSecond->Height = 22;
        EdSecond->TabOrder = 0;
        BtnOk->Left = 60;
        BtnOk->Top = 120;
        BtnOk->Width = 80;
        BtnOk->Height = 25;
        BtnOk->Caption = "OK";
        BtnOk->TabOrder = 2;
        LblHidden->Caption = "Скрыто";
        LblHidden->Visible = false;
    }
};

// A second window, shown modally.
class TTestDialog : public TForm {
public:
    TTestDialog() {
        Name = "DlgTest";
        Caption = "Диалог";
        SetClientSize(200, 100);
    }
};

// The save dialog keeps its folder in the user's configuration, and opens in the user's pictures
// folder: here, a configuration and a home of the test's own, a new user's.
const QString kOwnHome = QDir::tempPath() + "/mekvin-qt-backend-test-" + QString::number(getpid());
const bool kOwnConfigHome = [] {
    QDir(kOwnHome).removeRecursively();
    QDir().mkpath(kOwnHome);
    qputenv("HOME", kOwnHome.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (kOwnHome + "/.config").toLocal8Bit());
    return true;
}();

class QtBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Application->CreateForm(form);
        form->ShowAsMain();
        Application->PushActive(form);
        Pump();
    }
    void TearDown() override {
        CurrentBackend().Shutdown();
        Application->Reset();
    }

    static void Pump() { CurrentBackend().ProcessEvents(); }

    static QWidget* Window(const TForm* f) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QString::fromStdString(f->Name)) return w;
        return nullptr;
    }
    template <class W>
    W* Widget(const TControl* c) {
        return Window(form)->findChild<W*>(QString::fromStdString(c->Name));
    }
    QMenuBar* Bar() { return Window(form)->findChild<QMenuBar*>(); }
    QWidget* Client() { return Window(form)->findChild<QWidget*>("client"); }

    // Texts of the visible actions of the bar, left to right.
    QStringList VisibleBar() {
        QStringList texts;
        for (QAction* a : Bar()->actions())
            if (a->isVisible()) texts << a->text();
        return texts;
    }

    // What the window shows on screen (the offscreen platform keeps the painted pixels).
    QImage Screen() {
        return QGuiApplication::primaryScreen()->grabWindow(Window(form)->winId()).toImage();
    }
    // A pixel of the client area as 0xRRGGBB.
    QRgb ClientPixel(int x, int y) {
        const QPoint p = Client()->mapTo(Window(form), QPoint(x, y));
        return Screen().pixel(p) & 0xFFFFFF;
    }

    // Runs f on the modal dialog that the next backend call opens: queued before the call, it
    // runs inside the dialog's own loop.
    static void OnNextDialog(std::function<void(QWidget*)> f) {
        QMetaObject::invokeMethod(
            qApp, [f] { f(QApplication::activeModalWidget()); }, Qt::QueuedConnection);
    }

    TTestForm* form = nullptr;
};

TEST_F(QtBackendTest, WindowMirrorsTheFormAndFollowsItsChanges) {
    QWidget* w = Window(form);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Проба"));
    EXPECT_EQ(w->pos(), QPoint(30, 40));
    // The client area lies right below the menu bar; the window is just the two.
    const int bar = Bar()->height();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(Client()->geometry(), QRect(0, bar, 300, 200));
    EXPECT_EQ(w->size(), QSize(300, bar + 200));
    EXPECT_EQ(ClientPixel(250, 180), Rgb(240, 240, 240));

    form->Caption = "Другое [*] окно";
    form->SetClientSize(320, 180);
    form->Color = clYellow;
    form->Left = 50;
    Pump();
    EXPECT_EQ(w->windowHandle()->title(), QString::fromUtf8("Другое [*] окно"));
    EXPECT_EQ(w->size(), QSize(320, bar + 180));
    EXPECT_EQ(w->pos(), QPoint(50, 40));
    EXPECT_EQ(ClientPixel(300, 170), Rgb(255, 255, 0));

    // Controls take their places; a label without a size fits its text; a control hidden
    // before its window was first shown stays hidden.
    EXPECT_EQ(Widget<QLineEdit>(form->EdFirst)->geometry(), QRect(60, 60, 80, 22));
    auto* label = Widget<QLabel>(form->Lbl);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(Widget<QLabel>(form->LblHidden)->isVisible());
    EXPECT_EQ(label->text(), QString::fromUtf8("Метка"));
    EXPECT_EQ(label->geometry(), QRect(QPoint(60, 20), label->sizeHint()));
    form->Lbl->Visible = false;
    form->BtnOk->Caption = "Да & нет";
    Pump();
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(Widget<QPushButton>(form->BtnOk)->text(), QString::fromUtf8("Да && нет"));
    // The label's face follows the font: Times New Roman is shown in Liberation Serif.
    form->Lbl->Font->Name = "Times New Roman";
    form->Lbl->Font->Size = 12;
    form->Lbl->Font->Style = TFontStyles() << fsBold;
    Pump();
    EXPECT_EQ(label->font().family(), QString("Liberation Serif"));
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_TRUE(label->font().bold());
}

TEST_F(QtBackendTest, MenuBarShowsTheVisibleItemsInTheMenusOwnOrder) {
    TMenuItem* root = form->MainMenu1->Items;
    TMenuItem* a = root->Add("A", "Файлы");
    TMenuItem* sub = a->Add("Sub", "Вложенное");
    sub->Add("Leaf", "Лист");
    a->Add("Sep", "-");
    a->Add("Plain", "Простое");
    TMenuItem* b = root->Add("B", "Cтоп & пуск");
    TMenuItem* c = root->Add("C", "Bыxoд");
    Pump();
    EXPECT_EQ(VisibleBar(),
              QStringList({QString::fromUtf8("Файлы"), QString::fromUtf8("Cтоп && пуск"),
                           QString::fromUtf8("Bыxoд")}));
    const int clientTop = Client()->y();

    // Shown in another order than the menu's, they still stand in the menu's order.
    a->Visible = b->Visible = c->Visible = false;
    Pump();
    EXPECT_TRUE(VisibleBar().isEmpty());
    EXPECT_EQ(Client()->y(), clientTop);  // an empty bar keeps its height
    c->Visible = true;
    a->Visible = true;
    Pump();
    EXPECT_EQ(VisibleBar(), QStringList({QString::fromUtf8("Файлы"), QString::fromUtf8("Bыxoд")}));

    // A submenu holds its items, a nested submenu and a separator, in order.
    auto* menu = Bar()->actions().at(0)->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    ASSERT_NE(menu->actions()[0]->menu(), nullptr);
    EXPECT_EQ(menu->actions()[0]->menu()->actions().at(0)->text(), QString::fromUtf8("Лист"));
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(menu->actions()[2]->text(), QString::fromUtf8("Простое"));
    EXPECT_TRUE(menu->actions()[2]->shortcut().isEmpty());

    c->Caption = "Выход";
    Pump();
    EXPECT_EQ(VisibleBar().back(), QString::fromUtf8("Выход"));
}

TEST_F(QtBackendTest, InputRunsTheHandlersAtTheNextPump) {
    int clicks = 0;
    TMenuItem* item = form->MainMenu1->Items->Add("Go", "Пуск", [&](TObject*) { ++clicks; });
    std::vector<std::tuple<TMouseButton, TShiftState, int, int>> presses;
    form->Img->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        presses.emplace_back(b, s, x, y);
    };
    int buttonClicks = 0;
    form->BtnOk->OnClick = [&](TObject*) { ++buttonClicks; };
    Pump();
    ASSERT_TRUE(item->Visible);

    Bar()->actions().at(0)->trigger();
    EXPECT_EQ(clicks, 0);  // not inside Qt's own event code
    Pump();
    EXPECT_EQ(clicks, 1);
    Pump();
    EXPECT_EQ(clicks, 1);

    QTest::mousePress(Widget<QWidget>(form->Img), Qt::RightButton, Qt::ShiftModifier, QPoint(7, 5));
    QTest::mouseClick(Widget<QPushButton>(form->BtnOk), Qt::LeftButton);
    EXPECT_TRUE(presses.empty());
    Pump();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], std::make_tuple(mbRight, TShiftState(ssShift | ssRight), 7, 5));
    EXPECT_EQ(buttonClicks, 1);

    // A handler that fails is reported, and the next one still runs.
    std::vector<String> reports;
    Application->OnException = [&](TObject*, const std::exception& e) {
        reports.push_back(e.what());
    };
    form->BtnOk->OnClick = [](TObject*) { throw Exception("сбой"); };
    QTest::mouseClick(Widget<QPushButton>(form->BtnOk), Qt::LeftButton);
    Bar()->actions().at(0)->trigger();
    Pump();
    EXPECT_EQ(reports, std::vector<String>{"сбой"});
    EXPECT_EQ(clicks, 2);
}

TEST_F(QtBackendTest, ImageShowsItsBitmapAndRepaintsWhatChanged) {
    // Nothing loaded or drawn yet: the window's background shows, and the picture stays empty.
    EXPECT_EQ(ClientPixel(10 + 5, 20 + 5), Rgb(240, 240, 240));
    EXPECT_TRUE(form->Img->Picture->Empty());

    TCanvas* c = form->Img->Canvas;
    c->Brush->Color = clRed;
    c->FillRect(Rect(0, 0, 20, 30));
    Pump();
    EXPECT_EQ(ClientPixel(10 + 5, 20 + 5), Rgb(255, 0, 0));
    EXPECT_EQ(ClientPixel(10 + 25, 20 + 5), Rgb(255, 255, 255));  // the white of a new image

    // Single pixels, then a new size: the screen follows each change.
    c->Pixels[30][10] = clBlue;
    c->Pixels[0][0] = clLime;
    Pump();
    EXPECT_EQ(ClientPixel(10 + 30, 20 + 10), Rgb(0, 0, 255));
    EXPECT_EQ(ClientPixel(10, 20), Rgb(0, 255, 0));
    EXPECT_EQ(ClientPixel(10 + 5, 20 + 5), Rgb(255, 0, 0));
    // A change away from the origin alone: the repaint goes where it is, and only there.
    c->Pixels[37][23] = clFuchsia;
    Pump();
    EXPECT_EQ(ClientPixel(10 + 37, 20 + 23), Rgb(255, 0, 255));
    EXPECT_EQ(ClientPixel(10 + 36, 20 + 23), Rgb(255, 255, 255));
    EXPECT_EQ(ClientPixel(10 + 37, 20 + 22), Rgb(255, 255, 255));
    EXPECT_EQ(ClientPixel(10, 20), Rgb(0, 255, 0));
    form->Img->Picture->Bitmap->SetSize(10, 10, clNavy);
    Pump();
    EXPECT_EQ(ClientPixel(10 + 5, 20 + 5), Rgb(0, 0, 128));
    // Beyond a smaller bitmap the window's background shows.
    EXPECT_EQ(ClientPixel(10 + 30, 20 + 10), Rgb(240, 240, 240));

    form->Img->Visible = false;
    Pump();
    EXPECT_EQ(ClientPixel(10 + 5, 20 + 5), Rgb(240, 240, 240));
    c->Pixels[5][5] = clYellow;  // drawn while hidden, seen when shown again
    form->Img->Visible = true;
    Pump();
    Pump();  // Qt paints a control shown again one pass later
    EXPECT_EQ(ClientPixel(10 + 5, 20 + 5), Rgb(255, 255, 0));
}

TEST_F(QtBackendTest, EditTextFlowsBothWaysAndFocusFollowsTheForm) {
    auto* first = Widget<QLineEdit>(form->EdFirst);
    auto* second = Widget<QLineEdit>(form->EdSecond);
    form->EdFirst->Text = "12";
    Pump();
    EXPECT_EQ(first->text(), QString("12"));

    // Typing in the middle: the model follows at once, and the sync leaves the box alone.
    first->setCursorPosition(1);
    QTest::keyClicks(first, "3");
    EXPECT_EQ(form->EdFirst->Text, "132");
    Pump();
    EXPECT_EQ(first->text(), QString("132"));
    EXPECT_EQ(first->cursorPosition(), 2);
    form->EdFirst->Text = "7,5";
    Pump();
    EXPECT_EQ(first->text(), QString("7,5"));

    form->EdSecond->Text = "45";
    form->EdSecond->SetFocus();
    Pump();
    EXPECT_EQ(Window(form)->focusWidget(), second);
    EXPECT_EQ(second->selectedText(), QString("45"));  // the focus given selects the text
    form->EdFirst->SetFocus();
    Pump();
    EXPECT_EQ(Window(form)->focusWidget(), first);
    EXPECT_EQ(first->selectedText(), QString("7,5"));
    // SetFocus on the box that has the focus selects its text again.
    first->deselect();
    form->EdFirst->SetFocus();
    Pump();
    EXPECT_EQ(first->selectedText(), QString("7,5"));
    // The program replacing the text of a box whose whole text is selected keeps it selected.
    form->EdFirst->Text = "8";
    Pump();
    EXPECT_EQ(first->selectedText(), QString("8"));

    // Tab order by TabOrder: the second edit, the first edit, the button.
    EXPECT_EQ(second->nextInFocusChain(), first);
    EXPECT_EQ(first->nextInFocusChain(), Widget<QPushButton>(form->BtnOk));
}

// Alt pressed and released alone takes the bar to the keyboard with its first visible title
// highlighted, wherever the focus is; Alt with another key between does not; F10 opens it too.
TEST_F(QtBackendTest, AltAloneHighlightsTheFirstTitleAndAltWithAKeyDoesNot) {
    TMenuItem* hidden = form->MainMenu1->Items->Add("Hidden", "Скрытое");
    form->MainMenu1->Items->Add("First", "Первое")->Add("Leaf", "Лист");
    form->MainMenu1->Items->Add("Second", "Второе")->Add("Leaf2", "Лист 2");
    hidden->Visible = false;
    form->EdFirst->SetFocus();
    Pump();
    QWidget* window = Window(form);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QLineEdit* edit = Widget<QLineEdit>(form->EdFirst);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, bool>> keys;  // key, pressed (else released)
        bool opens;
    };
    const Case cases[] = {
        {"Alt alone", {{Qt::Key_Alt, true}, {Qt::Key_Alt, false}}, true},
        {"Alt+Z",
         {{Qt::Key_Alt, true}, {Qt::Key_Z, true}, {Qt::Key_Z, false}, {Qt::Key_Alt, false}},
         false},
        {"Alt+Z, Alt released first",
         {{Qt::Key_Alt, true}, {Qt::Key_Z, true}, {Qt::Key_Alt, false}, {Qt::Key_Z, false}},
         false},
        {"Alt+Left",
         {{Qt::Key_Alt, true}, {Qt::Key_Left, true}, {Qt::Key_Left, false}, {Qt::Key_Alt, false}},
         false},
    };
    QAction* first = nullptr;
    for (QAction* a : Bar()->actions())
        if (!first && a->isVisible()) first = a;
    const QImage plainTitle = Bar()->grab(Bar()->actionGeometry(first)).toImage();
    // With the focus in an edit box, and on the window itself (as in the main window, whose
    // images take no focus).
    for (QWidget* focus : {static_cast<QWidget*>(edit), window}) {
        for (const Case& c : cases) {
            Bar()->setActiveAction(nullptr);
            focus->setFocus();
            Pump();
            ASSERT_EQ(QApplication::focusWidget(), focus) << c.name;
            for (const auto& [key, down] : c.keys) {
                QWidget* to = QApplication::focusWidget();
                const Qt::KeyboardModifiers m =
                    down == (key == Qt::Key_Alt) ? Qt::AltModifier : Qt::NoModifier;
                if (down)
                    QTest::keyPress(to, key, m);
                else
                    QTest::keyRelease(to, key, key == Qt::Key_Alt ? Qt::NoModifier : m);
            }
            Pump();
            QAction* active = Bar()->activeAction();
            if (c.opens) {
                ASSERT_NE(active, nullptr) << c.name;
                EXPECT_EQ(active->text(), QString::fromUtf8("Первое")) << c.name;
                // And drawn highlighted: its title's pixels are not the bar's own as before.
                const QRect title = Bar()->actionGeometry(active);
                EXPECT_NE(Bar()->grab(title).toImage(), plainTitle) << c.name;
            } else {
                EXPECT_EQ(active, nullptr) << c.name;
                EXPECT_EQ(QApplication::focusWidget(), focus) << c.name;
            }
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
}

// Enter presses the button with the focus (the one the student moved it to with Tab, too) and
// Escape is the close box of a dialog; in the main window Escape does not end the program, and
// Enter in an edit box presses nothing.
TEST_F(QtBackendTest, EnterPressesTheFocusedButtonAndEscapeCancelsADialog) {
    int clicks = 0;
    form->BtnOk->OnClick = [&](TObject*) { ++clicks; };
    form->EdFirst->SetFocus();
    Pump();
    QTest::keyClick(Widget<QLineEdit>(form->EdFirst), Qt::Key_Return);
    Pump();
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(Widget<QLineEdit>(form->EdFirst), Qt::Key_Tab);  // to the button
    ASSERT_EQ(Window(form)->focusWidget(), Widget<QPushButton>(form->BtnOk));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(Widget<QPushButton>(form->BtnOk), key,
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        Pump();
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(form->ActiveControl, form->BtnOk);
    QTest::keyClick(Widget<QPushButton>(form->BtnOk), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(Application->Terminated());

    TTestDialog* dialog = nullptr;
    Application->CreateForm(dialog);
    TButton* yes = dialog->Make<TButton>("Yes");
    yes->Left = yes->Top = 10;
    yes->Width = 80;
    yes->Height = 25;
    yes->TabOrder = 0;
    yes->OnClick = [&](TObject*) { dialog->ModalResult = mrYes; };
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Escape, mrCancel}, {Qt::Key_Return, mrYes}}) {
        dialog->OnActivate = [&, key = key](TObject*) {
            QMetaObject::invokeMethod(
                qApp,
                [&, key] {
                    QWidget* w = Window(dialog);
                    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, key);
                },
                Qt::QueuedConnection);
        };
        EXPECT_EQ(dialog->ShowModal(), result) << key;
    }
}

// A window larger than the screen's work area lies inside it and scrolls its client area, which
// keeps the form's size; one that fits has no scroll bars.
TEST_F(QtBackendTest, AWindowLargerThanTheWorkAreaScrollsItsClientArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TTestDialog* dialog = nullptr;
    Application->CreateForm(dialog);
    for (const QSize size : {area.size() + QSize(300, 200), QSize(200, 100)}) {
        dialog->SetClientSize(size.width(), size.height());
        QRect window, client;
        bool scrolls = false;
        dialog->OnActivate = [&](TObject*) {
            Pump();
            QWidget* w = Window(dialog);
            window = w->frameGeometry();
            client = w->findChild<QWidget*>("client")->geometry();
            auto* scroll = w->findChild<QScrollArea*>("scroll");
            scrolls = scroll && scroll->isVisible() &&
                      (scroll->horizontalScrollBar()->isVisible() ||
                       scroll->verticalScrollBar()->isVisible());
            dialog->ModalResult = mrOk;
        };
        dialog->ShowModal();
        EXPECT_TRUE(area.contains(window)) << size.width();
        EXPECT_EQ(client.size(), size);
        EXPECT_EQ(scrolls, size.width() > area.width()) << size.width();
    }
}

TEST_F(QtBackendTest, CloseBoxEndsTheModalLoopOrTheProgram) {
    TTestDialog* dialog = nullptr;
    Application->CreateForm(dialog);
    // The close box of the modal window, clicked once its loop runs.
    dialog->OnActivate = [&](TObject*) {
        QMetaObject::invokeMethod(
            qApp, [&] { Window(dialog)->close(); }, Qt::QueuedConnection);
    };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(Window(dialog)->isVisible());
    EXPECT_FALSE(Application->Terminated());

    // The main window's close box ends the program; its window stays until the shutdown.
    Window(form)->close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Window(form)->isVisible());
    // A waiting pump returns at once now.
    CurrentBackend().WaitAndProcessEvents();
    CurrentBackend().Shutdown();
    EXPECT_EQ(Window(form), nullptr);
}

TEST_F(QtBackendTest, MessageBoxesAskInRussianAndReturnTheAnswer) {
    QString title, text;
    OnNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    ShowMessage("Первая строка\n<b>вторая</b>");
    EXPECT_EQ(title, QString("Mekvin"));
    EXPECT_EQ(text, QString::fromUtf8("Первая строка\n<b>вторая</b>"));

    QStringList buttons;
    OnNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageDlg("Переписать ?", mtConfirmation, mbYes | mbNo | mbCancel, 0), mrNo);
    EXPECT_EQ(title, QString::fromUtf8("Подтверждение"));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QString::fromUtf8("Да"), QString::fromUtf8("Нет"),
                                    QString::fromUtf8("Отмена")}));

    OnNextDialog([](QWidget* w) { w->close(); });
    EXPECT_EQ(CurrentBackend().ConfirmBox("?"), mrCancel);
    // Return answers Yes and Escape Cancel; after each answer the window it was asked over is
    // active again, so that its keys reach it.
    for (const auto& [key, answer] :
         {std::pair{Qt::Key_Return, mrYes}, {Qt::Key_Escape, mrCancel}}) {
        QWidget* other = new QWidget;  // the activation must come back from elsewhere
        other->show();
        other->activateWindow();
        QApplication::setActiveWindow(other);
        Window(form)->activateWindow();
        QApplication::setActiveWindow(Window(form));
        OnNextDialog([key = key](QWidget* w) {
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, key);
        });
        EXPECT_EQ(CurrentBackend().ConfirmBox("Файл\nсуществует. Переписать ?"), answer) << key;
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), Window(form)) << key;
        delete other;
    }
    OnNextDialog(
        [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(CurrentBackend().ConfirmBox("?"), mrYes);
}

TEST_F(QtBackendTest, SaveDialogTakesTheProgramsSettingsAndGivesTheFullPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSavePictureDialog dialog;
    dialog.DefaultExt = "bmp";
    dialog.Filter = "Bitmaps (*.bmp)|*.bmp|Bce фaйлы (*.*)|*.*|Рисунки|*.bmp;*.dib";
    dialog.InitialDir = dir.path().toStdString() + "\\";
    const QString pictures = kOwnHome + "/Pictures";
    ASSERT_FALSE(QDir(pictures).exists());
    QStringList filters;
    QString folder;
    bool confirms = true;
    OnNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(box, nullptr);
        filters = box->nameFilters();
        folder = box->directory().absolutePath();
        confirms = !box->testOption(QFileDialog::DontConfirmOverwrite);
        box->selectFile(dir.filePath("pic"));
        static_cast<QDialog*>(box)->accept();  // as the Save button does
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(filters, QStringList({"Bitmaps (*.bmp)", QString::fromUtf8("Bce фaйлы (*.*)"),
                                    QString::fromUtf8("Рисунки (*.bmp *.dib)")}));
    // A new user's first folder is the pictures folder, made for the purpose.
    EXPECT_EQ(folder, pictures);
    EXPECT_TRUE(QDir(pictures).exists());
    EXPECT_FALSE(confirms);
    EXPECT_EQ(dialog.FileName, QDir(dir.path()).absoluteFilePath("pic.bmp").toStdString());

    // Shown again (the program asks whether to overwrite, and the answer is No): the same
    // folder and name; cancelling it answers false.
    QDir().mkdir(dir.filePath("sub"));
    dialog.FileName = dir.filePath("sub/old.bmp").toStdString();
    QString name;
    OnNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QFileDialog*>(w);
        folder = box->directory().absolutePath();
        name = box->selectedFiles().value(0);
        box->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(folder, QDir(dir.filePath("sub")).absolutePath());
    EXPECT_EQ(name, QDir(dir.filePath("sub")).absoluteFilePath("old.bmp"));
}

// The folder chosen last opens next time, whatever the initial folder, even in another dialog
// object. The side bar has the user's folders that exist, each name whole; the data folder is
// not shown; the buttons and the folders' type speak Russian.
TEST_F(QtBackendTest, SaveDialogRemembersTheFolderChosenLastInRussian) {
    QTemporaryDir dir, other;
    ASSERT_TRUE(dir.isValid() && other.isValid());
    QDir().mkdir(dir.filePath("chosen"));
    QDir().mkdir(dir.filePath("MekvinFiles"));
    QDir().mkdir(dir.filePath("other"));
    const QString documents = kOwnHome + "/Документы, записи и конспекты лекций";
    QDir().mkpath(kOwnHome + "/.config");
    QFile dirs(kOwnHome + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Документы, записи и конспекты лекций\"\n");
    dirs.close();
    QDir().mkpath(documents);
    struct Seen {
        QString folder;
        QList<QUrl> side;
        QStringList cutNames, listed, types;
    };
    auto open = [&](const QString& initial, const QString& pick) {
        TSavePictureDialog dialog;
        dialog.InitialDir = initial.toStdString() + "\\";
        dialog.HiddenDir = dir.filePath("MekvinFiles").toStdString() + "\\";
        Seen seen;
        OnNextDialog([&](QWidget* w) {
            auto* box = qobject_cast<QFileDialog*>(w);
            seen.folder = box->directory().absolutePath();
            seen.side = box->sidebarUrls();
            if (!pick.isEmpty()) {
                box->setDirectory(QFileInfo(pick).absolutePath());
                box->selectFile(QFileInfo(pick).fileName());
                static_cast<QDialog*>(box)->accept();
                return;
            }
            QCoreApplication::processEvents();  // the side bar takes its width
            auto* side = box->findChild<QListView*>("sidebar");
            for (int row = 0; row < side->model()->rowCount(); ++row) {
                const QModelIndex i = side->model()->index(row, 0);
                const QString name = i.data().toString();
                if (side->fontMetrics().horizontalAdvance(name) + 16 > side->viewport()->width())
                    seen.cutNames << name;
            }
            // What the folder of the data folder holds, once the model has read it.
            box->setDirectory(dir.path());
            auto* view = box->findChild<QListView*>("listView");
            for (int i = 0; i < 300 && view->model()->rowCount(view->rootIndex()) < 2; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(10);
            }
            for (int i = 0; i < 10; ++i) {  // and whatever the model finds after those
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(10);
            }
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                seen.listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
                seen.types << view->model()->index(row, 2, view->rootIndex()).data().toString();
            }
            box->reject();
        });
        dialog.Execute();
        return seen;
    };
    EXPECT_EQ(open(dir.path(), dir.filePath("chosen/pic.bmp")).folder, kOwnHome + "/Pictures");
    const Seen again = open(dir.path(), "");
    EXPECT_EQ(again.folder, QDir(dir.filePath("chosen")).absolutePath());
    EXPECT_EQ(again.listed, QStringList({"chosen", "other"}));
    EXPECT_EQ(again.types, QStringList(2, QString::fromUtf8("Папка")));
    EXPECT_EQ(again.side,
              QList<QUrl>({QUrl::fromLocalFile(kOwnHome), QUrl::fromLocalFile(documents),
                           QUrl::fromLocalFile(kOwnHome + "/Pictures")}));
    EXPECT_TRUE(again.cutNames.isEmpty()) << again.cutNames.join(", ").toStdString();
    EXPECT_EQ(open(other.path(), "").folder, QDir(dir.filePath("chosen")).absolutePath());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
}

// A tick wait holds clicks back until it is over (the button is not even pressed meanwhile),
// and a close of the main window ends a wait of any length at once.
TEST_F(QtBackendTest, ATickWaitHoldsInputBackAndEndsAtACloseBox) {
    int clicks = 0;
    form->BtnOk->OnClick = [&](TObject*) { ++clicks; };
    Pump();
    QPushButton* button = Widget<QPushButton>(form->BtnOk);
    QWindow* window = Window(form)->windowHandle();
    const QPointF at = button->mapTo(Window(form), button->rect().center());
    const QPointF global = Window(form)->mapToGlobal(at);
    bool downDuringWait = true;
    // A key typed first (before the click moves the focus) reaches the edit box with the
    // focus only after the wait, too.
    form->EdFirst->SetFocus();
    Pump();
    QLineEdit* edit = Widget<QLineEdit>(form->EdFirst);
    edit->clear();
    QTimer::singleShot(10, [&] {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(window,
                                        new QKeyEvent(type, Qt::Key_X, Qt::NoModifier, "x"));
    });
    QTimer::singleShot(20, [&] {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                window,
                new QMouseEvent(type, at, at, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    });
    QTimer::singleShot(60, [&] {
        QCoreApplication::postEvent(
            window, new QMouseEvent(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton,
                                    Qt::LeftButton, Qt::NoModifier));
    });
    QString typedDuringWait = "?";
    QTimer::singleShot(100, [&] {
        downDuringWait = button->isDown();
        typedDuringWait = edit->text();
    });
    const std::uint32_t start = CurrentBackend().Ticks();
    CurrentBackend().SleepTicks(start, 200);
    EXPECT_GT(CurrentBackend().Ticks() - start, 200u);
    EXPECT_FALSE(downDuringWait);
    EXPECT_EQ(typedDuringWait, QString());
    EXPECT_EQ(edit->text(), QString("x"));
    EXPECT_TRUE(button->isDown());  // handed over at the end of the wait, in order
    EXPECT_EQ(clicks, 0);
    Pump();
    EXPECT_EQ(clicks, 1);  // the first click's handler, at the next pump
    QTest::mouseRelease(button, Qt::LeftButton);

    // The close box during a wait of weeks: the wait ends at once, and held input is dropped.
    QTimer::singleShot(30, [&] {
        QCoreApplication::postEvent(
            window, new QMouseEvent(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton,
                                    Qt::LeftButton, Qt::NoModifier));
    });
    QTimer::singleShot(60, [&] { QCoreApplication::postEvent(window, new QCloseEvent); });
    const std::uint32_t closeStart = CurrentBackend().Ticks();
    CurrentBackend().SleepTicks(closeStart, 4u * 2147483647u);
    EXPECT_LT(CurrentBackend().Ticks() - closeStart, 1000u);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(button->isDown());
    Pump();
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtBackendTest, WaitsEndOnTimeAndBoxesStayShutOnceTheProgramEnds) {
    const std::uint32_t start = CurrentBackend().Ticks();
    CurrentBackend().SleepTicks(start, 30);
    EXPECT_GT(CurrentBackend().Ticks() - start, 30u);

    // Once the program ends nothing waits and nothing opens (an opened box would never close).
    Application->Terminate();
    CurrentBackend().SleepTicks(CurrentBackend().Ticks(), 1000000);
    CurrentBackend().WaitAndProcessEvents();
    ShowMessage("не видно");
    EXPECT_EQ(CurrentBackend().ConfirmBox("?"), mrCancel);
    TSavePictureDialog dialog;
    EXPECT_FALSE(CurrentBackend().SaveDialog(dialog));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
