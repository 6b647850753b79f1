// The window: the form, the checks shown next to the fields, the pictures, the table, the
// summary and the exports.
#include "coursework/kinematics_window.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "coursework/diagram_pictures.h"
#include "coursework/picture_view.h"
#include "coursework/plan_pictures.h"
#include "coursework/position_table.h"
#include "coursework/sheet.h"

namespace coursework {

namespace {

const char* const kNotANumber = "Введите число";
// What the pictures and the form need; smaller screens get the window maximised.
constexpr QSize kWantedSize{1340, 740};
// Room for the window manager's title bar and borders.
constexpr QSize kFrameRoom{40, 80};

// The paper sizes of the exported pictures, mm.
QSizeF ExportSize(Picture p) {
    switch (p) {
        case Picture::Positions:
            return {280, 200};
        case Picture::Velocities:
        case Picture::Accelerations:
            return {160, 160};
        case Picture::Diagrams:
            return {180, 260};
    }
    return {200, 200};
}

// Points of interest as typed: "S2 AB 0,5; S3 BC 0,5 0,1" (name, link, share along, share aside).
bool ReadPoints(const QString& text, std::vector<LinkPoint>& points) {
    points.clear();
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty()) continue;
        if (parts.size() < 3 || parts.size() > 4) return false;
        LinkPoint p;
        p.name = parts[0].toStdString();
        const QString link = parts[1].toUpper();
        if (link != QLatin1String("AB") && link != QLatin1String("BC")) return false;
        p.link = link == QLatin1String("AB") ? 2 : 3;
        if (!ReadTypedNumber(parts[2], p.along)) return false;
        if (parts.size() == 4 && !ReadTypedNumber(parts[3], p.aside)) return false;
        points.push_back(p);
    }
    return true;
}

Field FieldOf(InputField f) {
    switch (f) {
        case InputField::Crank:
            return Field::Crank;
        case InputField::Coupler:
            return Field::Coupler;
        case InputField::Rocker:
            return Field::Rocker;
        case InputField::Pivot:
            return Field::PivotX;
        case InputField::Offset:
            return Field::Offset;
        case InputField::Rpm:
            return Field::Rpm;
        case InputField::Positions:
            return Field::Positions;
        case InputField::StartAngle:
            return Field::StartAngle;
        case InputField::Points:
            return Field::Points;
    }
    return Field::Crank;
}

QString TableNumber(double v) {
    return PaperNumber(v, 6);
}

}  // namespace

bool ReadTypedNumber(const QString& text, double& value) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QChar(0x2212), QLatin1Char('-'));
    bool ok = false;
    value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

KinematicsWindow::KinematicsWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Кинематика своего механизма"));
    auto* splitter = new QSplitter(this);
    auto* formHolder = new QWidget;
    auto* grid = new QGridLayout(formHolder);
    BuildForm(grid);
    auto* scroll = new QScrollArea;
    scroll->setWidget(formHolder);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(360);
    splitter->addWidget(scroll);

    auto* right = new QWidget;
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget;
    const std::pair<Picture, const char*> pictures[] = {
        {Picture::Positions, "План положений"},
        {Picture::Velocities, "План скоростей"},
        {Picture::Accelerations, "План ускорений"},
        {Picture::Diagrams, "Кинематические диаграммы"}};
    for (const auto& [picture, title] : pictures) {
        views_[picture] = new PictureView;
        tabs_->addTab(views_[picture], QString::fromUtf8(title));
    }
    table_ = new QTableWidget;
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    tabs_->addTab(table_, QStringLiteral("Таблица положений"));
    column->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    const char* const names[] = {"Таблица CSV…", "CSV для Excel…", "Рисунок SVG…", "Рисунок PNG…",
                                 "Лист A3 в PDF…"};
    const char* const keys[] = {"Ctrl+T", "Ctrl+E", "Ctrl+G", "Ctrl+N", "Ctrl+P"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(names[i]));
        b->setShortcut(QKeySequence(QString::fromLatin1(keys[i])));
        b->setToolTip(QString::fromLatin1(keys[i]));
        connect(b, &QPushButton::clicked, this, [this, i] { AskAndExport(i); });
        buttons->addWidget(b);
        exportButtons_.push_back(b);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        const bool picture = tabs_->currentWidget() != table_;
        exportButtons_[2]->setEnabled(picture && analysis_);
        exportButtons_[3]->setEnabled(picture && analysis_);
    });
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int) { planPosition_->setValue(row); });

    resize(kWantedSize);
    Recompute();
    // The first value to type.
    edits_[Field::Crank]->setFocus();
}

void KinematicsWindow::ShowFitted() {
    const QSize room = screen()->availableGeometry().size();
    if (room.width() < kWantedSize.width() + kFrameRoom.width() ||
        room.height() < kWantedSize.height() + kFrameRoom.height()) {
        showMaximized();
    } else {
        show();
    }
}

void KinematicsWindow::BuildForm(QGridLayout* grid) {
    int row = 0;
    auto heading = [&](const char* text) {
        auto* l = new QLabel(QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(text)));
        grid->addWidget(l, row++, 0, 1, 2);
    };
    auto field = [&](Field f, const char* label, const char* value) {
        auto* l = new QLabel(QString::fromUtf8(label));
        auto* e = new QLineEdit(QString::fromUtf8(value));
        e->setMaximumWidth(140);
        auto* m = new QLabel;
        m->setWordWrap(true);
        m->setStyleSheet(QStringLiteral("color: #a00000"));
        m->hide();
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row++, 1);
        grid->addWidget(m, row++, 0, 1, 2);
        edits_[f] = e;
        messages_[f] = m;
        rowLabels_[f] = l;
        connect(e, &QLineEdit::textChanged, this, [this] { Recompute(); });
    };
    auto combo = [&](const char* label, std::initializer_list<const char*> items) {
        auto* l = new QLabel(QString::fromUtf8(label));
        auto* c = new QComboBox;
        for (const char* item : items) c->addItem(QString::fromUtf8(item));
        grid->addWidget(l, row, 0);
        grid->addWidget(c, row++, 1);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            ShowMechanismFields();
            Recompute();
        });
        return std::make_pair(l, c);
    };

    heading("Механизм");
    mechanism_ = combo("Вид", {"Шарнирный четырёхзвенник", "Кривошипно-ползунный"}).second;
    field(Field::Crank, "Кривошип OA, м", "0,1");
    field(Field::Coupler, "Шатун AB, м", "0,4");
    field(Field::Rocker, "Коромысло BC, м", "0,3");
    field(Field::PivotX, "Опора C: xC, м", "0,5");
    field(Field::PivotY, "Опора C: yC, м", "0");
    auto assembly = combo("Сборка", {"B слева от AC", "B справа от AC"});
    assemblyLabel_ = assembly.first;
    assembly_ = assembly.second;
    assembly_->setToolTip(QStringLiteral("Сторона прямой AC, если смотреть из A на C"));
    field(Field::Offset, "Смещение e, м (направляющая y = −e)", "0");
    heading("Движение");
    field(Field::Rpm, "Частота n₁, об/мин", "60");
    direction_ =
        combo("Вращение кривошипа", {"против часовой стрелки", "по часовой стрелке"}).second;
    field(Field::Positions, "Число положений", "12");
    start_ = combo("Положение 0", {"дальнее крайнее", "ближнее крайнее", "угол кривошипа"}).second;
    field(Field::StartAngle, "Угол кривошипа φ₁, °", "0");
    heading("Точки на звеньях");
    field(Field::Points, "Имя, звено, доля от A или C", "S2 AB 0,5; S3 BC 0,5");
    edits_[Field::Points]->setMaximumWidth(220);
    edits_[Field::Points]->setToolTip(
        QStringLiteral("Например «S2 AB 0,5; S3 BC 0,5»; четвёртое число — смещение влево в "
                       "долях длины звена"));
    // The default points follow the mechanism: a slider-crank has no BC for S3.
    connect(mechanism_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString fourBar = QStringLiteral("S2 AB 0,5; S3 BC 0,5");
        const QString slider = QStringLiteral("S2 AB 0,5");
        QLineEdit* points = edits_[Field::Points];
        if (points->text() == (index == 0 ? slider : fourBar)) {
            points->setText(index == 0 ? fourBar : slider);
        }
    });
    heading("Планы");
    auto* l = new QLabel(QStringLiteral("Положение для планов"));
    planPosition_ = new QSpinBox;
    planPosition_->setRange(0, 11);
    planPosition_->setValue(1);
    grid->addWidget(l, row, 0);
    grid->addWidget(planPosition_, row++, 1);
    connect(planPosition_, &QSpinBox::valueChanged, this, [this] { Recompute(); });
    heading("Итоги");
    summary_ = new QLabel;
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(summary_, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    ShowMechanismFields();
}

void KinematicsWindow::ShowMechanismFields() {
    const bool fourBar = mechanism_->currentIndex() == 0;
    for (const Field f : {Field::Rocker, Field::PivotX, Field::PivotY}) {
        edits_[f]->setVisible(fourBar);
        rowLabels_[f]->setVisible(fourBar);
    }
    assembly_->setVisible(fourBar);
    assemblyLabel_->setVisible(fourBar);
    edits_[Field::Offset]->setVisible(!fourBar);
    rowLabels_[Field::Offset]->setVisible(!fourBar);
    const bool angle = start_ && start_->currentIndex() == 2;
    edits_[Field::StartAngle]->setVisible(angle);
    rowLabels_[Field::StartAngle]->setVisible(angle);
    edits_[Field::Points]->setPlaceholderText(fourBar ? QStringLiteral("S2 AB 0,5; S3 BC 0,5")
                                                      : QStringLiteral("S2 AB 0,5"));
}

void KinematicsWindow::Recompute() {
    if (!planPosition_) return;  // still building the form
    MechanismInput in;
    in.kind = mechanism_->currentIndex() == 0 ? MechanismKind::FourBar : MechanismKind::SliderCrank;
    const bool fourBar = in.kind == MechanismKind::FourBar;
    std::map<Field, QString> problems;
    auto number = [&](Field f, double& target) {
        if (!ReadTypedNumber(edits_[f]->text(), target))
            problems[f] = QString::fromUtf8(kNotANumber);
    };
    number(Field::Crank, in.crank);
    number(Field::Coupler, in.coupler);
    if (fourBar) {
        number(Field::Rocker, in.rocker);
        number(Field::PivotX, in.pivotX);
        number(Field::PivotY, in.pivotY);
    } else {
        number(Field::Offset, in.offset);
    }
    in.assembly = assembly_->currentIndex() == 0 ? Assembly::Left : Assembly::Right;
    number(Field::Rpm, in.rpm);
    in.clockwise = direction_->currentIndex() == 1;
    double positions = 0;
    if (!ReadTypedNumber(edits_[Field::Positions]->text(), positions) ||
        positions != std::floor(positions) || std::fabs(positions) > 1e6) {
        problems[Field::Positions] = QStringLiteral("Введите целое число");
    } else {
        in.positions = (int)positions;
    }
    in.start = start_->currentIndex() == 0   ? StartKind::FarExtreme
               : start_->currentIndex() == 1 ? StartKind::NearExtreme
                                             : StartKind::CrankAngle;
    if (in.start == StartKind::CrankAngle) number(Field::StartAngle, in.startAngleDeg);
    if (!ReadPoints(edits_[Field::Points]->text(), in.points)) {
        problems[Field::Points] =
            QStringLiteral("Ожидается «имя звено доля», например S2 AB 0,5; звено AB или BC");
    }
    if (problems.empty()) {
        for (const InputProblem& p : CheckInput(in)) {
            QString& text = problems[FieldOf(p.field)];
            if (!text.isEmpty()) text += QLatin1Char('\n');
            text += QString::fromStdString(p.message);
        }
    }
    for (auto& [f, label] : messages_) {
        const auto it = problems.find(f);
        label->setVisible(it != problems.end());
        label->setText(it != problems.end() ? it->second : QString());
    }

    // Nothing is computed from wrong values, and no numbers are shown that are not exact.
    const auto showNothing = [this](const QString& why) {
        analysis_.reset();
        for (auto& [picture, view] : views_) view->SetMessage(why);
        table_->setRowCount(0);
        summary_->setText(why);
        for (QPushButton* b : exportButtons_) b->setEnabled(false);
    };
    if (!problems.empty()) {
        return showNothing(
            QStringLiteral("Расчёт не выполнен: исправьте значения, отмеченные "
                           "слева красным."));
    }

    analysis_ = Analyse(in);
    if (!analysis_->failure.empty()) {
        return showNothing(QStringLiteral("Расчёт не выполнен: ") +
                           QString::fromStdString(analysis_->failure));
    }
    revolution_ = Revolution(*analysis_);
    const int n = in.positions;
    {
        const QSignalBlocker block(planPosition_);
        planPosition_->setRange(0, n - 1);
    }
    const int k = planPosition_->value();
    const Analysis& an = *analysis_;
    views_[Picture::Positions]->SetPainting([this, k](PaperPainter& pp, const QRectF& area) {
        PaintPositionPlan(pp, *analysis_, revolution_, k, area);
    });
    views_[Picture::Velocities]->SetPainting([this, k](PaperPainter& pp, const QRectF& area) {
        PaintVelocityPlan(pp, *analysis_, k, area);
    });
    views_[Picture::Accelerations]->SetPainting([this, k](PaperPainter& pp, const QRectF& area) {
        PaintAccelerationPlan(pp, *analysis_, k, area);
    });
    views_[Picture::Diagrams]->SetPainting([this](PaperPainter& pp, const QRectF& area) {
        const double h = area.height() / 3;
        const DiagramKind kinds[] = {DiagramKind::Displacement, DiagramKind::Velocity,
                                     DiagramKind::Acceleration};
        for (int i = 0; i < 3; ++i) {
            double angleScale;
            PaintDiagram(pp, *analysis_, revolution_, kinds[i],
                         QRectF(area.left(), area.top() + i * h, area.width(), h), angleScale);
        }
    });
    FillTable();
    summary_->setText(SummaryLines(an, k).join(QLatin1Char('\n')));
    const bool picture = tabs_->currentWidget() != table_;
    for (int i = 0; i < (int)exportButtons_.size(); ++i) {
        exportButtons_[i]->setEnabled(i == 2 || i == 3 ? picture : true);
    }
}

void KinematicsWindow::FillTable() {
    const Analysis& an = *analysis_;
    const bool fourBar = an.input.kind == MechanismKind::FourBar;
    const QStringList headers =
        fourBar
            ? QStringList{"№",          "φ1, °",      "φ2, °", "φ3, °", "ω2, рад/с", "ω3, рад/с",
                          "ε2, рад/с²", "ε3, рад/с²", "xB, м", "yB, м", "vB, м/с",   "aB, м/с²"}
            : QStringList{"№",          "φ1, °", "φ2, °",   "ω2, рад/с",
                          "ε2, рад/с²", "sB, м", "vB, м/с", "aB, м/с²"};
    table_->setColumnCount(headers.size());
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount((int)an.positions.size());
    for (int r = 0; r < (int)an.positions.size(); ++r) {
        const PositionState& s = an.positions[r];
        const std::vector<double> values =
            fourBar ? std::vector<double>{s.phi1, s.phi2, s.phi3, s.omega2, s.omega3, s.eps2,
                                          s.eps3, s.B.x,  s.B.y,  s.vB,     s.aB}
                    : std::vector<double>{s.phi1, s.phi2, s.omega2, s.eps2, s.sB, s.vB, s.aB};
        auto set = [&](int c, const QString& text) {
            QTableWidgetItem* item = table_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(r, c, item);
            }
            item->setText(text);
        };
        set(0, QString::number(r));
        for (int c = 0; c < (int)values.size(); ++c) set(c + 1, TableNumber(values[c]));
    }
}

bool KinematicsWindow::WriteFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), (qint64)bytes.size()) != (qint64)bytes.size() || !file.commit()) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("Не удалось записать %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool KinematicsWindow::ExportCsv(const QString& path, bool russian) {
    if (!analysis_) return false;
    return WriteFile(path, russian ? RussianCsv(*analysis_) : ProgramCsv(*analysis_));
}

bool KinematicsWindow::ExportPicture(Picture picture, const QString& path, bool svg) {
    if (!analysis_) return false;
    const int k = planPosition_->value();
    const Analysis& an = *analysis_;
    const std::vector<PositionState>& rev = revolution_;
    const Painting painting = [&](PaperPainter& pp, const QRectF& area) {
        switch (picture) {
            case Picture::Positions:
                PaintPositionPlan(pp, an, rev, k, area);
                break;
            case Picture::Velocities:
                PaintVelocityPlan(pp, an, k, area);
                break;
            case Picture::Accelerations:
                PaintAccelerationPlan(pp, an, k, area);
                break;
            case Picture::Diagrams: {
                const double h = area.height() / 3;
                const DiagramKind kinds[] = {DiagramKind::Displacement, DiagramKind::Velocity,
                                             DiagramKind::Acceleration};
                for (int i = 0; i < 3; ++i) {
                    double angleScale;
                    PaintDiagram(pp, an, rev, kinds[i],
                                 QRectF(area.left(), area.top() + i * h, area.width(), h),
                                 angleScale);
                }
                break;
            }
        }
    };
    const QSizeF size = ExportSize(picture);
    return WriteFile(path, svg ? SvgOf(painting, size, windowTitle()) : PngOf(painting, size, 200));
}

bool KinematicsWindow::ExportSheet(const QString& path) {
    if (!analysis_) return false;
    return WriteFile(path, SheetPdf(*analysis_, planPosition_->value()));
}

void KinematicsWindow::AskAndExport(int which) {
    static const char* const titles[] = {"Таблица положений в CSV", "Таблица для Excel",
                                         "Рисунок в SVG", "Рисунок в PNG", "Лист A3 в PDF"};
    static const char* const filters[] = {"CSV (*.csv)", "CSV (*.csv)", "SVG (*.svg)",
                                          "PNG (*.png)", "PDF (*.pdf)"};
    static const char* const names[] = {"положения.csv", "положения-excel.csv", "рисунок.svg",
                                        "рисунок.png", "лист.pdf"};
    const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(titles[which]),
                                                      QString::fromUtf8(names[which]),
                                                      QString::fromUtf8(filters[which]));
    if (path.isEmpty()) return;
    const auto picture = static_cast<Picture>(std::max(0, tabs_->currentIndex()));
    switch (which) {
        case 0:
            ExportCsv(path, false);
            break;
        case 1:
            ExportCsv(path, true);
            break;
        case 2:
            ExportPicture(picture, path, true);
            break;
        case 3:
            ExportPicture(picture, path, false);
            break;
        case 4:
            ExportSheet(path);
            break;
    }
}

}  // namespace coursework
