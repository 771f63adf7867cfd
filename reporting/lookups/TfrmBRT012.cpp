#include "reporting/lookups/TfrmBRT012.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "ui_TfrmBRT012.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
const char* const kColumns[] = {"RecID", "LinkCode", "Description1", "Units", "BarCode", "SuppCode", "Variant", "Singles"};
}  // namespace

TfrmBRT012::TfrmBRT012(QWidget* parent) : PickDialog(parent), ui(std::make_unique<Ui::TfrmBRT012>()) {
    ui->setupUi(this);
    ui->grdItems->setModel(&model_);
    ui->grdItems->verticalHeader()->hide();
    connect(ui->btnSelect, &QPushButton::clicked, this, &TfrmBRT012::Select);
    connect(ui->btnExit, &QPushButton::clicked, this, &TfrmBRT012::Exit);
    connect(ui->grdItems, &QTableView::doubleClicked, this, &TfrmBRT012::Select);
}

TfrmBRT012::~TfrmBRT012() = default;

void TfrmBRT012::showEvent(QShowEvent* e) {
    PickDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT012::FormShow() {
    ui->edStockCode->setText(xStockCode);
    ui->edDescription->setText(xDescription1);
    xReturnCode.clear();
    xReturnRecID = 0;
    xReturnUnits = 1;
    // A list that cannot be read closes the dialog rather than leaving an
    // error to escape the event loop.
    if (!BuildGrid()) reject();
}

bool TfrmBRT012::BuildGrid() {
    model_.clear();
    QStringList headers;
    for (const char* c : kColumns) headers << QLatin1String(c);
    model_.setHorizontalHeaderLabels(headers);
    BrtQuery q(QStringLiteral("Query1"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT RecID, StockCode, LinkCode, Description1, Units, Barcode, SuppCode, Variant, Singles "
                            "FROM STKMaster WITH (NOLOCK) WHERE CO = ") +
             sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND StockCode = ") +
             sg_Quoted(xStockCode) + QStringLiteral(" AND StockType <> ") + sg_Quoted(QStringLiteral("P")) +
             QStringLiteral(" AND Status <> ") + sg_Quoted(QStringLiteral("X")) + QStringLiteral(" ORDER BY Units DESC"));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKMaster :-") + kCR + e.message(),
                     QStringLiteral("BRT012"), QStringLiteral("BuildGrid"));
        return false;
    }
    for (; !q.Eof(); q.Next()) {
        QList<QStandardItem*> row;
        for (const char* c : kColumns) {
            const BrtField f = q.FieldByName(QLatin1String(c));
            auto* item = new QStandardItem(QLatin1String(c) == QLatin1String("Units") ? QString::number(f.AsFloat())
                                                                                      : f.AsString());
            row << item;
        }
        model_.appendRow(row);
    }
    ui->grdItems->setColumnHidden(0, true);
    ui->grdItems->resizeColumnsToContents();
    if (model_.rowCount() > 0) SetCurrentRow(0);
    ui->grdItems->setFocus();
    return true;
}

QString TfrmBRT012::Cell(int row, const QString& column) const {
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        if (column.compare(QLatin1String(kColumns[c]), Qt::CaseInsensitive) == 0)
            return model_.item(row, c) ? model_.item(row, c)->text() : QString();
    return QString();
}

void TfrmBRT012::SetCurrentRow(int row) { ui->grdItems->setCurrentIndex(model_.index(row, 0)); }
QString TfrmBRT012::HeaderStockCode() const { return ui->edStockCode->text(); }
QString TfrmBRT012::HeaderDescription() const { return ui->edDescription->text(); }

void TfrmBRT012::Select() {
    const int row = ui->grdItems->currentIndex().row();
    if (model_.rowCount() == 0 || row < 0) {
        xReturnCode.clear();
        xReturnRecID = 0;
        return;
    }
    xReturnCode = Cell(row, QStringLiteral("LinkCode"));
    xReturnRecID = Cell(row, QStringLiteral("RecID")).toInt();
    xReturnUnits = int(Cell(row, QStringLiteral("Units")).toDouble());
    accept();
}

void TfrmBRT012::Exit() {
    xReturnCode.clear();
    xReturnRecID = 0;
    xReturnUnits = 1;
    reject();
}
