#include "reporting/lookups/TfrmBRT010.h"
#include "core/ui/ModalRunner.h"

#include "core/BrtQuery.h"
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "reporting/lookups/TfrmBRT012.h"
#include "ui_TfrmBRT010.h"

#include <QKeyEvent>
#include <QTableView>

namespace {

constexpr const char* kScreen = "BRT010";

// Field and caption of the grid's columns, in the order shown; hidden ones
// carry no caption of the system's.
const struct {
    const char* field;
    const char* caption;
    bool hidden;
} kColumns[] = {
    {"StockCode", "Stock Code", false},       {"LinkCode", "Link Code", false},          {"StockType", "Stock Type", true},
    {"Description1", "Description #1", false}, {"Description2", "Description #2", true}, {"Onhand", "Onhand", false},
    {"Excl", "Selling Excl.", false},         {"Incl", "Selling Incl.", false},         {"LastCostExcl", "L/Cost Excl.", false},
    {"LastCostIncl", "L/Cost Incl.", false},  {"AvgCostExcl", "A/Cost Excl.", false},   {"AvgCostIncl", "A/Cost Incl.", false},
    {"SuppCode", "Suppliers Code", false},    {"Barcode", "BarCode", false},            {"DeptCode", "Dept.Code", false},
    {"RecID", "RecID", true},                 {"Units", "Units", true},                 {"SQMBox", "SQMBox", true},
};
const char* const kCostColumns[] = {"LastCostExcl", "LastCostIncl", "AvgCostExcl", "AvgCostIncl"};

}  // namespace

TfrmBRT010::TfrmBRT010(QWidget* parent) : PickDialog(parent), ui(std::make_unique<Ui::TfrmBRT010>()) {
    ui->setupUi(this);
    ui->grdItems->setScreenId(QLatin1String(kScreen));
    ui->pnlSearch->hide();
    connect(ui->edSearch, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!upperCase_) return;
        const int pos = ui->edSearch->cursorPosition();
        ui->edSearch->setText(t.toUpper());
        ui->edSearch->setCursorPosition(pos);
    });
    connect(ui->edSearch, &QLineEdit::returnPressed, this, [this] { btnSearchClick(); });
    connect(ui->btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(ui->btnSelect, &QPushButton::clicked, this, [this] { dxSelectClick(); });
    connect(ui->btnExit, &QPushButton::clicked, this, [this] { dxExitClick(); });
    connect(ui->btnStockCode, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("Stock Code")); });
    connect(ui->btnDescription, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("Description")); });
    connect(ui->btnGenericDesc, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("Generic Desc.")); });
    connect(ui->btnDepartment, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("Department.")); });
    connect(ui->btnBarcode, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("Barcode")); });
    connect(ui->btnSuppCode, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("Suppliers Code")); });
    connect(ui->btnOEM, &QPushButton::clicked, this, [this] { ShowSearch(QStringLiteral("OEM Number")); });
    connect(ui->btnRestore, &QPushButton::clicked, this, [this] { dxRestoreClick(); });
    connect(ui->btnCustomise, &QPushButton::clicked, this, [this] { dxCustomiseClick(); });
    connect(ui->grdItems->view(), &QAbstractItemView::doubleClicked, this, [this] { dxSelectClick(); });
}

TfrmBRT010::~TfrmBRT010() = default;

BrtGrid& TfrmBRT010::Grid() const { return *ui->grdItems; }
bool TfrmBRT010::SearchShown() const { return !ui->pnlSearch->isHidden(); }
QLineEdit* TfrmBRT010::SearchEdit() const { return ui->edSearch; }
QString TfrmBRT010::SearchLabel() const { return ui->lblSearch->text(); }
bool TfrmBRT010::HintShown() const { return !ui->lblHint->isHidden(); }

void TfrmBRT010::showEvent(QShowEvent* e) {
    PickDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmBRT010::clearOutputs() {
    xRecID = 0;
    xStockCode.clear();
    xLinkCode.clear();
    xDescription1.clear();
    xDescription2.clear();
    xStockType.clear();
}

void TfrmBRT010::FormShow() {
    clearOutputs();
    const QString start = xStartText.trimmed() == QLatin1String("?") ? QString() : xStartText.trimmed();
    // On-hand in whole packs with the item's quantity decimals; an item
    // without a pack size shows none rather than failing the query.
    sMainSQL = QStringLiteral(
                   "SELECT TOP(%1) T0.RecID, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, T0.Description2, "
                   "T0.DeptCode, T0.SuppCode, T0.Barcode, T0.LastCostExcl, T0.LastCostIncl, T0.AvgCostExcl, T0.AvgCostIncl, "
                   "T0.Units, T0.SQMBox, COALESCE(T1.Excl,0.00) AS Excl, COALESCE(T1.Incl,0.00) AS Incl, "
                   " FORMAT(ROUND(SUM(T2.Onhand)/NULLIF(T0.Units,0),0),CONCAT(")
                   .arg(kMaxRows) +
               sg_Quoted(QStringLiteral("N")) +
               QStringLiteral(",CAST(T0.QtyDecimal AS nvarchar(1)))) AS Onhand "
                              " FROM STKMaster T0 WITH (NOLOCK) "
                              " LEFT OUTER JOIN STKPrice T1 WITH (NOLOCK) ON T1.CO = T0.CO AND T1.Branch = T0.Branch "
                              " AND T1.StockCode = T0.StockCode AND T1.LinkCode = T0.LinkCode AND T1.PriceCode = ") +
               sg_Quoted(sfbrt_GetParamValue(QStringLiteral("CO"), 33)) +
               QStringLiteral(" LEFT OUTER JOIN STKBalance T2 WITH (NOLOCK) ON T2.CO = T0.CO AND T2.Branch = T0.Branch "
                              " AND T2.StockCode = T0.StockCode "
                              " WHERE T0.CO = ") +
               sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gStockBranch);
    if (!xSpecialStkType.trimmed().isEmpty())
        sMainSQL += QStringLiteral(" AND T0.StockType = ") + sg_Quoted(xSpecialStkType.trimmed());
    else
        sMainSQL += QStringLiteral(" AND T0.StockType <> ") + sg_Quoted(QStringLiteral("P"));
    if (!xSupplier.trimmed().isEmpty()) sMainSQL += QStringLiteral(" AND T0.Supplier = ") + sg_Quoted(xSupplier.trimmed());
    if (!start.isEmpty()) {
        const QString p = sg_QuotedLike(QStringLiteral("%"), start, QStringLiteral("%"));
        sMainSQL += QStringLiteral(" AND ( T0.StockCode LIKE %1 OR T0.Description1 LIKE %1 OR T0.Suppcode LIKE %1 OR "
                                   "T0.Barcode LIKE %1 ) ")
                        .arg(p);
    }
    sMainSQL += QStringLiteral(" AND T0.Status <> ") + sg_Quoted(QStringLiteral("X"));
    sGroupBy = QStringLiteral(
        " GROUP BY T0.RecID, T0.StockCode, T0.LinkCode, T0.StockType, T0.Description1, T0.Description2, T0.DeptCode, "
        "T0.SuppCode, T0.Barcode, T0.LastCostExcl, T0.LastCostIncl, T0.AvgCostExcl, T0.AvgCostIncl, T0.Units, T0.SQMBox, "
        "T1.Excl, T1.Incl, T0.QtyDecimal");
    sOrderBy = QStringLiteral(" ORDER BY T0.Description1");
    BuildGrid();

    BrtGrid& grid = Grid();
    for (const auto& c : kColumns) {
        grid.setCaption(QLatin1String(c.field), QLatin1String(c.caption));
        grid.setColumnVisible(QLatin1String(c.field), !c.hidden);
    }
    for (int i = 0; i < int(std::size(kColumns)); ++i) grid.moveColumn(QLatin1String(kColumns[i].field), i);
    grid.markDesignedLayout();
    try {
        sfbrt_LoadGridLayout(grid, QLatin1String(kScreen));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: SysSaveGrids :-") + kCR + e.message(),
                     QLatin1String(kScreen), QStringLiteral("FormShow"));
    }
    if (xShowCosts != QLatin1String("Y"))
        for (const char* c : kCostColumns) grid.setColumnVisible(QLatin1String(c), false);
    grid.view()->setFocus();
}

bool TfrmBRT010::BuildGrid(const QString& filter) {
    BrtQuery q(QStringLiteral("qryItems"), &gData.Brantel);
    q.SetSQL(sMainSQL + filter + sGroupBy + sOrderBy);
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("800001"), QStringLiteral("SQL Error Reading STKMASTER") + kCR + e.message(),
                     QLatin1String(kScreen), QStringLiteral("BuildGrid"));
        Grid().setResultSet(brt::db::ResultSet());
        return false;
    }
    Grid().setResultSet(q.Data());
    q.Close();
    if (Grid().filteredRowCount() > 0) Grid().goFirst();
    Grid().view()->setFocus();
    return true;
}

void TfrmBRT010::ShowSearch(const QString& label) {
    ui->lblSearch->setText(label);
    const bool words = label == QLatin1String("Description") || label == QLatin1String("Generic Desc.");
    ui->lblHint->setVisible(words);
    // A generic description is typed as it is written; codes in capitals.
    const bool generic = label == QLatin1String("Generic Desc.");
    if (generic) ui->edSearch->clear();
    upperCase_ = !generic;
    ui->pnlSearch->show();
    ui->edSearch->setFocus();
}

QString TfrmBRT010::oemFilter(const QString& text) const {
    BrtQuery q(QStringLiteral("qryOEM"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [StockCode] FROM STKMstManufItems WITH (NOLOCK) WHERE [CO] = ") + sg_Quoted(gCO) +
             QStringLiteral(" AND [Branch] = ") + sg_Quoted(gStockBranch) + QStringLiteral(" AND [OEMNumber] LIKE ") +
             sg_QuotedLike(QString(), text, QStringLiteral("%")));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100-01"), QStringLiteral("SQL Error on Table: ") + QStringLiteral("STKMstManufItems") +
                                                   QStringLiteral(" :-") + kCR + e.message(),
                     QStringLiteral("BrtQuery"), QStringLiteral("Find_OEMNumbers"));
        return QString();
    }
    QStringList codes;
    for (; !q.Eof(); q.Next()) codes << sg_Quoted(q.Fields(0).AsString());
    // No maker's number matches: no item does either.
    if (codes.isEmpty()) return QStringLiteral(" AND 1 = 0");
    return QStringLiteral(" AND T0.[StockCode] IN (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString TfrmBRT010::SearchFilter(const QString& label, const QString& typed) const {
    const QString x = typed.trimmed();
    if (x.isEmpty()) return QString();
    const QString contains = sg_QuotedLike(QStringLiteral("%"), x, QStringLiteral("%"));
    if (label == QLatin1String("Stock Code"))
        return QStringLiteral(" AND ( (T0.STOCKCODE LIKE %1 ) OR (  T0.LINKCODE LIKE %1) )").arg(contains);
    if (label == QLatin1String("Description") || label == QLatin1String("Generic Desc.")) {
        if (x.contains(QLatin1Char('+'))) return sg_BuildSearchFilter(x, QStringLiteral("DESCRIPTION1"));
        return QStringLiteral(" AND T0.DESCRIPTION1 LIKE ") +
               (label == QLatin1String("Description") ? sg_QuotedLike(QString(), x, QStringLiteral("%")) : contains);
    }
    if (label == QLatin1String("Department.")) return QStringLiteral(" AND T0.DEPTCODE LIKE ") + sg_QuotedLike(QString(), x, QStringLiteral("%"));
    if (label == QLatin1String("Barcode")) return QStringLiteral(" AND T0.BARCODE LIKE ") + contains;
    if (label == QLatin1String("Suppliers Code")) return QStringLiteral(" AND T0.SUPPCODE LIKE ") + contains;
    if (label == QLatin1String("OEM Number")) return oemFilter(x);
    return QString();
}

void TfrmBRT010::btnSearchClick() {
    const QString x = ui->edSearch->text().trimmed();
    ui->pnlSearch->hide();
    if (x.isEmpty()) return;
    const QString filter = SearchFilter(ui->lblSearch->text(), x);
    if (!filter.isEmpty()) BuildGrid(filter);
}

void TfrmBRT010::btnCancelClick() {
    ui->pnlSearch->hide();
    Grid().view()->setFocus();
}

void TfrmBRT010::dxRestoreClick() { BuildGrid(); }

void TfrmBRT010::dxCustomiseClick() { sfbrt_CustomiseGrid(Grid(), QLatin1String(kScreen)); }

void TfrmBRT010::takeRow(int row) {
    const BrtGrid& g = Grid();
    xRecID = g.cellValue(row, QStringLiteral("RecID")).toInt();
    xStockCode = g.cellValue(row, QStringLiteral("StockCode")).toString();
    xLinkCode = g.cellValue(row, QStringLiteral("LinkCode")).toString();
    xDescription1 = g.cellValue(row, QStringLiteral("Description1")).toString();
    xDescription2 = g.cellValue(row, QStringLiteral("Description2")).toString();
    xStockType = g.cellValue(row, QStringLiteral("StockType")).toString();
    xUnits = int(g.cellValue(row, QStringLiteral("Units")).toDouble());
    xSQMBox = g.cellValue(row, QStringLiteral("SQMBox")).toDouble();
}

bool TfrmBRT010::showChildren() {
    TfrmBRT012 linked(this);
    linked.xStockCode = xStockCode;
    linked.xDescription1 = xDescription1;
    sg_RunModal(linked);
    if (linked.xReturnRecID <= 0) return false;
    BrtQuery q(QStringLiteral("qryLinked"), &gData.Brantel);
    q.SetSQL(QStringLiteral("SELECT [RecID], [StockCode], [LinkCode], [Description1], [Description2], [StockType] FROM "
                            "STKMaster WITH (NOLOCK) WHERE [RecID] = ") +
             sg_Quoted(QString::number(linked.xReturnRecID)));
    try {
        q.Open();
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("800001"), QStringLiteral("SQL Error Reading : STKMaster") + kCR + e.message(),
                     QStringLiteral("BrtQuery"), QStringLiteral("ShowChildren"));
        return false;
    }
    if (q.Eof()) return false;
    xRecID = q.FieldByName(QStringLiteral("RecID")).AsInteger();
    xStockCode = q.FieldByName(QStringLiteral("StockCode")).AsString();
    xLinkCode = q.FieldByName(QStringLiteral("LinkCode")).AsString();
    xDescription1 = q.FieldByName(QStringLiteral("Description1")).AsString();
    xDescription2 = q.FieldByName(QStringLiteral("Description2")).AsString();
    xStockType = q.FieldByName(QStringLiteral("StockType")).AsString();
    return true;
}

void TfrmBRT010::dxSelectClick() {
    if (SearchShown()) {
        btnSearchClick();
        return;
    }
    const int row = Grid().currentDataRow();
    if (row < 0) {
        clearOutputs();
        reject();
        return;
    }
    takeRow(row);
    if (xStockType != QLatin1String("P")) {
        accept();
        return;
    }
    // A parent stands for its packs: the one chosen is the item.
    if (showChildren()) accept();
}

void TfrmBRT010::dxExitClick() {
    if (SearchShown()) {
        ui->pnlSearch->hide();
        return;
    }
    reject();
}

void TfrmBRT010::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ui->edSearch->hasFocus())
                btnSearchClick();
            else
                dxSelectClick();
            return;
        case Qt::Key_Escape: dxExitClick(); return;
        case Qt::Key_F2: ShowSearch(QStringLiteral("Stock Code")); return;
        case Qt::Key_F3: ShowSearch(ctrl ? QStringLiteral("Generic Desc.") : QStringLiteral("Description")); return;
        case Qt::Key_F4: ShowSearch(QStringLiteral("Department.")); return;
        case Qt::Key_F5: ShowSearch(QStringLiteral("Barcode")); return;
        case Qt::Key_F6: ShowSearch(QStringLiteral("Suppliers Code")); return;
        case Qt::Key_F11: dxCustomiseClick(); return;
        case Qt::Key_R:
            if (ctrl) {
                dxRestoreClick();
                return;
            }
            break;
        default: break;
    }
    PickDialog::keyPressEvent(e);
}
