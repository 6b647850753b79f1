// The window of mekvin-kinematics: the student's mechanism typed in at the left with a message
// next to every wrong value, its pictures and table at the right, redrawn at every change.
#pragma once

#include <QMainWindow>
#include <map>
#include <optional>

#include "coursework/linkage_analysis.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QGridLayout;

namespace coursework {

class ForcePage;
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

// The pictures, one tab each, then the table.
enum class Picture { Positions, Velocities, Accelerations, Diagrams };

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
    QPushButton* ExportButton(int index) const { return exportButtons_.at(index); }
    ForcePage* Forces() const { return forces_; }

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
    ForcePage* forces_ = nullptr;
    std::optional<Analysis> analysis_;
    std::vector<PositionState> revolution_;
};

// A number as the student types it: a decimal comma or point, nothing else around it.
bool ReadTypedNumber(const QString& text, double& value);

}  // namespace coursework
