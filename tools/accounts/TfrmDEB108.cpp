#include "tools/accounts/TfrmDEB108.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysAudit.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "core/SysLoadCombo.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/BrtComboBox.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/GridLayouts.h"
#include "core/ui/GridModel.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "core/ui/SysFuncUi.h"
#include "core/ui/TfrmBRT710.h"
#include "reporting/lookups/SysDeb.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/DebtorAllocation.h"
#include "tools/accounts/SysAmendAudit.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("DEB108");
constexpr int kNotesLength = 250;

QString q(const QString& v) { return sg_Quoted(v); }

// A field of the header pages: its caption, the DOCHeader column it shows
// ("" when composed), the box it sits in, whether it is money, whether the
// correction may change it.
struct FieldDef {
    const char *caption, *column, *box;
    bool money, editable;
};
const FieldDef kFields[] = {
    {"Till No.", "TillNo", "", false, false},
    {"Reference", "Reference", "", false, true},
    {"Doc.Time", "TranTime", "", false, false},
    {"Delivery Method", "DeliveryMethod", "", false, false},
    {"Supervisor", "Supervisor", "", false, false},
    {"Details", "Details", "", false, true},
    {"Payment Date", "PaymentDate", "", false, false},
    {"Source Branch", "", "", false, false},
    {"Doc.Date", "TranDate", "", false, false},
    {"Delivery Date", "DeliveryDate", "", false, true},
    {"Period(AP)", "AP", "", false, false},
    {"To Dispatch", "Dispatch", "", false, false},
    {"Cust.Order.No.", "PurchaseOrder", "", false, false},
    {"Reg.No.", "RegNo", "", false, false},
    {"VAT Indicator", "", "", false, false},
    {"License No.", "LicenseNo", "", false, false},
    {"License Exp.Date", "LicenseExpDate", "", false, false},
    {"Address1", "Address1", "address", false, true},
    {"Address2", "Address2", "address", false, true},
    {"Address3", "Address3", "address", false, true},
    {"Address4", "Address4", "address", false, true},
    {"DeliveryAddress1", "DeliveryAddress1", "delivery", false, true},
    {"DeliveryAddress2", "DeliveryAddress2", "delivery", false, true},
    {"DeliveryAddress3", "DeliveryAddress3", "delivery", false, true},
    {"DeliveryAddress4", "DeliveryAddress4", "delivery", false, true},
    {"Telephone", "Telephone", "contacts", false, true},
    {"Contact", "Contact", "contacts", false, true},
    {"Fax No.", "Fax", "contacts", false, true},
    {"V.A.T No.", "VATNumber", "contacts", false, true},
    {"Total Excl.", "TotalExcl", "totals", true, false},
    {"Total VAT", "TotalVAT", "totals", true, false},
    {"Total Incl.", "TotalIncl", "totals", true, false},
    {"Taxable Sales", "TotalTaxable", "totals", true, false},
    {"Exempt Sales", "TotalExempt", "totals", true, false},
    {"Paid Amount", "Paid", "totals", true, true},
    {"Balance", "Balance", "totals", true, true},
    {"Doc.Discount", "DocDiscount", "totals", true, false},
    {"Total Cost Excl.", "TotalCostExcl", "costs", true, false},
    {"Total Cost Incl.", "TotalCostIncl", "costs", true, false},
    {"Profit", "Profit", "costs", true, false},
    {"GP %", "", "costs", true, false},
    {"Rebates", "TotalRebAmnt", "costs", true, false},
    {"Net GP%", "", "costs", true, false},
    {"Net Profit", "", "costs", true, false},
    // "Tender Details"
    {"CASH", "Cash", "tender", true, false},
    {"Cheques", "Cheques", "tender", true, false},
    {"Credit Cards", "CreditCards", "tender", true, false},
    {"Vouchers", "Vouchers", "tender", true, false},
    {"Transfers", "Transfers", "tender", true, false},
    {"Tendered", "Tendered", "tender", true, false},
    {"Change", "TenderChange", "tender", true, false},
    {"Round Up", "RoundingUp", "tender", true, false},
    {"Round Down", "RoundingDown", "tender", true, false},
    {"Tender 1", "TenderAmount1", "tender", true, false},
    {"Tender 2", "TenderAmount2", "tender", true, false},
    {"Tender 3", "TenderAmount3", "tender", true, false},
    {"Tender 4", "TenderAmount4", "tender", true, false},
    {"Scan Date", "ScanDate", "scan", false, false},
    {"Scan Time", "ScanTime", "scan", false, false},
    {"Scan User", "ScanUser", "scan", false, false},
    {"Base Type", "BaseType", "scan", false, false},
    {"BaseRef", "BaseRef", "scan", false, false},
    {"Cashup No.", "CashupNo", "scan", false, false},
    {"UField1", "UField1", "user", false, false},
    {"UField2", "UField2", "user", false, false},
    {"UField3", "UField3", "user", false, false},
    {"UField4", "UField4", "user", false, false},
    {"Create Date", "DTODate", "stamp", false, false},
    {"Create Time", "DTOTime", "stamp", false, false},
    {"Create User", "DTOUser", "stamp", false, false},
    {"Machine", "DTOMacID", "stamp", false, false},
};

const char* const kBoxTitles[][2] = {
    {"address", "[ Address ]"},      {"delivery", "[ Delivery Address ]"}, {"contacts", "[ Contacts ]"},
    {"totals", "[ Totals ]"},         {"costs", "[ Costs ]"},               {"tender", "[ Tender ]"},
    {"scan", "[ Scan Details ]"},     {"user", "[ User Fields ]"},          {"stamp", "[ Create Time Stamp ]"},
};

bool onTenderPage(const QString& box) {
    return box == QLatin1String("tender") || box == QLatin1String("scan") || box == QLatin1String("user") || box == QLatin1String("stamp");
}

// The grids' money columns and their footers.
const char* const kLineMoney[] = {"PriceIncl", "PriceExcl", "LineDiscount", "LineTotalIncl", "LineTotalExcl", "Profit", "TotalCostExcl", "LineVAT", "CostExcl"};
const char* const kAllocMoney[] = {"BaseDocAmnt", "BasePayAmnt", "BasePayDisc", "BaseDocBal"};

}  // namespace

TfrmDEB108::TfrmDEB108(QWidget* parent) : QWidget(parent) {
    // The opener's account, name, document and type; the area is cleared.
    account_ = gRetText[1].trimmed();
    const QString name = gRetText[2];
    docNo_ = gRetText[3].trimmed();
    sTxTp = gRetText[4].trimmed();
    sg_ClearReturnVars(QString());
    setWindowTitle(QStringLiteral("Debtors : View Document"));

    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    const auto headerEdit = [&](const QString& caption, int row, int col) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        header->addWidget(new QLabel(caption, this), row, col);
        header->addWidget(e, row, col + 1);
        fields_.add(caption, e);
        return e;
    };
    headerEdit(QStringLiteral("Account No."), 0, 0)->setText(account_);
    headerEdit(QStringLiteral("Debtors Name"), 0, 2)->setText(name);
    columnOf_.insert(QStringLiteral("Debtors Name"), QStringLiteral("Name"));
    QString desc;
    sld_GetTxDesc(sTxTp, desc);
    headerEdit(QStringLiteral("Transaction Type"), 1, 0)->setText(sTxTp + QStringLiteral(" - ") + desc);
    headerEdit(QStringLiteral("Document No."), 1, 2)->setText(docNo_);
    lblMainAcc = new QLabel(QStringLiteral("Main.Acc."), this);
    header->addWidget(lblMainAcc, 2, 0);
    edMainAcc = new QLineEdit(this);
    edMainName = new QLineEdit(this);
    for (QLineEdit* e : {edMainAcc, edMainName}) e->setReadOnly(true), e->setFocusPolicy(Qt::NoFocus);
    header->addWidget(edMainAcc, 2, 1);
    header->addWidget(edMainName, 2, 3);
    layout->addLayout(header);

    auto* body = new QHBoxLayout;
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgMain"));
    static const char* const kPageTitles[] = {"Header Info", "Detail Lines", "Allocations", "Tender Details", "Foreign Currency"};
    for (int i = 0; i < 5; ++i) {
        pageWidgets_[i] = new QWidget(pages_);
        pages_->addTab(pageWidgets_[i], QLatin1String(kPageTitles[i]));
    }
    // The header pages: a form per box.
    QHash<QString, QFormLayout*> forms;
    // The two header pages scroll when the window is lower than they are.
    const auto scrolled = [this](int page) {
        auto* body = new QWidget;
        auto* scroll = new QScrollArea(pageWidgets_[page]);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(body);
        (new QVBoxLayout(pageWidgets_[page]))->addWidget(scroll);
        return body;
    };
    QWidget* infoBody = scrolled(0);
    auto* info = new QGridLayout(infoBody);
    auto* general = new QFormLayout;
    info->addLayout(general, 0, 0, 3, 1);
    QWidget* tenderBody = scrolled(3);
    auto* tenderPage = new QGridLayout(tenderBody);
    int infoBoxes = 0, tenderBoxes = 0;
    for (const auto& [key, title] : kBoxTitles) {
        const bool tender = onTenderPage(QLatin1String(key));
        auto* box = new QGroupBox(QLatin1String(title), tender ? tenderBody : infoBody);
        auto* form = new QFormLayout(box);
        forms.insert(QLatin1String(key), form);
        if (tender) tenderPage->addWidget(box, tenderBoxes / 2, tenderBoxes % 2), ++tenderBoxes;
        else info->addWidget(box, infoBoxes % 3, 1 + infoBoxes / 3), ++infoBoxes;
        if (QLatin1String(key) == QLatin1String("address")) gbAddress = box;
        else if (QLatin1String(key) == QLatin1String("delivery")) gbDelivery = box;
        else if (QLatin1String(key) == QLatin1String("contacts")) gbContacts = box;
        else if (QLatin1String(key) == QLatin1String("costs")) gbCosts = box;
    }
    for (const FieldDef& f : kFields) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (f.money) e->setAlignment(Qt::AlignRight);
        const QString box = QLatin1String(f.box);
        (box.isEmpty() ? general : forms.value(box))->addRow(QLatin1String(f.caption), e);
        fields_.add(QLatin1String(f.caption), e);
        if (*f.column) columnOf_.insert(QLatin1String(f.caption), QLatin1String(f.column));
    }
    cmbSalesrep = new BrtComboBox(this);
    cmbSalesrep->setObjectName(QStringLiteral("cmbSalesrep"));
    general->addRow(QStringLiteral("Salesrep"), cmbSalesrep);
    lblRecID = new QLabel(this);
    general->addRow(QString(), lblRecID);
    auto* notesBox = new QGroupBox(QStringLiteral("[ Notes ]"), tenderBody);
    auto* notesLayout = new QVBoxLayout(notesBox);
    memNotes = new QPlainTextEdit(notesBox);
    memNotes->setReadOnly(true);
    memNotes->setMaximumHeight(80);
    notesLayout->addWidget(memNotes);
    tenderPage->addWidget(notesBox, 2, 0, 1, 2);
    // " F O R E I G N   C U R R E N C Y   V A L U E S"
    auto* ccy = new QGridLayout(pageWidgets_[4]);
    ccy->addWidget(new QLabel(QStringLiteral(" F O R E I G N   C U R R E N C Y   V A L U E S"), pageWidgets_[4]), 0, 0, 1, 4);
    for (int i = 0; i < 5; ++i) {
        ccyRate_[i] = new QLabel(pageWidgets_[4]);
        ccyName_[i] = new QLabel(pageWidgets_[4]);
        ccyAmount_[i] = new QLineEdit(pageWidgets_[4]);
        ccyChange_[i] = new QLineEdit(pageWidgets_[4]);
        for (QLineEdit* e : {ccyAmount_[i], ccyChange_[i]}) e->setReadOnly(true), e->setAlignment(Qt::AlignRight);
        ccy->addWidget(ccyRate_[i], i + 1, 0);
        ccy->addWidget(ccyName_[i], i + 1, 1);
        ccy->addWidget(ccyAmount_[i], i + 1, 2);
        ccy->addWidget(ccyChange_[i], i + 1, 3);
        for (QWidget* w : std::initializer_list<QWidget*>{ccyRate_[i], ccyName_[i], ccyAmount_[i], ccyChange_[i]}) w->hide();
    }
    ccy->setRowStretch(6, 1);
    buildGrids();
    body->addWidget(pages_, 1);

    nav_ = new NavBar(this);
    QGroupBox* options = nav_->addGroup(QStringLiteral("dxOptions"), QStringLiteral("Options"));
    nav_->addItem(options, QStringLiteral("dxSave"), QStringLiteral("Save"), [this] { Save(); });
    nav_->addItem(options, QStringLiteral("dxExit"), QStringLiteral("Exit"), [this] { close(); });
    utilities_ = nav_->addGroup(QStringLiteral("dxUtilities"), QStringLiteral("Utilities"));
    nav_->addItem(utilities_, QStringLiteral("dxUpdateDetails"), QStringLiteral("Update Details"), [this] { UpdateDetails(); });
    nav_->addItem(utilities_, QStringLiteral("dxAuditTrail"), QStringLiteral("Audit Trail"), [this] { AuditTrail(); });
    body->addWidget(nav_);
    layout->addLayout(body, 1);
    status_ = acc_StatusBar(this, layout, kProgram);

    acc_Shortcut(this, Qt::Key_Escape, [this] { close(); });
    acc_Shortcut(this, Qt::Key_F10, [this] { Save(); });
    acc_Shortcut(this, Qt::Key_F5, [this] { UpdateDetails(); });
    acc_Shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_X), [this] { AuditTrail(); });
    const int keyPages[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
        acc_Shortcut(this, QKeySequence(Qt::CTRL | (Qt::Key_1 + i)), [this, page = keyPages[i]] {
            if (pages_->isTabVisible(page)) pages_->setCurrentIndex(page);
        });
}

TfrmDEB108::~TfrmDEB108() = default;

void TfrmDEB108::buildGrids() {
    const auto grid = [this](int page, BrtGrid*& g, const char* name, const auto& sums) {
        auto* l = new QVBoxLayout(pageWidgets_[page]);
        g = new BrtGrid(pageWidgets_[page]);
        g->setObjectName(QLatin1String(name));
        g->setScreenId(kProgram);
        for (const char* c : sums) g->setFooter(QLatin1String(c), GridFooterKind::Sum);
        l->addWidget(g, 1);
    };
    grid(1, lines_, "cxGridLines", kLineMoney);
    grid(2, allocations_, "cxGridAllocations", kAllocMoney);
    lines_->setExportName(QStringLiteral("DEB108-DetailLines"));
    allocations_->setExportName(QStringLiteral("DEB108-Allocations"));
    allocations_->setPrintTitle(QStringLiteral("DEB108 - Document Details"));
    lines_->setPrintTitle(QStringLiteral("DEB108 - Document Details"));
}

void TfrmDEB108::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    sg_AddWindowMenuItem(this, QStringLiteral("Technical Reference"), [] { sfbrt_ShowFormHelp(kProgram); });
    if (!shown_) FormShow();
}

void TfrmDEB108::FormShow() {
    shown_ = true;
    try {
        sld_LoadCombo(QStringLiteral("SYSSALESREPS"), *cmbSalesrep, QStringLiteral("N"));
    } catch (const std::exception&) {
    }
    cmbSalesrep->setEnabled(false);
    nav_->item(QStringLiteral("Save"))->hide();
    nav_->item(QStringLiteral("Save"))->setEnabled(false);
    ExtractData();
    const bool inclusive = sVATIndicator == QLatin1String("I");
    // Cost and profit only for a user who may see cost.
    const bool cost = gAllowViewCost == QLatin1String("Y");
    const bool payment = sTxTp.left(4) == QLatin1String("DEBP");
    if (!payment) {
        BuildDetailGrid();
        for (const char* c : {"PriceIncl", "LineTotalIncl"}) lines_->setColumnVisible(QLatin1String(c), inclusive);
        for (const char* c : {"PriceExcl", "LineTotalExcl"}) lines_->setColumnVisible(QLatin1String(c), !inclusive);
        for (const char* c : {"GP", "Profit", "CostExcl"}) lines_->setColumnVisible(QLatin1String(c), cost);
    } else {
        BuildAllocationGrid();
    }
    gbCosts->setVisible(cost);
    pages_->setTabVisible(1, !payment);
    pages_->setTabVisible(2, payment);
    pages_->setCurrentIndex(payment ? 0 : 1);
    const bool foreign = sfbrt_GetParamValue(QStringLiteral("CO"), 30).trimmed() == QLatin1String("Y");
    pages_->setTabVisible(4, foreign);
    if (foreign) {
        ShowCCYRates();
        ExtractCCYValues();
    }
    const bool right = sfbrt_GetAccessValue(QStringLiteral("DEB"), 90).trimmed() == QLatin1String("Y");
    utilities_->setVisible(right);
    nav_->item(QStringLiteral("Update Details"))->setEnabled(right);
}

bool TfrmDEB108::ExtractData() {
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT T0.*, T1.[MainAccount], T1.[Name] AS MainAccName  FROM DOCHeader T0 WITH (NOLOCK)  "
                                                      "INNER JOIN DEBMaster T1 WITH (NOLOCK)  ON T1.[CO] = T0.[CO]  AND T1.[Branch] = T0.[Branch]  "
                                                      "AND T1.[Account] = T0.[Account] WHERE T0.[CO] = ") +
                                       q(gCO) + QStringLiteral("   AND T0.[Branch] = ") + q(gDebtorBranch) + QStringLiteral("   AND T0.[TxTp] = ") +
                                       q(sTxTp) + QStringLiteral("   AND T0.[DocNo] = ") + q(docNo_));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-001"), QStringLiteral("SQL Error on Table: DOCHeader :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        return false;
    }
    if (rs.rowCount() == 0) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Document NOT Found"), status_, 1);
        return false;
    }
    read_.clear();
    for (int c = 0; c < rs.columnCount(); ++c) read_.insert(rs.columns()[size_t(c)].name.toUpper(), rs.value(0, c).toString());
    const auto v = [&](const QString& c) { return read_.value(c.toUpper()); };
    const auto n = [&](const char* c) { return v(QLatin1String(c)).toDouble(); };
    sHdrRecID = v(QStringLiteral("RecID")).toInt();
    lblRecID->setText(QStringLiteral("Record ID: ") + QString::number(sHdrRecID));
    for (const FieldDef& f : kFields) {
        if (!*f.column) continue;
        const QString value = v(QLatin1String(f.column));
        SetField(QLatin1String(f.caption), f.money ? acc_Money(value.toDouble()) : value);
    }
    SetField(QStringLiteral("Account No."), v(QStringLiteral("Account")));
    SetField(QStringLiteral("Debtors Name"), v(QStringLiteral("Name")));
    memNotes->setPlainText(v(QStringLiteral("Notes")));
    const QString main = v(QStringLiteral("MainAccount")).trimmed();
    edMainAcc->setText(main);
    edMainName->setText(v(QStringLiteral("MainAccName")));
    for (QWidget* w : std::initializer_list<QWidget*>{lblMainAcc, edMainAcc, edMainName}) w->setVisible(!main.isEmpty());
    sSalesrep = v(QStringLiteral("SalesRep")).trimmed();
    sSourceBranch = v(QStringLiteral("SourceBranch")).trimmed();
    sVATIndicator = v(QStringLiteral("VATIndicator")).trimmed();
    fields_.edit(QStringLiteral("Document No."))->setStyleSheet(v(QStringLiteral("Status")) == QLatin1String("W") ? QStringLiteral("background: yellow")
                                                                                                           : QString());
    const double excl = n("TotalExcl"), profit = n("Profit"), netProfit = profit + n("TotalRebAmnt");
    SetField(QStringLiteral("Net Profit"), acc_Money(netProfit));
    SetField(QStringLiteral("GP %"), profit != 0 && excl != 0 ? acc_Money(profit / excl * 100) : QString());
    SetField(QStringLiteral("Net GP%"), netProfit != 0 && excl != 0 ? acc_Money(netProfit / excl * 100) : QString());
    QString branchName;
    sld_GetBranchName(gCO, sSourceBranch, branchName);
    SetField(QStringLiteral("Source Branch"), sSourceBranch + QStringLiteral(" - ") + branchName);
    sg_ClearReturnVars(QString());
    SetField(QStringLiteral("VAT Indicator"), sVATIndicator == QLatin1String("I")   ? QStringLiteral("Inclusive")
                                              : sVATIndicator == QLatin1String("E") ? QStringLiteral("Exclusive")
                                              : sVATIndicator == QLatin1String("N") ? QStringLiteral("NO VAT")
                                                                                    : sVATIndicator);
    cmbSalesrep->setCurrentIndex(sg_FindComboItem(sSalesrep, cmbSalesrep, true));
    // The debtor transaction of the document: under the main account of a
    // sub-account.
    ledgerAccount_ = main.isEmpty() ? v(QStringLiteral("Account")).trimmed() : main;
    hasLedger_ = false;
    try {
        const brt::db::ResultSet t = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT RecID, Amount, GLTrace, AP FROM DEBTxan WITH (NOLOCK) WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") +
            q(gDebtorBranch) + QStringLiteral(" AND Account = ") + q(ledgerAccount_) + QStringLiteral(" AND TxTp = ") + q(sTxTp) +
            QStringLiteral(" AND DocNo = ") + q(docNo_) + QStringLiteral(" ORDER BY RecID"));
        if (t.rowCount() > 0) {
            hasLedger_ = true;
            ledgerRecID_ = t.value(0, 0).toInt();
            ledgerAmount_ = t.value(0, 1).toDouble();
            ledgerTrace_ = t.value(0, 2).toInt();
            ledgerAP_ = t.value(0, 3).toInt();
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-001"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
    }
    return true;
}

void TfrmDEB108::BuildDetailGrid() {
    const QString where = QStringLiteral(" WHERE [CO] = ") + q(gCO) + QStringLiteral("   AND [Branch] = ") + q(gDebtorBranch) +
                          QStringLiteral("   AND [TxTp] = ") + q(sTxTp) + QStringLiteral("   AND [DocNo] = ") + q(docNo_);
    try {
        lines_->setResultSet(gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT [LineNo], [StockType], [StockCode], [LinkCode], [Description1], [Salesrep],  [Quantity], [PriceExcl], "
                           "[PriceIncl], [LineDiscount] ,[LineTotalExcl],  [LineTotalIncl], [LineVAT], [CostExcl], [TotalCostExcl], [Profit], "
                           "CASE WHEN ([Profit] <> 0) and ([LineTotalExcl] <> 0) THEN  (( [Profit] / [LineTotalExcl] ) * 100)  ELSE  0  END  AS GP "
                           " FROM DOCDetails WITH (NOLOCK)") +
            where + QStringLiteral(" ORDER BY [LineNo]")));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-002"), QStringLiteral("SQL Error on Table: DOCDetails :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Build_DetailGrid"));
        return;
    }
    const auto& rs = lines_->dataModel()->resultSet();
    const int type = rs.indexOf(QStringLiteral("StockType"));
    lines_->dataModel()->setInvertedRows([this, type](int row) {
        return type >= 0 && lines_->dataModel()->resultSet().value(row, type).toString().trimmed() == QLatin1String("H");
    });
    static const std::pair<const char*, const char*> kOrder[] = {
        {"StockCode", "Stock Code"},   {"LinkCode", "Link Code"},      {"Description1", "Description"}, {"Quantity", "Quantity"},
        {"PriceIncl", "Price Incl."},  {"PriceExcl", "Price Excl."},   {"LineDiscount", "Discount"},     {"LineTotalIncl", "Total Incl."},
        {"LineTotalExcl", "Total Excl."}, {"GP", "G.P.%"},             {"Profit", "Profit"},             {"TotalCostExcl", "Total Cost Excl."},
        {"LineVAT", "V.A.T"},          {"Salesrep", "Sales Rep."},     {"StockType", "S/Type"},          {"CostExcl", "Cost Excl."},
        {"LineNo", "Line"}};
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        lines_->setCaption(QLatin1String(kOrder[i].first), QLatin1String(kOrder[i].second));
        lines_->moveColumn(QLatin1String(kOrder[i].first), int(i));
    }
    for (const char* c : kLineMoney) lines_->dataModel()->setDecimals(QLatin1String(c), 2);
    lines_->setColumnVisible(QStringLiteral("TotalCostExcl"), false);
}

void TfrmDEB108::BuildAllocationGrid() {
    try {
        allocations_->setResultSet(gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT StockType, [LineNo] , BaseType, BaseRef, Description1, Description2,  BaseDocAmnt, BaseDocBal, BasePayAmnt, "
                           "BasePayDisc, Text1,  LineTotalExcl, LineTotalIncl, LineDiscount  FROM DOCDetails WITH (NOLOCK)  WHERE CO = ") +
            q(gCO) + QStringLiteral(" AND Branch = ") + q(gDebtorBranch) + QStringLiteral(" AND TxTp = ") + q(sTxTp) +
            QStringLiteral(" AND DocNo = ") + q(docNo_) + QStringLiteral(" ORDER BY [LineNo]")));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-002"), QStringLiteral("SQL Error on Table: DOCDetails :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Build_DetailGrid"));
        return;
    }
    static const std::pair<const char*, const char*> kShown[] = {
        {"Description1", "Description #1"}, {"BaseType", "TxTp"},        {"Text1", "Doc.Date"},     {"BaseRef", "Document No."},
        {"BaseDocAmnt", "Amount"},          {"BasePayAmnt", "Allocated"}, {"BasePayDisc", "Discount"}, {"BaseDocBal", "Balance"},
        {"StockType", "Stock Type"}};
    QStringList shown;
    for (size_t i = 0; i < std::size(kShown); ++i) {
        allocations_->setCaption(QLatin1String(kShown[i].first), QLatin1String(kShown[i].second));
        allocations_->moveColumn(QLatin1String(kShown[i].first), int(i));
        shown << QLatin1String(kShown[i].first);
    }
    for (const QString& c : allocations_->columnOrder()) allocations_->setColumnVisible(c, shown.contains(c));
    for (const char* c : kAllocMoney) allocations_->dataModel()->setDecimals(QLatin1String(c), 2);
}

void TfrmDEB108::ShowCCYRates() {
    const QString codes[5] = {gForeignCCY1, gForeignCCY2, gForeignCCY3, gForeignCCY4, gForeignCCY5};
    for (int i = 0; i < 5; ++i) {
        const QString code = codes[i].trimmed();
        if (code.isEmpty()) continue;
        const double rate = sld_GetCCYRate(code);
        QString name;
        sld_GetCCYName(code, name);
        ccyRate_[i]->setText(code + QStringLiteral(" x ") + sld_ShortNumber(rate));
        ccyName_[i]->setText(name);
        for (QWidget* w : std::initializer_list<QWidget*>{ccyRate_[i], ccyName_[i], ccyAmount_[i], ccyChange_[i]}) w->show();
    }
}

void TfrmDEB108::ExtractCCYValues() {
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DOCPayments WITH (NOLOCK) WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") +
                                       q(gDebtorBranch) + QStringLiteral(" AND TxTp = ") + q(sTxTp) + QStringLiteral(" AND DocNo = ") + q(docNo_) +
                                       QStringLiteral(" AND PayCode = ") + q(QStringLiteral("CY")));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-001"), QStringLiteral("SQL Error on Table: DOCPayments :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Extract_CCYValues"));
        return;
    }
    const QString codes[5] = {gForeignCCY1, gForeignCCY2, gForeignCCY3, gForeignCCY4, gForeignCCY5};
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString code = rs.value(r, QStringLiteral("CCYCode")).toString().trimmed();
        for (int i = 0; i < 5; ++i)
            if (!code.isEmpty() && code == codes[i].trimmed()) {
                ccyAmount_[i]->setText(acc_Money(rs.value(r, QStringLiteral("CCYAmount")).toDouble()));
                ccyChange_[i]->setText(acc_Money(rs.value(r, QStringLiteral("CCYChange")).toDouble()));
            }
    }
}

bool TfrmDEB108::UpdateDetails() {
    if (read_.isEmpty() || !nav_->item(QStringLiteral("Update Details"))->isEnabled()) return false;
    sAuditSQL = QStringLiteral("SELECT * FROM DOCHeader WITH (NOLOCK)  WHERE RecID = ") + q(QString::number(sHdrRecID));
    if (!sau_ReadOldRecord(sAuditSQL)) return false;
    pages_->setCurrentIndex(0);
    SetEditMode(QStringLiteral("O"));
    fields_.edit(QStringLiteral("Reference"))->setFocus();
    nav_->item(QStringLiteral("Save"))->show();
    nav_->item(QStringLiteral("Save"))->setEnabled(true);
    return true;
}

void TfrmDEB108::SetEditMode(const QString& kind) {
    sg_ClearStatusPanel(status_, 1);
    editing_ = kind == QLatin1String("O");
    for (const FieldDef& f : kFields) {
        if (!f.editable) continue;
        QLineEdit* e = fields_.edit(QLatin1String(f.caption));
        e->setReadOnly(!editing_);
        e->setFocusPolicy(editing_ ? Qt::StrongFocus : Qt::NoFocus);
    }
    QLineEdit* name = fields_.edit(QStringLiteral("Debtors Name"));
    name->setReadOnly(!editing_);
    name->setFocusPolicy(editing_ ? Qt::StrongFocus : Qt::NoFocus);
    memNotes->setReadOnly(!editing_);
    for (QGroupBox* b : {gbAddress, gbDelivery, gbContacts}) b->setEnabled(true);
    utilities_->setVisible(!editing_);
    nav_->item(QStringLiteral("Update Details"))->setEnabled(!editing_);
    if (editing_) sg_SetStatusPanel(QStringLiteral("Warn"), QStringLiteral("* Update Static Details *"), status_, 1);
    // The sales rep and the document date are corrected in both modes.
    QLineEdit* date = fields_.edit(QStringLiteral("Doc.Date"));
    date->setReadOnly(!editing_);
    date->setFocusPolicy(editing_ ? Qt::StrongFocus : Qt::NoFocus);
    cmbSalesrep->setEnabled(editing_);
    if (editing_) cmbSalesrep->setFocus();
}

bool TfrmDEB108::refuse(const QString& text, const QString& focus) {
    sg_SetStatusPanel(QStringLiteral("Error"), text, status_, 1);
    if (!focus.isEmpty()) fields_.edit(focus)->setFocus();
    return false;
}

bool TfrmDEB108::Save() {
    if (!editing_) return false;
    const bool saved = UpdateStaticDetails();
    if (!saved) return false;
    nav_->item(QStringLiteral("Save"))->hide();
    nav_->item(QStringLiteral("Save"))->setEnabled(false);
    return true;
}

bool TfrmDEB108::UpdateStaticDetails() {
    sg_ClearStatusPanel(status_, 1);
    if (sfbrt_GetAccessValue(QStringLiteral("DEB"), 90).trimmed() != QLatin1String("Y"))
        return refuse(QStringLiteral("No Access to correct Documents"));
    const QString salesrep = sg_GetCode(cmbSalesrep->currentText(), QStringLiteral("-"), QStringLiteral("Y")).trimmed();
    const QString date = Field(QStringLiteral("Doc.Date")).trimmed();
    if (!QDate::fromString(date, QStringLiteral("yyyy/MM/dd")).isValid()) return refuse(QStringLiteral("Enter a valid Doc.Date"), QStringLiteral("Doc.Date"));
    const QString delivery = Field(QStringLiteral("Delivery Date")).trimmed();
    if (!delivery.isEmpty() && !QDate::fromString(delivery, QStringLiteral("yyyy/MM/dd")).isValid())
        return refuse(QStringLiteral("Enter a valid Delivery Date"), QStringLiteral("Delivery Date"));
    int ap = 0;
    try {
        ap = sld_GetPeriod(date);
    } catch (const std::exception&) {
        ap = 0;
    }
    if (ap == 0) return refuse(QStringLiteral("The Doc.Date is in NO Period"), QStringLiteral("Doc.Date"));
    const int oldAP = read_.value(QStringLiteral("AP")).toInt();
    if (!acc_PeriodOpen(ap)) return refuse(QStringLiteral("The Period of the Doc.Date is NOT OPEN"), QStringLiteral("Doc.Date"));
    if (ap != oldAP && !acc_PeriodOpen(oldAP)) return refuse(QStringLiteral("The Period of the Document is NOT OPEN"), QStringLiteral("Doc.Date"));
    bool okPaid = false, okBalance = false;
    const double paid = acc_ParseMoney(Field(QStringLiteral("Paid Amount")), &okPaid);
    const double balance = acc_ParseMoney(Field(QStringLiteral("Balance")), &okBalance);
    if (!okPaid || !okBalance) return refuse(QStringLiteral("Paid Amount and Balance MUST BE Numbers"), QStringLiteral("Paid Amount"));
    if (paid < 0 || balance < 0) return refuse(QStringLiteral("Paid Amount and Balance CANNOT BE Negative"), QStringLiteral("Paid Amount"));
    const double amount = hasLedger_ ? ledgerAmount_ : read_.value(QStringLiteral("TOTALINCL")).toDouble();
    if (acc_Cents(paid + balance) != acc_Cents(amount))
        return refuse(QStringLiteral("Paid Amount + Balance MUST EQUAL the Document Amount (") + acc_Money(amount) + QLatin1Char(')'),
                      QStringLiteral("Paid Amount"));
    if (memNotes->toPlainText().size() > kNotesLength) return refuse(QStringLiteral("The Notes are longer than 250 characters"));
    if (!sg_AskYesNo(QStringLiteral("Update Static Data"), QStringLiteral("Update Data?"))) return false;

    const auto f = [this](const char* caption) { return q(Field(QLatin1String(caption))); };
    const QString period = q(QString::number(ap));
    // The payment date follows a new document date by the account's terms.
    QString due = read_.value(QStringLiteral("PAYMENTDATE"));
    if (date != read_.value(QStringLiteral("TRANDATE")).trimmed()) {
        try {
            deb_GetPayDueDate(account_, date, due);
        } catch (const std::exception&) {
            due = read_.value(QStringLiteral("PAYMENTDATE"));
        }
    }
    LedgerChange change;
    // The creation stamps (DTODate, ServerDate) stay as the document was made.
    change.guard(QStringLiteral("UPDATE DOCHeader SET  Name = ") + f("Debtors Name") + QStringLiteral(", DeliveryDate = ") + q(delivery) +
                     QStringLiteral(", Reference = ") + f("Reference") + QStringLiteral(", Details = ") + f("Details") +
                     QStringLiteral(", Address1 = ") + f("Address1") + QStringLiteral(", Address2 = ") + f("Address2") +
                     QStringLiteral(", Address3 = ") + f("Address3") + QStringLiteral(", Address4 = ") + f("Address4") +
                     QStringLiteral(", DeliveryAddress1 = ") + f("DeliveryAddress1") + QStringLiteral(", DeliveryAddress2 = ") +
                     f("DeliveryAddress2") + QStringLiteral(", DeliveryAddress3 = ") + f("DeliveryAddress3") +
                     QStringLiteral(", DeliveryAddress4 = ") + f("DeliveryAddress4") + QStringLiteral(", Contact = ") + f("Contact") +
                     QStringLiteral(", Telephone = ") + f("Telephone") + QStringLiteral(", Fax = ") + f("Fax No.") +
                     QStringLiteral(", Notes = ") + q(memNotes->toPlainText()) + QStringLiteral(", VATNumber = ") + f("V.A.T No.") +
                     QStringLiteral(", Paid = ") + q(sg_SqlNumber(paid)) + QStringLiteral(", Balance = ") + q(sg_SqlNumber(balance)) +
                     QStringLiteral(", SalesRep = ") + q(salesrep) + QStringLiteral(", TranDate = ") + q(date) + QStringLiteral(", AP = ") +
                     period + QStringLiteral(", PaymentDate = ") + q(due) + QStringLiteral(" WHERE RecID = ") + q(QString::number(sHdrRecID)),
                 1, QStringLiteral("Document NOT Found"));
    if (hasLedger_)
        change.guard(QStringLiteral("UPDATE DEBTxan SET  Reference = ") + f("Reference") + QStringLiteral(", PaidAmount = ") +
                         q(sg_SqlNumber(paid)) + QStringLiteral(", Balance = ") + q(sg_SqlNumber(balance)) + QStringLiteral(", TranDate = ") +
                         q(date) + QStringLiteral(", AP = ") + period + QStringLiteral(" WHERE RecID = ") + q(QString::number(ledgerRecID_)),
                     1, QStringLiteral("Debtor Transaction NOT Found"));
    const QString docWhere = QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") + q(gDebtorBranch) +
                             QStringLiteral(" AND TXTP = ") + q(sTxTp) + QStringLiteral(" AND DocNo = ") + q(docNo_);
    change.add(QStringLiteral("UPDATE DOCDetails SET  TranDate = ") + q(date) + QStringLiteral(", AP = ") + period + docWhere);
    // The document's own ledger lines move with its date.
    const bool moved = date != read_.value(QStringLiteral("TRANDATE")).trimmed() || ap != oldAP;
    if (moved && hasLedger_ && ledgerTrace_ > 0)
        change.add(QStringLiteral("UPDATE GLGAccTxans SET  TranDate = ") + q(date) + QStringLiteral(", AP = ") + period + QStringLiteral(" WHERE CO = ") +
                   q(gCO) + QStringLiteral(" AND GLTrace = ") + q(QString::number(ledgerTrace_)) + QStringLiteral(" AND TxTp = ") + q(sTxTp) +
                   QStringLiteral(" AND DocNo = ") + q(docNo_));
    sau_TableName = QStringLiteral("DOCHeader");
    sau_CO = gCO;
    sau_Branch = gDebtorBranch;
    sau_ModCode = QStringLiteral("DEB");
    sau_FormCode = kProgram;
    sau_Account = account_;
    sau_StockCode = docNo_;
    sau_LinkCode.clear();
    sau_Description1 = Field(QStringLiteral("Debtors Name"));
    const bool ok = acc_RunLedgerChange(change, [&](LedgerChange& more) {
        QStringList rows;
        if (!sau_ReadNewRecord(sAuditSQL) || !sau_AuditRows(rows)) {
            gLastError = QStringLiteral("Error Writing Audit Changes : ") + sau_Result;
            return false;
        }
        for (const QString& r : rows) more.add(r);
        // The aged balances from the earlier of the two periods on.
        return !hasLedger_ || acc_AccountFollowUps(more, ledgerAccount_, std::min(ap, oldAP > 0 ? oldAP : ap));
    });
    SetEditMode(QStringLiteral("C"));
    ExtractData();
    if (!ok) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Document NOT Updated : ") + gLastError, status_, 1);
        return false;
    }
    gRefreshEnquiry = 1;
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Document Updated"), status_, 1);
    return true;
}

bool TfrmDEB108::AuditTrail() {
    audit_Clear();
    gAuditModCode = QStringLiteral("DEB");
    gAuditFormCode = kProgram;
    gAuditAccount = Field(QStringLiteral("Account No."));
    if (audit_ShowTrail()) return true;
    sg_ShowError(QStringLiteral("010000"), QStringLiteral("Error Showing Audit Form ") + kCR + gLastError, kProgram, QStringLiteral("WMSysCommand"));
    return false;
}

void TfrmDEB108::toolbarKeyPress(QObject*, int key) {
    if (key == kKeyPrint) {
        pages_->setCurrentIndex(0);
        sfbrt_PrintGrid(*allocations_, QStringLiteral("DEB108 - Document Details"), QString());
    } else if (key == kKeyGridCustom) {
        pages_->setCurrentIndex(0);
        sfbrt_CustomiseGrid(*allocations_, kProgram);
    } else if (key == kKeyGridExcel) {
        if (pages_->isTabVisible(1)) sfbrt_ExportGridToExcel(*lines_, QStringLiteral("DEB108-DetailLines"));
        else if (pages_->isTabVisible(2)) sfbrt_ExportGridToExcel(*allocations_, QStringLiteral("DEB108-Allocations"));
    } else if (key == kKeyGridRestore) {
        if (pages_->isTabVisible(1)) BuildDetailGrid();
    } else if (key == kKeyGridGroup || key == kKeyGridColSort) {
        allocations_->handleToolbarKey(key);
    }
}

QString TfrmDEB108::Field(const QString& caption) const { return fields_.text(caption); }
void TfrmDEB108::SetField(const QString& caption, const QString& text) { fields_.setText(caption, text); }
bool TfrmDEB108::Editable(const QString& caption) const {
    const QLineEdit* e = fields_.edit(caption);
    return e && !e->isReadOnly();
}
QString TfrmDEB108::Notes() const { return memNotes->toPlainText(); }
void TfrmDEB108::SetNotes(const QString& text) { memNotes->setPlainText(text); }
bool TfrmDEB108::SetSalesrep(const QString& code) {
    const int i = sg_FindComboItem(code, cmbSalesrep, true);
    if (i < 0) return false;
    cmbSalesrep->setCurrentIndex(i);
    return true;
}
bool TfrmDEB108::SaveShown() const { return !nav_->item(QStringLiteral("Save"))->isHidden(); }
bool TfrmDEB108::UtilitiesShown() const { return !utilities_->isHidden(); }
int TfrmDEB108::CurrentPage() const { return pages_->currentIndex(); }
bool TfrmDEB108::PageShown(int page) const { return pages_->isTabVisible(page); }
QString TfrmDEB108::StatusText() const { return acc_StatusText(status_, 1); }

BRT_TOOL_FORM(TfrmDEB108)
