// The window of mekvin-kinematics: the student's mechanism typed in at the left with a message
// next to every wrong value, its pictures and table at the right, redrawn at every change.
#pragma once

#include <QMainWindow>
#include <map>
#include <optional>

#include "coursework/linkage_analysis.h"
#include "coursework/picture_kinds.h"
#include "coursework/sheet_options.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QGridLayout;

namespace coursework {

class PictureView;

// The typed values of the window, each with its message label.
enum class Field {
    Crank,
    Coupler,
    Rocker,
    PivotX,
    PivotY,
    Offset,
    Rpm,
    Positions,
    StartAngle,
    Points,
};

class KinematicsWindow : public QMainWindow {
public:
    explicit KinematicsWindow(QWidget* parent = nullptr);

    // Shows the window at its size, or maximised where the screen is smaller.
    void ShowFitted();

    QLineEdit* Edit(Field field) const { return edits_.at(field); }
    QLabel* Message(Field field) const { return messages_.at(field); }
    QComboBox* MechanismChoice() const { return mechanism_; }
    QComboBox* AssemblyChoice() const { return assembly_; }
    QComboBox* DirectionChoice() const { return direction_; }
    QComboBox* StartChoice() const { return start_; }
    QSpinBox* PlanPosition() const { return planPosition_; }
    PictureView* View(Picture picture) const { return views_.at(picture); }
    QTabWidget* Tabs() const { return tabs_; }
    QTableWidget* Table() const { return table_; }
    QLabel* Summary() const { return summary_; }
    // The sheet's fields: format, scale, velocity poles, acceleration positions, chords and the
    // title block's fields by their keys.
    QComboBox* SheetFormatChoice() const { return format_; }
    QComboBox* ScaleChoice() const { return scale_; }
    QComboBox* PoleChoice() const { return poles_; }
    QLineEdit* AccelerationPositions() const { return accelerationPositions_; }
    QLabel* AccelerationPositionsMessage() const { return accelerationMessage_; }
    QCheckBox* ChordsChoice() const { return chords_; }
    QLineEdit* TitleEdit(const std::string& key) const { return titleEdits_.at(key); }
    // The sheet's options as the fields give them.
    SheetOptions Options() const;
    // The check of the student's drawing: its table (position, quantity, length on the drawing
    // in mm, scale, value, exact value, deviation) and the teacher's limit in per cent.
    QTableWidget* CheckTable() const { return check_; }
    QDoubleSpinBox* CheckLimit() const { return limit_; }
    // A row of the check, filled as the student types it ("" leaves a cell empty).
    void AddCheckRow(int position, const std::string& quantity, const QString& millimetres,
                     const QString& scale, const QString& value);
    // The file that keeps the sheet's fields between runs.
    static QString StoredFieldsPath();
    QPushButton* ExportButton(int index) const { return exportButtons_.at(index); }

    // The analysis of the values on screen, none while any value is wrong.
    const std::optional<Analysis>& Current() const { return analysis_; }

    // Reads every field, checks, computes and redraws; called at every change.
    void Recompute();

    // The exports, also behind the buttons (which ask for the file first). Return false and say
    // why when the file cannot be written.
    bool ExportCsv(const QString& path, bool russian);
    bool ExportPicture(Picture picture, const QString& path, bool svg);
    bool ExportSheet(const QString& path);

private:
    void BuildForm(QGridLayout* grid);
    void ShowMechanismFields();
    void FillTable();
    void AskAndExport(int which);
    QWidget* BuildCheck();
    void UpdateCheck();
    void StoreSheetFields();
    TitleFields Title() const;
    bool WriteFile(const QString& path, const std::string& bytes);

    QComboBox* mechanism_ = nullptr;
    QComboBox* assembly_ = nullptr;
    QComboBox* direction_ = nullptr;
    QComboBox* start_ = nullptr;
    QSpinBox* planPosition_ = nullptr;
    std::map<Field, QLineEdit*> edits_;
    std::map<Field, QLabel*> messages_;
    std::map<Field, QWidget*> rowLabels_;
    QLabel* assemblyLabel_ = nullptr;
    std::map<Picture, PictureView*> views_;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    std::vector<QPushButton*> exportButtons_;
    std::optional<Analysis> analysis_;
    std::vector<PositionState> revolution_;
    QComboBox* format_ = nullptr;
    QComboBox* scale_ = nullptr;
    QComboBox* poles_ = nullptr;
    QLineEdit* accelerationPositions_ = nullptr;
    QLabel* accelerationMessage_ = nullptr;
    QCheckBox* chords_ = nullptr;
    std::map<std::string, QLineEdit*> titleEdits_;
    QTableWidget* check_ = nullptr;
    QDoubleSpinBox* limit_ = nullptr;
    bool updatingCheck_ = false;
    SheetOptions sheetOptions_;  // those of the pictures on show
};

// A number as the student types it: a decimal comma or point, nothing else around it.
bool ReadTypedNumber(const QString& text, double& value);

}  // namespace coursework
