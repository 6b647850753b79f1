// The settings dialog: the twelve display settings, checked, stored and reloaded.
#pragma once

#include "platform/vcl.h"

class TfrmSetts : public TForm {
public:
    TfrmSetts();

    TLabel* Label9;
    TEdit* eTlz;
    TLabel* Label1;
    TEdit* eZam;
    TLabel* Label2;
    TEdit* eKm;
    TLabel* Label3;
    TEdit* eKv;
    TLabel* Label4;
    TEdit* eKa;
    TLabel* Label5;
    TEdit* eKx;
    TLabel* Label6;
    TEdit* eXoo;
    TEdit* eYoo;
    TLabel* Label7;
    TEdit* ePvx;
    TEdit* ePvy;
    TLabel* Label8;
    TEdit* ePax;
    TEdit* ePay;
    TButton* Button2;
    TButton* Button1;
    TButton* butExit;

    // Runs each time the dialog becomes active: on opening and after each message box over it.
    void FormActivate(TObject* Sender);
    // Writes the record `Settings` into the twelve edit boxes.
    void ShowSettings();
    // 0 when every box holds an acceptable value; otherwise shows the message of the first
    // refused box (in the order eTlz, eZam, eKm ... ePay), moves the focus to it and returns
    // its code (12 for eTlz, 1 for eZam, 2 to 11 for the others). A text that passes the check
    // but not the conversion raises EConvertError.
    int ValidateSettingsEdits();
    void Button1Click(TObject* Sender);  // "Запомнить": store the boxes and save the file
    void Button2Click(TObject* Sender);  // load the file and show it
    void butExitClick(TObject* Sender);  // close; texts not stored are dropped
};

extern TfrmSetts* frmSetts;
