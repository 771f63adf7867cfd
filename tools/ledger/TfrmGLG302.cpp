#include "tools/ledger/TfrmGLG302.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "core/ui/SysFuncUi.h"
#include "core/ui/TfrmBRT710.h"
#include "reporting/run/ReportRunner.h"
#include "reporting/run/SysReport.h"
#include "reporting/run/SysTempTables.h"
#include "tools/accounts/AccountsLedger.h"
#include "reporting/run/ReportRunLock.h"
#include "tools/accounts/ToolFormParts.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kProgram = QStringLiteral("GLG302");
const QString kReversalTitle = QStringLiteral("Transaction Reversal");

QString q(const QString& v) { return sg_Quoted(v); }
QString qn(double v) { return sg_Quoted(sld_ShortNumber(v)); }

// The print tables: as wide as the ledger columns they receive.
std::vector<WorkColumn> printColumns(bool detail) {
    std::vector<WorkColumn> c = {
        {"CO", "C", 10},        {"GLAccNo", "C", 20},    {"GLSubAccNo", "I", 0},   {"GLTrace", "I", 0},     {"AP", "I", 0},
        {"TranDate", "C", 10},  {"TxTp", "C", 6},        {"Details", "C", 100},    {"Debit", "F", 0},       {"Credit", "F", 0},
        {"Amount", "F", 0},     {"DrCr", "C", 1},        {"SourceBranch", "C", 10}, {"Remarks", "C", 50},   {"Account", "C", 20},
        {"DocNo", "C", 20},     {"Ref1", "C", 50},       {"Ref2", "C", 50},        {"Ref3", "C", 50},
    };
    if (detail) c.push_back({"GLAccName", "C", 50});
    for (const WorkColumn& w : std::vector<WorkColumn>{{"DTODate", "C", 10},    {"DTOTime", "C", 8},      {"DTOUser", "C", 10},
                                                       {"DTOMacID", "C", 20},   {"DocTxTp", "C", 6},      {"CostCenter", "C", 10},
                                                       {"Reversal", "C", 1},    {"Recon", "C", 1},        {"ReconDate", "C", 10},
                                                       {"PostingDate", "C", 10}, {"VATCode", "C", 10},    {"VATAmount", "F", 0},
                                                       {"ReconNo", "I", 0}})
        c.push_back(w);
    return c;
}

// A ledger line as the reversal and the print read it.
struct TraceLine {
    int recID = 0;
    QVariantMap v;
    QString text(const char* name) const { return v.value(QLatin1String(name)).toString(); }
    double number(const char* name) const { return v.value(QLatin1String(name)).toDouble(); }
};

std::vector<TraceLine> linesOf(const brt::db::ResultSet& rs) {
    std::vector<TraceLine> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        TraceLine l;
        for (int c = 0; c < rs.columnCount(); ++c) l.v.insert(rs.columns()[size_t(c)].name, rs.value(r, c));
        l.recID = l.v.value(QStringLiteral("RecID")).toInt();
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace

TfrmGLG302::TfrmGLG302(QWidget* parent) : QWidget(parent) {
    // The opener's trace, period, branch and type, taken as the window is made.
    openTrace_ = gRetInteger[1];
    sAP = gRetInteger[2];
    sSourceBranch = gRetText[1].trimmed() == QLatin1String("*ALL*") ? QString() : gRetText[1].trimmed();
    sTxTp = gRetText[2].trimmed();
    sg_ClearReturnVars(QString());
    setWindowTitle(gNewFormTitle.trimmed().isEmpty() ? QStringLiteral("General Ledger : Transaction Posting Trace") : gNewFormTitle);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    edGLTrace = new QLineEdit(this);
    edGLTrace->setReadOnly(true);
    header->addRow(QStringLiteral("GL Trace No."), edGLTrace);
    cmbBranch = new BrtComboBox(this);
    header->addRow(QStringLiteral("Source Branch"), cmbBranch);
    lblReversal = new QLabel(QStringLiteral("  * Reversed  *  "), this);
    lblReversal->setStyleSheet(QStringLiteral("color: white; background: #b00000; font-weight: bold"));
    lblReversal->hide();
    header->addRow(QString(), lblReversal);
    layout->addLayout(header);
    auto* body = new QHBoxLayout;
    grid_ = new BrtGrid(this);
    grid_->setScreenId(kProgram);
    grid_->setFooterSums({QStringLiteral("Debit"), QStringLiteral("Credit")});
    grid_->setFooter(QStringLiteral("Description"), GridFooterKind::Text, QStringLiteral("Posting Total"));
    body->addWidget(grid_, 1);
    nav_ = new NavBar(this);
    QGroupBox* options = nav_->addGroup(QStringLiteral("dxOptions"), QStringLiteral("Options"));
    nav_->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { close(); });
    utilities_ = nav_->addGroup(QStringLiteral("dxUtilities"), QStringLiteral("Utilities"));
    nav_->addItem(utilities_, QStringLiteral("dxReverseEntry"), QStringLiteral("Reverse Entry"), [this] { ReverseEntry(); });
    nav_->addItem(utilities_, QStringLiteral("dxPrintTrace"), QStringLiteral("Print Trace"), [this] { PrintTrace(); });
    nav_->addItem(utilities_, QStringLiteral("dxRemoveVAT"), QStringLiteral("Remove VAT"), [this] { RemoveVAT(selectedRow()); });
    nav_->addItem(utilities_, QStringLiteral("dxChangeGLAccNo"), QStringLiteral("Change Line Detl."), [this] { OpenLineDetail(); });
    nav_->addItem(utilities_, QStringLiteral("dxChangeDate"), QStringLiteral("Change Date"), [this] { OpenChangeDate(); });
    nav_->addItem(utilities_, QStringLiteral("dxViewAudit"), QStringLiteral("Amendment Audit"), [this] { ViewAudit(); });
    body->addWidget(nav_);
    layout->addLayout(body, 1);
    buildPanels(layout);
    status_ = acc_StatusBar(this, layout, kProgram);
    acc_Shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ReverseEntry(); });
    acc_Shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintTrace(); });
    acc_Shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { ClearTrace(); });
    const auto selected = [this] { return selectedRow(); };
    acc_Shortcut(this, Qt::Key_F7, [this, selected] { RemoveVAT(selected()); });
    acc_Shortcut(this, Qt::Key_F4, [this, selected] {
        ChangeBranch(selected(), sg_GetCode(cmbBranch->currentText(), QStringLiteral("-"), QStringLiteral("Y")).trimmed());
    });
    acc_Shortcut(this, Qt::Key_F12, [this] { ViewAudit(); });
    acc_Shortcut(this, Qt::Key_F2, [this] { OpenLineDetail(); });
    acc_Shortcut(this, Qt::Key_F3, [this] { OpenChangeDate(); });
    acc_Shortcut(this, Qt::Key_Escape, [this] {
        if (cmbBranch->isEnabled() && cmbBranch->hasFocus()) cmbBranch->setEnabled(false);
        else close();
    });
    resize(1100, 480);
}

TfrmGLG302::~TfrmGLG302() = default;

void TfrmGLG302::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    sg_AddWindowMenuItem(this, QStringLiteral("Technical Reference"), [] { sfbrt_ShowFormHelp(kProgram); });
    if (!shown_) FormShow();
}

void TfrmGLG302::closeEvent(QCloseEvent* e) { QWidget::closeEvent(e); }

void TfrmGLG302::toolbarKeyPress(QObject*, int key) {
    if (key == kKeyGridRestore) Load();
    else if (key == kKeyGridExcel) sfbrt_ExportGridToExcel(*grid_, kProgram);
    else grid_->handleToolbarKey(key);
}

int TfrmGLG302::selectedRow() const {
    const std::vector<int> rows = grid_->filteredRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == grid_->currentDataRow()) return int(i);
    return 0;
}

int TfrmGLG302::trace() const { return edGLTrace->text().toInt(); }

QString TfrmGLG302::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmGLG302::setStatus(const QString& kind, const QString& text) { sg_SetStatusPanel(kind, text, status_, 1); }

bool TfrmGLG302::ReversedShown() const { return reversed_; }

bool TfrmGLG302::UtilitiesShown() const { return !utilities_->isHidden(); }

int TfrmGLG302::RowCount() const { return grid_->dataModel() ? int(grid_->filteredRows().size()) : 0; }

QVariant TfrmGLG302::Value(int row, const QString& column) const {
    const std::vector<int> rows = grid_->filteredRows();
    if (row < 0 || row >= int(rows.size())) return {};
    return grid_->dataModel()->resultSet().value(rows[size_t(row)], column);
}

void TfrmGLG302::FormShow() {
    shown_ = true;
    sg_ClearStatusPanel(status_, 1);
    edGLTrace->setText(QString::number(openTrace_));
    try {
        sld_LoadCombo(QStringLiteral("SYSBranch"), *cmbBranch, QStringLiteral("N"), QStringLiteral("Y"));
    } catch (const std::exception&) {
    }
    int item = -1;
    for (int i = 0; i < cmbBranch->count() && !sSourceBranch.isEmpty(); ++i)
        if (sg_GetCode(cmbBranch->itemText(i), QStringLiteral("-"), QStringLiteral("Y")).trimmed() == sSourceBranch) item = i;
    if (!sSourceBranch.isEmpty()) {
        cmbBranch->setCurrentIndex(item);
        cmbBranch->setEnabled(false);
    } else if (cmbBranch->count()) {
        cmbBranch->setCurrentIndex(0);
        sSourceBranch = sg_GetCode(cmbBranch->itemText(0), QStringLiteral("-"), QStringLiteral("Y")).trimmed();
    }
    grid_->setPrintTitle(QStringLiteral("GLG302 - GL Transaction Trace Details : ") + edGLTrace->text());
    Load();
}

QString TfrmGLG302::traceFilter(const QString& p) const {
    QString sql = QStringLiteral(" WHERE ") + p + QStringLiteral("CO = ") + q(gCO) + QStringLiteral(" AND ") + p + QStringLiteral("GLTrace = ") +
                  q(QString::number(trace()));
    if (sAP != 0) sql += QStringLiteral(" AND ") + p + QStringLiteral("AP = ") + q(QString::number(sAP));
    if (!sTxTp.isEmpty()) sql += QStringLiteral(" AND ") + p + QStringLiteral("TxTp = ") + q(sTxTp);
    return sql;
}

bool TfrmGLG302::Load() {
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT T0.*, T1.Description, T1.AllowJnls, T1.ControlAcc FROM GLGAccTxans T0 "
                                                      "INNER JOIN GLGAccMaster T1 ON T0.CO = T1.CO AND T1.GLAccNo = T0.GLAccNo") +
                                       traceFilter(QStringLiteral("T0.")) + QStringLiteral(" ORDER BY T0.RecID"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-001"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    // The VAT code as "[code] : rate%", blank without a code.
    const int vatColumn = rs.indexOf(QStringLiteral("VATCode"));
    for (int r = 0; r < rs.rowCount() && vatColumn >= 0; ++r) {
        const QString code = rs.value(r, vatColumn).toString().trimmed();
        if (!code.isEmpty())
            rs.setValue(r, vatColumn, QStringLiteral("[") + code + QStringLiteral("] : ") +
                                          sld_ShortNumber(sfbrt_GetVATRate(code, QString())) + QLatin1Char('%'));
    }
    grid_->setResultSet(rs);
    // The trace's columns in their order; the rest of the line stays hidden.
    const QStringList shown = {"TranDate", "TxTp",    "GLAccNo",   "Description", "Debit",      "Credit",  "Details", "SourceBranch",
                               "Remarks",  "Ref1",    "VATCode",   "VATAmount",   "ControlAcc", "DTODate", "DTOTime", "DTOUser"};
    for (const brt::db::ColumnDef& c : rs.columns())
        grid_->setColumnVisible(c.name, shown.contains(c.name, Qt::CaseInsensitive));
    for (int i = 0; i < shown.size(); ++i) grid_->moveColumn(shown[i], i);
    const std::pair<const char*, const char*> captions[] = {
        {"TranDate", "Date"},          {"TxTp", "Txan.Type"},          {"GLAccNo", "GL.Account"},         {"Ref1", "Reference #1"},
        {"SourceBranch", "Source Branch"}, {"ControlAcc", "Control Acc"}, {"DTODate", "TimeStamp: Date"}, {"DTOTime", "TimeStamp: Time"},
        {"DTOUser", "TimeStamp: User"},
    };
    for (const auto& [name, caption] : captions) grid_->setCaption(QLatin1String(name), QLatin1String(caption));
    if (rs.rowCount() == 0) return true;
    sSourceBranch = rs.value(0, QStringLiteral("SourceBranch")).toString().trimmed();
    reversed_ = rs.value(0, QStringLiteral("Reversal")).toString() == QLatin1String("Y");
    lblReversal->setVisible(reversed_);
    utilities_->setVisible(!reversed_);
    grid_->setFocus();
    return true;
}

bool TfrmGLG302::ReverseEntry() {
    sg_ClearStatusPanel(status_, 1);
    // A reversed trace (and a reversal) offers no reversal.
    if (reversed_) return false;
    if (RowCount() == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Nothing to Reverse on Trace ") + edGLTrace->text());
        return false;
    }
    for (int r = 0; r < RowCount(); ++r)
        if (Value(r, QStringLiteral("ControlAcc")).toString() == QLatin1String("Y")) {
            setStatus(QStringLiteral("Error"), QStringLiteral("Cannot Reverse Entry that contains a CONTROL Account"));
            return false;
        }
    const int n = trace();
    bool intoCurrent = false;
    if (!sld_ValidAP(Value(0, QStringLiteral("TranDate")).toString())) {
        if (!sg_AskYesNo(kReversalTitle, QStringLiteral("The Period for the above transaction is closed ") + kCR +
                                             QStringLiteral("Do You Wish to Reverse It into the Current Period ?")))
            return false;
        intoCurrent = true;
    }
    if (!sg_AskYesNo(kReversalTitle, QStringLiteral("REVERSE Transaction ?"))) return false;
    // The lines shown, read again: the load's filter, so a trace opened for
    // any period reverses what it shows.
    std::vector<TraceLine> lines;
    try {
        lines = linesOf(gData.Brantel.OpenDataSet(QStringLiteral("SELECT T0.* FROM GLGAccTxans T0 WITH (NOLOCK) INNER JOIN GLGAccMaster T1 "
                                                                 "ON T0.CO = T1.CO AND T1.GLAccNo = T0.GLAccNo") +
                                                  traceFilter(QStringLiteral("T0.")) + QStringLiteral(" ORDER BY T0.RecID")));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-006"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kProgram, kProgram);
        return false;
    }
    if (lines.empty()) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Nothing to Reverse on Trace ") + QString::number(n));
        return false;
    }
    for (const TraceLine& l : lines)
        if (l.text("Reversal") == QLatin1String("Y")) {
            setStatus(QStringLiteral("Error"), QStringLiteral("Trace ") + QString::number(n) + QStringLiteral(" has already been Reversed"));
            return false;
        }
    try {
        sGLTrace = sld_GenerateDocNo(gCO, gLedgerBranch, QStringLiteral("GLG"), QStringLiteral("GLGTRC")).toInt();
    } catch (const std::exception&) {
        sGLTrace = 0;
    }
    if (sGLTrace == 0) {
        sg_ShowError(QStringLiteral("302-005"), QStringLiteral("Error Generating GL Trace Number"), kProgram,
                     QStringLiteral("dxReverseEntryClick"));
        return false;
    }
    const QString ap = QString::number(intoCurrent ? gAP : 0), today = sg_GetDate(0);
    const QString refusal = QStringLiteral("Trace ") + QString::number(n) + QStringLiteral(" has already been Reversed");
    LedgerChange change;
    for (const TraceLine& l : lines) {
        // The mark first: a line another user reversed meanwhile fails the
        // whole reversal.
        change.guard(QStringLiteral("UPDATE GLGAccTxans SET Reversal = 'Y', Ref3 = ") +
                         q((QStringLiteral("Reversed To Trace: ") + QString::number(sGLTrace)).left(50)) +
                         QStringLiteral(" WHERE RecID = ") + q(QString::number(l.recID)) + QStringLiteral(" AND Reversal <> 'Y'"),
                     1, refusal);
        const bool debit = l.text("DrCr") == QLatin1String("D");
        const double amount = l.number("Amount");
        const QStringList values = {
            q(l.text("CO")),
            q(l.text("Branch")),
            q(l.text("GLAccNo")),
            q(l.text("GLSubAccNo")),
            q(QString::number(sGLTrace)),
            intoCurrent ? q(ap) : q(l.text("AP")),
            intoCurrent ? q(today) : q(l.text("TranDate")),
            q(l.text("TxTp")),
            q((QStringLiteral("(Reversed) ") + l.text("Details").trimmed()).left(50)),
            qn(debit ? 0 : amount),
            qn(debit ? amount : 0),
            qn(amount),
            q(debit ? QStringLiteral("C") : QStringLiteral("D")),
            q(l.text("SourceBranch")),
            q((QStringLiteral("(Reversed) ") + l.text("Remarks").trimmed()).left(50)),
            q(l.text("Account")),
            q(l.text("DocNo")),
            q(l.text("Ref1")),
            q(l.text("Ref2")),
            q(QStringLiteral("GLTrace Reversal : ") + QString::number(n)),
            q(l.text("VATCode")),
            qn(l.number("VATAmount")),
            q(today),
            q(sg_GetTime()),
            q(gUserCode),
            q(gMacID),
            q(l.text("DocTxTp")),
            q(l.text("CostCenter")),
            q(QStringLiteral("Y")),
            q(QStringLiteral("N")),
            q(QString()),
            q(l.text("PostingDate")),
        };
        change.add(QStringLiteral("INSERT INTO GLGAccTxans ( [CO], [Branch], [GLAccNo], [GLSubAccNo], [GLTrace], [AP], [TranDate], [TxTp], "
                                  "[Details], [Debit], [Credit], [Amount], [DrCr], [SourceBranch], [Remarks], [Account], [DocNo], [Ref1], "
                                  "[Ref2], [Ref3], [VATCode], [VATAmount], [DTODate], [DTOTime], [DTOUser], [DTOMacID], [DocTxTp], "
                                  "[CostCenter], [Reversal], [Recon], [ReconDate], [PostingDate] ) VALUES ( ") +
                   values.join(QStringLiteral(", ")) + QStringLiteral(" )"));
    }
    if (!acc_RunLedgerChange(change)) {
        if (gLastError == refusal) setStatus(QStringLiteral("Error"), refusal);
        return false;
    }
    gRefreshEnquiry = 1;
    sg_ShowMessage(QStringLiteral("Transaction Reversed") + kCR + QStringLiteral("New Trace Number : ") + QString::number(sGLTrace));
    close();
    return true;
}

bool TfrmGLG302::ClearTrace() {
    if (gUserSupervisor != QLatin1String("Y") || !acc_IsAdministrator(gUserSuperCardNo)) return false;
    if (!sg_AskYesNo(QStringLiteral("Administrator Utility"), QStringLiteral("Clear Transaction ?"))) return false;
    const QString n = QString::number(trace());
    // Every company's cleared lines keep a code of their own ("X" and the
    // company), so two companies' traces of one number stay apart.
    const QString cleared = (QStringLiteral("X") + gCO).left(10);
    int lines = 0;
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT COUNT(*) FROM GLGAccTxans WHERE CO = ") + q(gCO) +
                                                                QStringLiteral(" AND GLTrace = ") + q(n));
        lines = rs.rowCount() ? rs.value(0, 0).toInt() : 0;
    } catch (const brt::db::DbError&) {
    }
    if (lines == 0) return false;
    LedgerChange change;
    change.add(QStringLiteral("UPDATE GLGAccTxans SET CO = ") + q(cleared) + QStringLiteral(" WHERE CO = ") + q(gCO) +
               QStringLiteral(" AND GLTrace = ") + q(n));
    AuditChange audit;
    audit.modCode = QStringLiteral("GLG");
    audit.formCode = kProgram;
    audit.docKey = QStringLiteral("GLTrace ") + n;
    audit.fieldName = QStringLiteral("CO");
    audit.fieldDesc = QStringLiteral("Trace Cleared (") + QString::number(lines) + QStringLiteral(" lines)");
    audit.oldText = gCO;
    audit.newText = cleared;
    const QString row = acc_AuditRow(audit);
    if (row.isEmpty()) return false;
    change.add(row);
    if (!acc_RunLedgerChange(change)) return false;
    sg_ShowMessage(QStringLiteral("Trace: ") + n + QStringLiteral(" Company Code SET TO ") + cleared);
    close();
    return true;
}

bool TfrmGLG302::PrintTrace() {
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, status_)) return false;
    sg_ClearStatusPanel(status_, 1);
    if (RowCount() == 0) {
        setStatus(QStringLiteral("Error"), QStringLiteral("Unable to print. The data grid is empty."));
        return false;
    }
    if (!sg_ConfirmPrint(QStringLiteral("Print GL Trace List ?"))) return false;
    WindowWorkTable hdr(QStringLiteral("GLG302HDR"), printColumns(false)), det(QStringLiteral("GLG302DET"), printColumns(true));
    if (!hdr.Create() || !det.Create()) return false;
    int row = 0;
    {
        const std::vector<int> shown = grid_->filteredRows();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == grid_->currentDataRow()) row = int(i);
    }
    std::vector<TraceLine> current, shown;
    try {
        current = linesOf(gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM GLGAccTxans WITH (NOLOCK) WHERE [RecID] = ") +
                                                    q(Value(row, QStringLiteral("RecID")).toString())));
        shown = linesOf(gData.Brantel.OpenDataSet(QStringLiteral("SELECT T0.*, T1.Description FROM GLGAccTxans T0 WITH (NOLOCK) "
                                                                 "INNER JOIN GLGAccMaster T1 ON T0.CO = T1.CO AND T1.GLAccNo = T0.GLAccNo") +
                                                  traceFilter(QStringLiteral("T0.")) + QStringLiteral(" ORDER BY T0.RecID")));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("302-007"), QStringLiteral("SQL Error on Table: GLGAccTxans :-") + kCR + e.message(), kProgram,
                     QStringLiteral("PrintReport"));
        return false;
    }
    if (current.empty()) return false;
    const QString date = sg_GetDate(0), time = sg_GetTime();
    const auto values = [&](const TraceLine& l, bool detail) {
        std::vector<QVariant> v;
        for (const WorkColumn& c : printColumns(detail)) {
            const QString name = QLatin1String(c.name);
            if (name == QLatin1String("GLAccName")) v.push_back(l.v.value(QStringLiteral("Description")));
            else if (name == QLatin1String("DTODate")) v.push_back(date);
            else if (name == QLatin1String("DTOTime")) v.push_back(time);
            else if (name == QLatin1String("DTOUser")) v.push_back(gUserCode);
            else if (name == QLatin1String("DTOMacID")) v.push_back(gMacID);
            else v.push_back(l.v.value(name));
        }
        return v;
    };
    hdr.AddRow(values(current.front(), false));
    for (const TraceLine& l : shown) det.AddRow(values(l, true));
    if (!hdr.Flush() || !det.Flush()) return false;
    ReportRequest r = sr_SessionRequest(QStringLiteral("GLG"), QStringLiteral("GLG302R"));
    r.data[0] = ReportDataSource::select(QStringLiteral("SELECT * FROM ") + hdr.Name());
    r.data[1] = ReportDataSource::select(QStringLiteral("SELECT * FROM ") + det.Name() + QStringLiteral(" ORDER BY RecID"));
    r.docNo = edGLTrace->text();
    r.title = QStringLiteral("GL Transaction Trace ") + edGLTrace->text();
    if (!gOutPutType.trimmed().isEmpty()) r.outputType = gOutPutType;
    lastPdf_ = QString();
    const ReportResult done = sr_PrintRequest(r);
    lastPdf_ = done.pdfPath;
    return done.ok();
}

QString TfrmGLG302::LastPdf() const { return lastPdf_; }

BRT_TOOL_FORM(TfrmGLG302)
