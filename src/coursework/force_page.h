// The window's page of the force analysis: the masses, moments of inertia, load and its stroke
// typed in with a message next to every wrong value, the plans of forces, Zhukovsky's lever, the
// diagram of M_ур, the table of forces and the exports of the forces CSV and the second sheet.
#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "coursework/force_analysis.h"
#include "coursework/sheet_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace coursework {

class PictureView;

enum class ForcePicture { Plans, Lever, Diagram };

class ForcePage : public QWidget {
public:
    explicit ForcePage(QWidget* parent = nullptr);

    // The mechanism's analysis (none while its values are wrong) and the sheet's options: the
    // chosen position, the format and the title block's fields.
    void SetAnalysis(const std::optional<Analysis>& analysis, const SheetOptions& options);

    QLineEdit* Edit(ForceField field) const { return edits_.at(field); }
    QLabel* Message(ForceField field) const { return messages_.at(field); }
    QCheckBox* Gravity() const { return gravity_; }
    QComboBox* WorkingChoice() const { return working_; }
    PictureView* View(ForcePicture picture) const { return views_.at(picture); }
    QTableWidget* Table() const { return table_; }
    QLabel* Figures() const { return figures_; }
    QPushButton* ExportButton(int index) const { return buttons_.at(index); }

    // The forces of the values on screen, none while any value is wrong.
    const std::optional<ForceAnalysis>& Current() const { return forces_; }

    // Reads the fields, checks, computes and redraws.
    void Recompute();

    // The exports, also behind the buttons (the sheet in the options' format). They return
    // false and say why when the file cannot be written.
    bool ExportCsv(const QString& path);
    bool ExportSheet(const QString& path);

private:
    void FillTable();
    bool WriteFile(const QString& path, const std::string& bytes);

    std::map<ForceField, QLineEdit*> edits_;
    std::map<ForceField, QLabel*> messages_;
    std::map<ForceField, QWidget*> rowLabels_;
    QCheckBox* gravity_ = nullptr;
    QComboBox* working_ = nullptr;
    std::map<ForcePicture, PictureView*> views_;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* figures_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::optional<Analysis> analysis_;
    std::optional<ForceAnalysis> forces_;
    std::vector<PositionState> revolution_;
    SheetOptions options_;
};

}  // namespace coursework
