// The window: the form, the checks shown next to the fields, the pictures, the table, the
// summary and the exports.
#include "coursework/kinematics_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>

#include "coursework/diagram_pictures.h"
#include "coursework/drawing_check.h"
#include "coursework/drawing_scales.h"
#include "coursework/field_messages.h"
#include "coursework/export_kinds.h"
#include "coursework/link_points.h"
#include "coursework/force_page.h"
#include "coursework/picture_view.h"
#include "coursework/position_columns.h"
#include "coursework/plan_pictures.h"
#include "coursework/position_table.h"
#include "coursework/sheet.h"
#include "platform/file_access.h"

namespace coursework {

namespace {

const char* const kNotANumber = "Введите число";
// What the pictures and the form need; smaller screens get the window maximised.
constexpr QSize kWantedSize{1340, 740};
// Room for the window manager's title bar and borders.
constexpr QSize kFrameRoom{40, 80};

// Points of interest as typed: "S2 AB 0,5; S3 BC 0,5 0,1" (name, link, share along, share aside).
bool ReadPoints(const QString& text, std::vector<LinkPoint>& points) {
    points.clear();
    const NumberReader typed = [](const std::string& t, double& v) {
        return ReadTypedNumber(QString::fromStdString(t), v);
    };
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty()) continue;
        std::vector<std::string> fields;
        // The link's name in either case.
        for (const QString& part : parts) {
            fields.push_back((fields.size() == 1 ? part.toUpper() : part).toStdString());
        }
        LinkPoint p;
        if (!LinkPointFromFields(fields, typed, p)) return false;
        points.push_back(p);
    }
    return true;
}

// The typed form of a default value.
QString Typed(double value) {
    return QString::fromStdString(FormatNumberRu(value));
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
    // The whole width of the form beside its vertical scroll bar: no horizontal one.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(std::max(360, formHolder->sizeHint().width() +
                                              scroll->verticalScrollBar()->sizeHint().width() +
                                              2 * scroll->frameWidth()));
    splitter->addWidget(scroll);

    auto* right = new QWidget;
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget;
    for (const PictureKind& kind : PictureKinds()) {
        views_[kind.picture] = new PictureView;
        tabs_->addTab(views_[kind.picture], QString::fromUtf8(kind.tab));
    }
    table_ = new QTableWidget;
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // Every column at its numbers' width, so that the table needs no horizontal scroll bar.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    tabs_->addTab(table_, QStringLiteral("Таблица положений"));
    tabs_->addTab(BuildCheck(), QStringLiteral("Проверка чертежа"));
    forces_ = new ForcePage;
    tabs_->addTab(forces_, QStringLiteral("Силовой анализ"));
    tabs_->setUsesScrollButtons(true);
    column->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    const std::vector<ExportKindInfo>& kinds = ExportKinds();
    for (int i = 0; i < int(kinds.size()); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kinds[i].button));
        b->setShortcut(QKeySequence(QString::fromLatin1(kinds[i].shortcut)));
        b->setToolTip(QString::fromLatin1(kinds[i].shortcut));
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
        const bool picture = tabs_->currentIndex() < int(PictureKinds().size());
        for (int i = 0; i < int(exportButtons_.size()); ++i) {
            if (ExportKinds()[i].ofShownPicture) exportButtons_[i]->setEnabled(picture && analysis_);
        }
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
    auto field = [&](Field f, const char* label, const QString& value) {
        auto* l = new QLabel(QString::fromUtf8(label));
        auto* e = new QLineEdit(value);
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
    const MechanismInput defaults;
    field(Field::Crank, "Кривошип OA, м", Typed(defaults.crank));
    field(Field::Coupler, "Шатун AB, м", Typed(defaults.coupler));
    field(Field::Rocker, "Коромысло BC, м", Typed(defaults.rocker));
    field(Field::PivotX, "Опора C: xC, м", Typed(defaults.pivotX));
    field(Field::PivotY, "Опора C: yC, м", Typed(defaults.pivotY));
    auto assembly = combo("Сборка", {"B слева от AC", "B справа от AC"});
    assemblyLabel_ = assembly.first;
    assembly_ = assembly.second;
    assembly_->setToolTip(QStringLiteral("Сторона прямой AC, если смотреть из A на C"));
    field(Field::Offset, "Смещение e, м (направляющая y = −e)", Typed(defaults.offset));
    heading("Движение");
    field(Field::Rpm, "Частота n₁, об/мин", Typed(defaults.rpm));
    direction_ =
        combo("Вращение кривошипа", {"против часовой стрелки", "по часовой стрелке"}).second;
    field(Field::Positions, "Число положений", QString::number(defaults.positions));
    start_ = combo("Положение 0", {"дальнее крайнее", "ближнее крайнее", "угол кривошипа"}).second;
    field(Field::StartAngle, "Угол кривошипа φ₁, °", Typed(defaults.startAngleDeg));
    heading("Точки на звеньях");
    const QString fourBarPoints =
        QString::fromStdString(WindowPointsText(DefaultPoints(MechanismKind::FourBar)));
    const QString sliderPoints =
        QString::fromStdString(WindowPointsText(DefaultPoints(MechanismKind::SliderCrank)));
    field(Field::Points, "Имя, звено, доля от A или C", fourBarPoints);
    edits_[Field::Points]->setMaximumWidth(220);
    edits_[Field::Points]->setToolTip(
        QStringLiteral("Например «S2 AB 0,5; S3 BC 0,5»; четвёртое число — смещение влево в "
                       "долях длины звена"));
    // The default points follow the mechanism: a slider-crank has no BC for S3.
    connect(mechanism_, &QComboBox::currentIndexChanged, this, [this, fourBar = fourBarPoints,
                                                                 slider = sliderPoints](int index) {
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
    heading("Лист");
    {
        SheetOptions stored;
        std::string text, error;
        if (ReadMeasuredFile(StoredFieldsPath().toStdString(), text, error)) {
            ReadStoredSheetText(text, stored);
        }
        auto sheetRow = [&](const char* label, QWidget* w) {
            grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
            grid->addWidget(w, row++, 1);
        };
        format_ = new QComboBox;
        format_->addItems({QStringLiteral("A3 (420 × 297)"), QStringLiteral("A1 (841 × 594)")});
        format_->setCurrentIndex(stored.format == SheetFormat::A1 ? 1 : 0);
        sheetRow("Формат", format_);
        scale_ = new QComboBox;
        scale_->addItem(QStringLiteral("по размеру"));
        scale_->setToolTip(QStringLiteral("По размеру — наибольший масштаб ряда, при котором план помещается"));
        for (const DrawingScale& d : StandardScales()) scale_->addItem(QString::fromStdString(d.Text()));
        scale_->setCurrentIndex(std::clamp(stored.scaleNumber, 0, scale_->count() - 1));
        sheetRow("Масштаб плана", scale_);
        poles_ = new QComboBox;
        poles_->addItems({QStringLiteral("общий полюс"), QStringLiteral("у каждого свой полюс")});
        sheetRow("Планы скоростей", poles_);
        accelerationPositions_ = new QLineEdit;
        accelerationPositions_->setMaximumWidth(140);
        accelerationPositions_->setToolTip(
            QStringLiteral("Номера через запятую; пусто — по одному в середине рабочего и "
                           "холостого хода"));
        sheetRow("Планы ускорений", accelerationPositions_);
        accelerationMessage_ = new QLabel;
        accelerationMessage_->setStyleSheet(QStringLiteral("color: #a00000"));
        accelerationMessage_->setWordWrap(true);
        accelerationMessage_->hide();
        grid->addWidget(accelerationMessage_, row++, 0, 1, 2);
        chords_ = new QCheckBox(QStringLiteral("Диаграммы ещё и методом хорд"));
        grid->addWidget(chords_, row++, 0, 1, 2);
        for (const TitleFieldInfo& t : TitleFieldInfos()) {
            auto* e = new QLineEdit(QString::fromStdString(stored.title.*t.field));
            e->setMaximumWidth(200);
            titleEdits_[t.key] = e;
            sheetRow(t.label, e);
            connect(e, &QLineEdit::textChanged, this, [this] {
                StoreSheetFields();
                Recompute();
            });
        }
        for (QComboBox* c : {format_, scale_}) {
            connect(c, &QComboBox::currentIndexChanged, this, [this] {
                StoreSheetFields();
                Recompute();
            });
        }
        connect(poles_, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
        connect(chords_, &QCheckBox::toggled, this, [this] { Recompute(); });
        connect(accelerationPositions_, &QLineEdit::textChanged, this, [this] { Recompute(); });
    }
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
    edits_[Field::Points]->setPlaceholderText(QString::fromStdString(WindowPointsText(
        DefaultPoints(fourBar ? MechanismKind::FourBar : MechanismKind::SliderCrank))));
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
        in.positions = int(positions);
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
        for (const InputProblem& p : CheckInput(in))
            AddProblem(problems, FieldOf(p.field), p.message);
    }
    ShowProblems(messages_, problems);

    // Nothing is computed from wrong values, and no numbers are shown that are not exact.
    const auto showNothing = [this](const QString& why) {
        analysis_.reset();
        for (auto& [picture, view] : views_) view->SetMessage(why);
        table_->setRowCount(0);
        summary_->setText(why);
        for (QPushButton* b : exportButtons_) b->setEnabled(false);
        if (forces_) forces_->SetAnalysis(std::nullopt, SheetOptions{});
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
    // The acceleration plans' positions: the typed ones when each is a position, else the
    // defaults with the message.
    const SheetOptions options = Options();
    QString wrong;
    for (const int p : options.accelerationPositions) {
        if (p < 0 || p >= n) wrong = QStringLiteral("Номера положений от 0 до %1").arg(n - 1);
    }
    if (options.accelerationPositions.empty() && !accelerationPositions_->text().trimmed().isEmpty()) {
        wrong = QStringLiteral("Ожидаются номера положений через запятую");
    }
    accelerationMessage_->setText(wrong);
    accelerationMessage_->setVisible(!wrong.isEmpty());
    QStringList defaults;
    for (const int p : DefaultAccelerationPositions(an)) defaults << QString::number(p);
    accelerationPositions_->setPlaceholderText(defaults.join(QStringLiteral(", ")));
    sheetOptions_ = options;
    if (!wrong.isEmpty()) sheetOptions_.accelerationPositions.clear();
    for (const PictureKind& kind : PictureKinds()) {
        views_[kind.picture]->SetPainting(PaintingOf(kind.picture, *analysis_, revolution_, sheetOptions_));
    }
    FillTable();
    UpdateCheck();
    summary_->setText(SummaryLines(an, k).join(QLatin1Char('\n')));
    if (forces_) forces_->SetAnalysis(analysis_, sheetOptions_);
    const bool picture = tabs_->currentIndex() < int(PictureKinds().size());
    for (int i = 0; i < int(exportButtons_.size()); ++i) {
        exportButtons_[i]->setEnabled(!ExportKinds()[i].ofShownPicture || picture);
    }
}

void KinematicsWindow::FillTable() {
    const Analysis& an = *analysis_;
    const std::vector<PositionColumn>& columns = PositionColumns(an.input.kind);
    QStringList headers{QString::fromUtf8(kPositionColumnRussian)};
    for (const PositionColumn& c : columns) headers << QString::fromUtf8(c.russian);
    table_->setColumnCount(headers.size());
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(int(an.positions.size()));
    for (int r = 0; r < int(an.positions.size()); ++r) {
        const PositionState& s = an.positions[r];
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
        for (int c = 0; c < int(columns.size()); ++c) {
            set(c + 1, TableNumber(columns[c].value(s)));
        }
    }
}

bool KinematicsWindow::WriteFile(const QString& path, const std::string& bytes) {
    // The one writer of the programs, given the name's bytes as the file system has them.
    const QByteArray name = QFile::encodeName(path);
    FileReplacement file(std::string(name.constData(), std::size_t(name.size())));
    if (!file.Write(bytes) || !file.Commit()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Не удалось записать %1: %2")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(file.Error()))));
        return false;
    }
    return true;
}

bool KinematicsWindow::ExportCsv(const QString& path, bool russian) {
    if (!analysis_) return false;
    return WriteFile(path, russian ? RussianCsv(*analysis_) : ProgramCsv(*analysis_));
}

// The sheet's options for the files: the first sheet is one of two while the forces' page holds
// a force analysis.
static SheetOptions FileOptions(SheetOptions options, const ForcePage* forces) {
    options.sheets = forces && forces->Current() ? 2 : 1;
    return options;
}

bool KinematicsWindow::ExportPicture(Picture picture, const QString& path, bool svg) {
    if (!analysis_) return false;
    const SheetOptions options = FileOptions(sheetOptions_, forces_);
    const Painting painting = PaintingOf(picture, *analysis_, revolution_, options);
    const QSizeF size = ExportSizeOf(picture, options);
    return WriteFile(path, svg ? SvgOf(painting, size, windowTitle()) : PngOf(painting, size, 200));
}

bool KinematicsWindow::ExportSheet(const QString& path) {
    if (!analysis_) return false;
    return WriteFile(path, SheetPdf(*analysis_, FileOptions(sheetOptions_, forces_)));
}

void KinematicsWindow::AskAndExport(int which) {
    const ExportKindInfo& kind = ExportKinds().at(which);
    const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(kind.dialogTitle),
                                                      QString::fromUtf8(kind.fileName),
                                                      QString::fromUtf8(kind.filter));
    if (path.isEmpty()) return;
    const auto picture = PictureKinds().at(std::clamp(tabs_->currentIndex(), 0,
                                                      int(PictureKinds().size()) - 1))
                             .picture;
    switch (kind.kind) {
        case ExportKind::Csv:
            ExportCsv(path, false);
            break;
        case ExportKind::RussianCsv:
            ExportCsv(path, true);
            break;
        case ExportKind::Svg:
            ExportPicture(picture, path, true);
            break;
        case ExportKind::Png:
            ExportPicture(picture, path, false);
            break;
        case ExportKind::Pdf:
            ExportSheet(path);
            break;
    }
}

SheetOptions KinematicsWindow::Options() const {
    SheetOptions o;
    o.format = format_->currentIndex() == 1 ? SheetFormat::A1 : SheetFormat::A3;
    o.scaleNumber = scale_->currentIndex();
    o.planPosition = planPosition_->value();
    o.commonVelocityPole = poles_->currentIndex() == 0;
    o.chords = chords_->isChecked();
    for (const QString& part :
         accelerationPositions_->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        if (!ok) return SheetOptions{o.format, o.planPosition, {}, o.commonVelocityPole, o.chords,
                                     o.scaleNumber, Title()};
        o.accelerationPositions.push_back(k);
    }
    o.title = Title();
    return o;
}

TitleFields KinematicsWindow::Title() const {
    TitleFields t;
    for (const TitleFieldInfo& info : TitleFieldInfos()) {
        t.*info.field = titleEdits_.at(info.key)->text().toStdString();
    }
    return t;
}

QString KinematicsWindow::StoredFieldsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/sheet.conf");
}

void KinematicsWindow::StoreSheetFields() {
    // Kept quietly: a folder that takes no file costs the student only the retyping.
    const QString path = StoredFieldsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    ReplaceFileContents(path.toStdString(), StoredSheetText(Options()));
}

// The check: the student's rows (position, quantity, mm and scale or the value), then the
// exact value and the deviation, marked beyond the teacher's limit.
namespace {
enum CheckColumn { kPos, kQuantity, kMm, kScale, kValue, kExact, kDeviation, kCheckColumns };
}  // namespace

QWidget* KinematicsWindow::BuildCheck() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Допуск, %")));
    limit_ = new QDoubleSpinBox;
    limit_->setRange(0.1, 100);
    limit_->setDecimals(1);
    limit_->setValue(5);
    top->addWidget(limit_);
    auto* add = new QPushButton(QStringLiteral("Добавить строку"));
    auto* remove = new QPushButton(QStringLiteral("Удалить строку"));
    top->addWidget(add);
    top->addWidget(remove);
    top->addStretch();
    column->addLayout(top);
    auto* hint = new QLabel(QStringLiteral(
        "Длина отрезка на своём плане (мм) и масштаб, которым он построен, или само значение "
        "в единицах СИ; рядом — точное значение и отклонение."));
    hint->setWordWrap(true);
    column->addWidget(hint);
    check_ = new QTableWidget(0, kCheckColumns);
    check_->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Величина"),
                                       QStringLiteral("На чертеже, мм"), QStringLiteral("μ"),
                                       QStringLiteral("Значение"), QStringLiteral("Точное"),
                                       QStringLiteral("Отклонение, %")});
    check_->verticalHeader()->hide();
    check_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    column->addWidget(check_, 1);
    connect(add, &QPushButton::clicked, this, [this] { AddCheckRow(0, "", {}, {}, {}); });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (check_->currentRow() >= 0) check_->removeRow(check_->currentRow());
    });
    connect(limit_, &QDoubleSpinBox::valueChanged, this, [this] { UpdateCheck(); });
    connect(check_, &QTableWidget::cellChanged, this, [this] { UpdateCheck(); });
    return page;
}

void KinematicsWindow::AddCheckRow(int position, const std::string& quantity,
                                   const QString& millimetres, const QString& scale,
                                   const QString& value) {
    updatingCheck_ = true;
    const int r = check_->rowCount();
    check_->insertRow(r);
    check_->setItem(r, kPos, new QTableWidgetItem(QString::number(position)));
    auto* choice = new QComboBox;
    const MechanismKind kind = analysis_ ? analysis_->input.kind : MechanismKind::FourBar;
    for (const PositionColumn& c : PositionColumns(kind)) {
        choice->addItem(QString::fromUtf8(c.russian), QString::fromUtf8(c.name));
    }
    const int at = choice->findData(QString::fromStdString(quantity));
    if (at >= 0) choice->setCurrentIndex(at);
    check_->setCellWidget(r, kQuantity, choice);
    connect(choice, &QComboBox::currentIndexChanged, this, [this] { UpdateCheck(); });
    check_->setItem(r, kMm, new QTableWidgetItem(millimetres));
    check_->setItem(r, kScale, new QTableWidgetItem(scale));
    check_->setItem(r, kValue, new QTableWidgetItem(value));
    for (const int c : {kExact, kDeviation}) {
        auto* item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        check_->setItem(r, c, item);
    }
    updatingCheck_ = false;
    UpdateCheck();
}

void KinematicsWindow::UpdateCheck() {
    if (updatingCheck_ || !check_) return;
    updatingCheck_ = true;
    for (int r = 0; r < check_->rowCount(); ++r) {
        auto text = [&](int c) { return check_->item(r, c) ? check_->item(r, c)->text() : QString(); };
        QTableWidgetItem* exact = check_->item(r, kExact);
        QTableWidgetItem* deviation = check_->item(r, kDeviation);
        exact->setText(QString());
        deviation->setText(QString());
        deviation->setBackground(QBrush());
        const auto* choice = static_cast<QComboBox*>(check_->cellWidget(r, kQuantity));
        MeasuredValue v;
        bool ok = false;
        v.position = text(kPos).trimmed().toInt(&ok);
        v.quantity = choice->currentData().toString().toStdString();
        double mm = 0, mu = 0;
        const bool fromDrawing = ReadTypedNumber(text(kMm), mm) && ReadTypedNumber(text(kScale), mu);
        if (fromDrawing) {
            v.value = mm * mu;
            check_->item(r, kValue)->setText(PaperNumber(v.value, 6));
        } else if (!ReadTypedNumber(text(kValue), v.value)) {
            continue;
        }
        if (!ok || !analysis_) continue;
        if (const std::string p = MeasuredValueProblem(v, *analysis_); !p.empty()) {
            deviation->setText(QString::fromStdString(p));
            continue;
        }
        const Comparison c = Compare(*analysis_, {v}).front();
        exact->setText(PaperNumber(c.exact, 6));
        deviation->setText(c.exactIsZero ? QStringLiteral("точное = 0") : PaperNumber(c.deviationPercent, 3));
        if (BeyondLimit(c, limit_->value())) deviation->setBackground(QColor(255, 200, 200));
    }
    updatingCheck_ = false;
}

}  // namespace coursework
