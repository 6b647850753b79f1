// The force page: its form, the checks shown next to the fields, its pictures, table and exports.
#include "coursework/force_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "coursework/force_pictures.h"
#include "coursework/force_sheet.h"
#include "coursework/field_messages.h"
#include "coursework/force_table.h"
#include "coursework/kinematics_window.h"
#include "coursework/picture_view.h"
#include "coursework/plan_pictures.h"
#include "platform/file_access.h"

namespace coursework {

ForcePage::ForcePage(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    auto* formHolder = new QWidget;
    auto* grid = new QGridLayout(formHolder);
    int r = 0;
    auto field = [&](ForceField f, const char* label, const char* value) {
        auto* l = new QLabel(QString::fromUtf8(label));
        auto* e = new QLineEdit(QString::fromUtf8(value));
        e->setMaximumWidth(90);
        grid->addWidget(l, r, 0);
        grid->addWidget(e, r++, 1);
        edits_[f] = e;
        rowLabels_[f] = l;
        connect(e, &QLineEdit::textChanged, this, [this] { Recompute(); });
    };
    auto message = [&](ForceField f) {
        auto* m = new QLabel;
        m->setWordWrap(true);
        m->setStyleSheet(QStringLiteral("color: #a00000"));
        m->hide();
        grid->addWidget(m, r++, 0, 1, 2);
        messages_[f] = m;
    };
    grid->addWidget(new QLabel(QStringLiteral("<b>Силовой анализ</b>")), r++, 0, 1, 2);
    field(ForceField::Mass2, "Масса шатуна m₂, кг", "2");
    message(ForceField::Mass2);
    field(ForceField::Mass3, "Масса m₃, кг", "3");
    message(ForceField::Mass3);
    field(ForceField::Inertia2, "Момент инерции JS₂, кг·м²", "0,03");
    message(ForceField::Inertia2);
    field(ForceField::Inertia3, "Момент инерции JS₃, кг·м²", "0,02");
    message(ForceField::Inertia3);
    field(ForceField::Load, "Нагрузка", "20");
    message(ForceField::Load);
    message(ForceField::Centres);
    gravity_ = new QCheckBox(QStringLiteral("Силы тяжести, g = 9,81 м/с² вниз"));
    gravity_->setChecked(true);
    grid->addWidget(gravity_, r++, 0, 1, 2);
    connect(gravity_, &QCheckBox::toggled, this, [this] { Recompute(); });
    grid->addWidget(new QLabel(QStringLiteral("Рабочий ход")), r, 0);
    working_ = new QComboBox;
    working_->addItem(QStringLiteral("от дальнего к ближнему"));
    working_->addItem(QStringLiteral("от ближнего к дальнему"));
    grid->addWidget(working_, r++, 1);
    connect(working_, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
    figures_ = new QLabel;
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    figures_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(figures_, r++, 0, 1, 2);
    const char* const names[] = {"Силы в CSV…", "Второй лист в PDF…"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(names[i]));
        grid->addWidget(b, r++, 0, 1, 2);
        buttons_.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const QString path = QFileDialog::getSaveFileName(
                this, QString::fromUtf8(i == 0 ? "Силы в CSV" : "Второй лист в PDF"),
                QString::fromUtf8(i == 0 ? "силы.csv" : "лист-2.pdf"),
                QString::fromUtf8(i == 0 ? "CSV (*.csv)" : "PDF (*.pdf)"));
            if (path.isEmpty()) return;
            if (i == 0) {
                ExportCsv(path);
            } else {
                ExportSheet(path);
            }
        });
    }
    grid->setRowStretch(r, 1);
    // The form scrolls rather than widen the window on a small screen.
    auto* scroll = new QScrollArea;
    scroll->setWidget(formHolder);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(220);
    scroll->setMaximumWidth(320);
    row->addWidget(scroll);

    tabs_ = new QTabWidget;
    const std::pair<ForcePicture, const char*> pictures[] = {
        {ForcePicture::Plans, "Планы сил"},
        {ForcePicture::Lever, "Рычаг Жуковского"},
        {ForcePicture::Diagram, "Диаграмма Mур"}};
    for (const auto& [picture, title] : pictures) {
        views_[picture] = new PictureView;
        tabs_->addTab(views_[picture], QString::fromUtf8(title));
    }
    table_ = new QTableWidget;
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    tabs_->addTab(table_, QStringLiteral("Таблица сил"));
    row->addWidget(tabs_, 1);
    Recompute();
}

void ForcePage::SetAnalysis(const std::optional<Analysis>& analysis, const SheetOptions& options) {
    analysis_ = analysis;
    options_ = options;
    revolution_ = analysis_ ? Revolution(*analysis_) : std::vector<PositionState>{};
    Recompute();
}

void ForcePage::Recompute() {
    if (!working_) return;  // still building the form
    const bool fourBar = !analysis_ || analysis_->input.kind == MechanismKind::FourBar;
    edits_[ForceField::Inertia3]->setVisible(fourBar);
    rowLabels_[ForceField::Inertia3]->setVisible(fourBar);
    static_cast<QLabel*>(rowLabels_[ForceField::Mass3])
        ->setText(fourBar ? QStringLiteral("Масса коромысла m₃, кг")
                          : QStringLiteral("Масса ползуна m₃, кг"));
    static_cast<QLabel*>(rowLabels_[ForceField::Load])
        ->setText(fourBar ? QStringLiteral("Сопротивление Mпс, Н·м")
                          : QStringLiteral("Сопротивление Fпс, Н"));

    ForceInput in;
    std::map<ForceField, QString> problems;
    auto number = [&](ForceField f, double& target) {
        if (!ReadTypedNumber(edits_[f]->text(), target))
            problems[f] = QStringLiteral("Введите число");
    };
    number(ForceField::Mass2, in.m2);
    number(ForceField::Mass3, in.m3);
    number(ForceField::Inertia2, in.J2);
    if (fourBar) number(ForceField::Inertia3, in.J3);
    number(ForceField::Load, in.load);
    in.gravity = gravity_->isChecked();
    in.working =
        working_->currentIndex() == 0 ? WorkingStroke::FarToNear : WorkingStroke::NearToFar;
    if (problems.empty() && analysis_) {
        for (const ForceProblem& p : CheckForceInput(in, analysis_->input))
            AddProblem(problems, p.field, p.message);
    }
    ShowProblems(messages_, problems);
    // Nothing is drawn from wrong values, and no numbers are shown that are not exact.
    const auto showNothing = [this](const QString& why) {
        forces_.reset();
        for (auto& [picture, view] : views_) view->SetMessage(why);
        table_->setRowCount(0);
        figures_->setText(why);
        for (QPushButton* b : buttons_) b->setEnabled(false);
    };
    if (!analysis_) {
        return showNothing(QStringLiteral("Расчёт сил не выполнен: исправьте размеры механизма."));
    }
    if (!problems.empty()) {
        return showNothing(
            QStringLiteral("Расчёт сил не выполнен: исправьте значения, отмеченные красным."));
    }
    forces_ = AnalyseForces(*analysis_, in);
    if (!forces_->failure.empty()) {
        return showNothing(QStringLiteral("Расчёт сил не выполнен: ") +
                           QString::fromStdString(forces_->failure));
    }
    const int k = std::clamp(options_.planPosition, 0, int(forces_->positions.size()) - 1);
    views_[ForcePicture::Plans]->SetPainting([this, k](PaperPainter& pp, const QRectF& area) {
        const ForceState& f = forces_->positions[k];
        // The crank's plan beside the group's in a wide view, below it in a narrow one.
        if (area.width() > area.height()) {
            const double split = area.width() * 0.68;
            PaintGroupForcePlan(pp, *analysis_, f,
                                QRectF(area.topLeft(), QSizeF(split, area.height())));
            PaintCrankForcePlan(pp, f,
                                QRectF(area.topLeft() + QPointF(split, 0),
                                       QSizeF(area.width() - split, area.height() * 0.6)));
        } else {
            const double split = area.height() * 0.68;
            PaintGroupForcePlan(pp, *analysis_, f,
                                QRectF(area.topLeft(), QSizeF(area.width(), split)));
            PaintCrankForcePlan(pp, f,
                                QRectF(area.topLeft() + QPointF(0, split),
                                       QSizeF(area.width(), area.height() - split)));
        }
    });
    views_[ForcePicture::Lever]->SetPainting([this, k](PaperPainter& pp, const QRectF& area) {
        PaintLever(pp, *analysis_, forces_->positions[k], area);
    });
    views_[ForcePicture::Diagram]->SetPainting([this](PaperPainter& pp, const QRectF& area) {
        PaintBalancingDiagram(pp, *analysis_, forces_->input, revolution_, area);
    });
    FillTable();
    figures_->setText(BalanceLines(*analysis_, forces_->positions[k]).join(QLatin1Char('\n')));
    for (QPushButton* b : buttons_) b->setEnabled(true);
}

void ForcePage::FillTable() {
    const auto& columns = ForceColumns(analysis_->input.kind);
    QStringList headers{QStringLiteral("№")};
    for (const ForceColumn& c : columns) headers << QString::fromUtf8(c.russian);
    table_->setColumnCount(headers.size());
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(int(forces_->positions.size()));
    for (int r = 0; r < int(forces_->positions.size()); ++r) {
        const ForceState& f = forces_->positions[r];
        for (int c = 0; c < headers.size(); ++c) {
            QTableWidgetItem* item = table_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(r, c, item);
            }
            item->setText(c == 0 ? QString::number(f.index)
                                 : PaperNumber(columns[c - 1].value(f), 6));
        }
    }
    table_->resizeColumnsToContents();
}

bool ForcePage::WriteFile(const QString& path, const std::string& bytes) {
    if (ReplaceFileContents(path.toStdString(), bytes)) return true;
    QMessageBox::warning(this, window()->windowTitle(),
                         QStringLiteral("Не удалось записать %1: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

bool ForcePage::ExportCsv(const QString& path) {
    if (!forces_) return false;
    return WriteFile(path, ForcesCsv(*analysis_, *forces_));
}

bool ForcePage::ExportSheet(const QString& path) {
    if (!forces_) return false;
    SheetOptions options = options_;
    options.planPosition = std::clamp(options.planPosition, 0, int(forces_->positions.size()) - 1);
    return WriteFile(path, ForcesSheetPdf(*analysis_, *forces_, options));
}

}  // namespace coursework
