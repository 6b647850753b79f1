// The settings dialog window: its design, the display of the record and the checked store.
#include "settings/settings_dialog.h"

#include "platform/conversions.h"
#include "settings/number_text_check.h"
#include "settings/settings_file.h"
#include "state/settings_record.h"

TfrmSetts* frmSetts = nullptr;

namespace {

struct LabelRow {
    TLabel* TfrmSetts::*label;
    const char* name;
    int left, top, width;
    const char* caption;
};

// One edit box and the field it holds: exactly one of intField and doubleField is set. The rows
// are in the order in which the boxes are shown, checked and stored.
struct EditRow {
    TEdit* TfrmSetts::*edit;
    const char* name;
    int left, top, width;
    int tabOrder;
    int TSettings::*intField;
    double TSettings::*doubleField;
    const char* refusal;
    int code;
};

struct ButtonRow {
    TButton* TfrmSetts::*button;
    const char* name;
    int top;
    int tabOrder;
    const char* caption;
    void (TfrmSetts::*onClick)(TObject*);
};

const LabelRow kLabels[] = {
    // Its text ends a few pixels short of its box, which stands right after it.
    {&TfrmSetts::Label9, "Label9", 8, 12, 140, "Толщина звеньев ="},
    {&TfrmSetts::Label1, "Label1", 8, 44, 234, "Замедление проворачивания ="},
    {&TfrmSetts::Label2, "Label2", 8, 76, 324, "Масштаб механизма при проворачивании ="},
    {&TfrmSetts::Label3, "Label3", 8, 108, 320, "Масштаб скоростей при проворачивании ="},
    {&TfrmSetts::Label4, "Label4", 8, 140, 322, "Масштаб ускорений при проворачивании ="},
    {&TfrmSetts::Label5, "Label5", 8, 172, 330, "Коэффициент растяжения по горизонтали ="},
    // Each position row's label leaves gaps for its two boxes.
    {&TfrmSetts::Label6, "Label6", 8, 204, 398,
     "Pacположение опоры кривошипа, Kx =                      Ky ="},
    {&TfrmSetts::Label7, "Label7", 8, 236, 440,
     "Pacположение полюса плана скоростей: Kx =                   Ky ="},
    {&TfrmSetts::Label8, "Label8", 8, 268, 442,
     "Pacположение полюса плана ускорений: Kx =                   Ky ="},
};

const EditRow kEdits[] = {
    {&TfrmSetts::eTlz, "eTlz", 152, 10, 73, 14, &TSettings::LinkThickness, nullptr,
     "Ошибка в толщине звеньев", 12},
    {&TfrmSetts::eZam, "eZam", 248, 42, 73, 0, &TSettings::Slowdown, nullptr,
     "Ошибка в величине замедления", 1},
    {&TfrmSetts::eKm, "eKm", 344, 74, 73, 1, nullptr, &TSettings::ScaleMech,
     "Ошибка в масштабе механизма", 2},
    {&TfrmSetts::eKv, "eKv", 344, 106, 73, 2, nullptr, &TSettings::ScaleVel,
     "Ошибка в масштабе cкоростей", 3},
    {&TfrmSetts::eKa, "eKa", 344, 138, 73, 3, nullptr, &TSettings::ScaleAcc,
     "Ошибка в масштабе ускорений", 4},
    {&TfrmSetts::eKx, "eKx", 344, 170, 73, 4, nullptr, &TSettings::StretchCoef,
     "Ошибка в коэффициенте растяжения", 5},
    {&TfrmSetts::eXoo, "eXoo", 296, 202, 57, 7, nullptr, &TSettings::CrankPosX,
     "Ошибка в расположении опоры кривошипа, Kx", 6},
    {&TfrmSetts::eYoo, "eYoo", 416, 202, 57, 8, nullptr, &TSettings::CrankPosY,
     "Ошибка в расположении опоры кривошипа, Ky", 7},
    {&TfrmSetts::ePvx, "ePvx", 344, 234, 57, 9, nullptr, &TSettings::VelPoleX,
     "Ошибка в расположении полюса плана скоростей, Kx", 8},
    {&TfrmSetts::ePvy, "ePvy", 456, 234, 57, 10, nullptr, &TSettings::VelPoleY,
     "Ошибка в расположении полюса плана скоростей, Ky", 9},
    {&TfrmSetts::ePax, "ePax", 344, 266, 57, 11, nullptr, &TSettings::AccPoleX,
     "Ошибка в расположении полюса плана ускорений, Kx", 10},
    {&TfrmSetts::ePay, "ePay", 456, 266, 57, 12, nullptr, &TSettings::AccPoleY,
     "Ошибка в расположении полюса плана ускорений, Ky", 11},
};

const ButtonRow kButtons[] = {
    {&TfrmSetts::Button2, "Button2", 16, 13, "Bвecти из файла", &TfrmSetts::Button2Click},
    {&TfrmSetts::Button1, "Button1", 56, 6, "Запомнить", &TfrmSetts::Button1Click},
    {&TfrmSetts::butExit, "butExit", 96, 5, "Bыxoд", &TfrmSetts::butExitClick},
};

void UseDialogFont(TControl* control) {
    control->Font->Name = "MS Sans Serif";
    control->Font->SetHeight(-13);
    control->Font->Style = TFontStyles() << fsBold;
}

void Place(TControl* control, int left, int top, int width, int height) {
    control->Left = left;
    control->Top = top;
    control->Width = width;
    control->Height = height;
    UseDialogFont(control);
}

}  // namespace

TfrmSetts::TfrmSetts() {
    Name = "frmSetts";
    Caption = "Hacтройки";
    Left = 350;
    Top = 108;
    SetOuterSize(631, 341);
    Color = clBtnFace;

    // The labels first, so that the boxes in the gaps of the position rows lie above them.
    for (const LabelRow& row : kLabels) {
        TLabel* label = Make<TLabel>(row.name);
        Place(label, row.left, row.top, row.width, 16);
        label->Caption = row.caption;
        this->*row.label = label;
    }
    for (const EditRow& row : kEdits) {
        TEdit* box = Make<TEdit>(row.name);
        Place(box, row.left, row.top, row.width, 24);
        box->TabOrder = row.tabOrder;
        this->*row.edit = box;
    }
    for (const ButtonRow& row : kButtons) {
        TButton* button = Make<TButton>(row.name);
        Place(button, 440, row.top, 153, 33);
        button->TabOrder = row.tabOrder;
        button->Caption = row.caption;
        button->OnClick = [this, handler = row.onClick](TObject* s) { (this->*handler)(s); };
        this->*row.button = button;
    }

    OnActivate = [this](TObject* s) { FormActivate(s); };
}

void TfrmSetts::FormActivate(TObject*) {
    ShowSettings();
}

void TfrmSetts::ShowSettings() {
    for (const EditRow& row : kEdits) {
        TEdit* box = this->*row.edit;
        box->Text =
            row.intField ? IntToStr(Settings.*row.intField) : FloatToStr(Settings.*row.doubleField);
    }
}

int TfrmSetts::ValidateSettingsEdits() {
    // The check accepts the separator that the conversions and ShowSettings use.
    const int separatorMode = SeparatorModeOf(DecimalSeparator);
    for (const EditRow& row : kEdits) {
        TEdit* box = this->*row.edit;
        const int kind = CheckNumberText(box->Text, separatorMode);
        const bool accepted = row.intField
                                  ? kind == kNumberWithoutSeparator && StrToInt(box->Text) > 0
                                  : kind >= kNumberWithSeparator && StrToFloat(box->Text) > 0.0;
        if (!accepted) {
            ShowMessage(row.refusal);
            box->SetFocus();
            return row.code;
        }
    }
    return 0;
}

void TfrmSetts::Button1Click(TObject*) {
    if (ValidateSettingsEdits() != 0) return;
    for (const EditRow& row : kEdits) {
        const String& text = (this->*row.edit)->Text;
        if (row.intField)
            Settings.*row.intField = StrToInt(text);
        else
            Settings.*row.doubleField = StrToFloat(text);
    }
    // Another copy of the program stored its settings since this one read them: ask before
    // they are replaced. The values stay in force here either way.
    if (SettingsFileChangedSinceRead() &&
        MessageDlg("Настройки в файле Mekvin.sta изменила другая копия программы,\n"
                   "запущенная тем же пользователем. Заменить их настройками этого окна ?",
                   mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    // A failed write is reported there; the stored values stay in force either way.
    SaveSettingsFile(1);
}

void TfrmSetts::Button2Click(TObject*) {
    if (LoadSettingsFile(1) == 0) ShowSettings();
}

void TfrmSetts::butExitClick(TObject*) {
    ModalResult = mrCancel;
}
