/*
 * Displays one debtor document: its header in table-driven fields, then either its detail lines
 * or, for a payment, its allocations, plus foreign currency amounts when those are enabled. The
 * constructor takes the document's identity from the shared return area, and the first show runs
 * FormShow, where ExtractData must come first because it sets the VAT indicator that decides the
 * price columns. UpdateDetails opens the static fields for correction and Save plans, confirms and
 * applies the change. Both rely on read_, the document as last read, and each save that gets as
 * far as the ledger step ends with a fresh read.
 */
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
#include "core/ui/SysFuncUi.h"
#include "core/ui/TfrmBRT710.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmDEB108.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kProgram = QStringLiteral("DEB108");


// A field of the window: its caption, its edit ("ed" + key), the header
// column it shows ("" when composed) and whether it holds money.
struct FieldDef {
    const char *caption, *key, *column;
    bool money;
};
// fill() copies each row that names a column straight from the header. Rows with an empty column
// are composed in code, either in the constructor or in fill(), for example "GP %" and "Net
// Profit". Captions must be unique, since the first match wins, and the key must equal the part of
// the edit's object name after "ed": "Paid Amount" has the key "Paid" and shows in edPaid.
const FieldDef kFields[] = {
    {"Account No.", "Account", "", false},        {"Debtors Name", "Name", "Name", false},
    {"Transaction Type", "TxTp", "", false},      {"Document No.", "DocNo", "", false},
    {"Till No.", "TillNo", "TillNo", false},      {"Reference", "Reference", "Reference", false},
    {"Doc.Time", "TranTime", "TranTime", false},  {"Delivery Method", "DeliveryMethod", "DeliveryMethod", false},
    {"Supervisor", "Supervisor", "Supervisor", false}, {"Details", "Details", "Details", false},
    {"Payment Date", "PaymentDate", "PaymentDate", false}, {"Source Branch", "SourceBranch", "", false},
    {"Doc.Date", "TranDate", "TranDate", false},  {"Delivery Date", "DeliveryDate", "DeliveryDate", false},
    {"Period(AP)", "AP", "AP", false},            {"To Dispatch", "Dispatch", "Dispatch", false},
    {"Cust.Order.No.", "PurchaseOrder", "PurchaseOrder", false}, {"Reg.No.", "RegNo", "RegNo", false},
    {"VAT Indicator", "VATIndicator", "", false}, {"License No.", "LicenseNo", "LicenseNo", false},
    {"License Exp.Date", "LicenseExpDate", "LicenseExpDate", false},
    {"Address1", "Address1", "Address1", false},  {"Address2", "Address2", "Address2", false},
    {"Address3", "Address3", "Address3", false},  {"Address4", "Address4", "Address4", false},
    {"DeliveryAddress1", "DeliveryAddress1", "DeliveryAddress1", false}, {"DeliveryAddress2", "DeliveryAddress2", "DeliveryAddress2", false},
    {"DeliveryAddress3", "DeliveryAddress3", "DeliveryAddress3", false}, {"DeliveryAddress4", "DeliveryAddress4", "DeliveryAddress4", false},
    {"Telephone", "Telephone", "Telephone", false}, {"Contact", "Contact", "Contact", false},
    {"Fax No.", "Fax", "Fax", false},             {"V.A.T No.", "VATNumber", "VATNumber", false},
    {"Total Excl.", "TotalExcl", "TotalExcl", true}, {"Total VAT", "TotalVAT", "TotalVAT", true},
    {"Total Incl.", "TotalIncl", "TotalIncl", true}, {"Taxable Sales", "TotalTaxable", "TotalTaxable", true},
    {"Exempt Sales", "TotalExempt", "TotalExempt", true}, {"Paid Amount", "Paid", "Paid", true},
    {"Balance", "Balance", "Balance", true},      {"Doc.Discount", "DocDiscount", "DocDiscount", true},
    {"Total Cost Excl.", "TotalCostExcl", "TotalCostExcl", true}, {"Total Cost Incl.", "TotalCostIncl", "TotalCostIncl", true},
    {"Profit", "Profit", "Profit", true},         {"GP %", "GP", "", true},
    {"Rebates", "TotalRebAmnt", "TotalRebAmnt", true}, {"Net GP%", "NetGP", "", true},
    {"Net Profit", "NetProfit", "", true},
    {"CASH", "Cash", "Cash", true},               {"Cheques", "Cheques", "Cheques", true},
    {"Credit Cards", "CreditCards", "CreditCards", true}, {"Vouchers", "Vouchers", "Vouchers", true},
    {"Transfers", "Transfers", "Transfers", true}, {"Tendered", "Tendered", "Tendered", true},
    {"Change", "TenderChange", "TenderChange", true}, {"Round Up", "RoundingUp", "RoundingUp", true},
    {"Round Down", "RoundingDown", "RoundingDown", true}, {"Tender 1", "TenderAmount1", "TenderAmount1", true},
    {"Tender 2", "TenderAmount2", "TenderAmount2", true}, {"Tender 3", "TenderAmount3", "TenderAmount3", true},
    {"Tender 4", "TenderAmount4", "TenderAmount4", true},
    {"Scan Date", "ScanDate", "ScanDate", false}, {"Scan Time", "ScanTime", "ScanTime", false},
    {"Scan User", "ScanUser", "ScanUser", false}, {"Base Type", "BaseType", "BaseType", false},
    {"BaseRef", "BaseRef", "BaseRef", false},     {"Cashup No.", "CashupNo", "CashupNo", false},
    {"UField1", "UField1", "UField1", false},     {"UField2", "UField2", "UField2", false},
    {"UField3", "UField3", "UField3", false},     {"UField4", "UField4", "UField4", false},
    {"Create Date", "DTODate", "DTODate", false}, {"Create Time", "DTOTime", "DTOTime", false},
    {"Create User", "DTOUser", "DTOUser", false}, {"Machine", "DTOMacID", "DTOMacID", false},
};

// Returns a pointer into the static table, valid for the whole run, or null for a caption that is
// not listed.
const FieldDef* fieldOf(const QString& caption) {
    for (const FieldDef& f : kFields)
        if (caption == QLatin1String(f.caption)) return &f;
    return nullptr;
}

// The grids' money columns and their footers.
const char* const kLineMoney[] = {"PriceIncl", "PriceExcl", "LineDiscount", "LineTotalIncl", "LineTotalExcl", "Profit", "TotalCostExcl", "LineVAT", "CostExcl"};
// Used twice: the constructor gives these columns a sum footer and BuildAllocationGrid sets them
// to two decimals, so a column added here gets both.
const char* const kAllocMoney[] = {"BaseDocAmnt", "BasePayAmnt", "BasePayDisc", "BaseDocBal"};

}  // namespace

// The opener must fill the return area before constructing the window. The four texts are copied
// into members first, because clearing the area wipes them, and clearing it keeps the next window
// from picking up this document.
TfrmDEB108::TfrmDEB108(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TfrmDEB108>()) {
    // The opener's account, name, document and type; the area is cleared.
    account_ = gRetText[1].trimmed();
    name_ = gRetText[2];
    docNo_ = gRetText[3].trimmed();
    sTxTp = gRetText[4].trimmed();
    sg_ClearReturnVars(QString());
    ui->setupUi(this);
    acc_SetUpToolWindow(this, ui->StatusBar1, kProgram);
    ui->cxGridLines->setScreenId(kProgram);
    ui->cxGridAllocations->setScreenId(kProgram);
    ui->cxGridLines->setExportName(QStringLiteral("DEB108-DetailLines"));
    ui->cxGridAllocations->setExportName(QStringLiteral("DEB108-Allocations"));
    ui->cxGridLines->setPrintTitle(QStringLiteral("DEB108 - Document Details"));
    ui->cxGridAllocations->setPrintTitle(QStringLiteral("DEB108 - Document Details"));
    for (const char* c : kLineMoney) ui->cxGridLines->setFooter(QLatin1String(c), GridFooterKind::Sum);
    for (const char* c : kAllocMoney) ui->cxGridAllocations->setFooter(QLatin1String(c), GridFooterKind::Sum);
    // These texts identify the document even if the later read fails or finds nothing. A
    // successful read replaces the account and the name with the header's values.
    SetField(QStringLiteral("Account No."), account_);
    SetField(QStringLiteral("Debtors Name"), name_);
    QString desc;
    sld_GetTxDesc(sTxTp, desc);
    SetField(QStringLiteral("Transaction Type"), sTxTp + QStringLiteral(" - ") + desc);
    SetField(QStringLiteral("Document No."), docNo_);
    // All five currency slots start hidden; ShowCCYRates brings back those with a configured code.
    for (int i = 0; i < 5; ++i)
        for (const char* w : {"lblCCYRate", "lblCCYName", "edCCYAmount", "edCCYChange"}) ccy<QWidget>(w, i)->hide();
    connect(ui->acSave, &QAction::triggered, this, [this] { Save(); });
    connect(ui->acExit, &QAction::triggered, this, [this] { close(); });
    connect(ui->acUpdateDetails, &QAction::triggered, this, [this] { UpdateDetails(); });
    connect(ui->acAuditTrail, &QAction::triggered, this, [this] { AuditTrail(); });
    const std::pair<QAction*, int> pages[] = {{ui->acPage0, 0}, {ui->acPage1, 1}, {ui->acPage2, 2}, {ui->acPage4, 4}};
    // The check stops a page key from opening a tab that FormShow has hidden, such as the
    // allocations of a document that is not a payment.
    for (const auto& [action, page] : pages)
        connect(action, &QAction::triggered, this, [this, page = page] {
            if (ui->pgMain->isTabVisible(page)) ui->pgMain->setCurrentIndex(page);
        });
}

TfrmDEB108::~TfrmDEB108() = default;

BrtGrid& TfrmDEB108::Lines() const { return *ui->cxGridLines; }
BrtGrid& TfrmDEB108::Allocations() const { return *ui->cxGridAllocations; }

// The load runs on the first show only. Showing the window again after hiding it keeps the page,
// the grids and any unsaved text.
void TfrmDEB108::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    sg_AddWindowMenuItem(this, QStringLiteral("Technical Reference"), [] { sfbrt_ShowFormHelp(kProgram); });
    if (!shown_) FormShow();
}

// The order matters here. The sales rep list is loaded before ExtractData so that fill() can
// select the document's rep in it, and ExtractData runs before the VAT indicator is looked at.
// Column visibility is set after BuildDetailGrid, once the columns exist.
void TfrmDEB108::FormShow() {
    shown_ = true;
    // A list that cannot be loaded does not stop the window; the document is still read and shown.
    try {
        sld_LoadCombo(QStringLiteral("SYSSALESREPS"), *ui->cmbSalesrep, QStringLiteral("N"));
    } catch (const std::exception&) {
    }
    ui->cmbSalesrep->setEnabled(false);
    acc_ShowItem(this, QStringLiteral("Save"), false);
    ExtractData();
    // Only "I" shows the inclusive price and total; every other indicator, "N" and an empty one
    // included, shows the exclusive pair.
    const bool inclusive = sVATIndicator == QLatin1String("I");
    // Cost and profit only for a user who may see cost.
    const bool cost = gAllowViewCost == QLatin1String("Y");
    // A type code beginning with DEBP is treated as a payment. That choice decides which grid is
    // loaded, which of tabs 1 and 2 is visible and which page opens: the first page for a payment,
    // the detail lines for the rest.
    const bool payment = sTxTp.left(4) == QLatin1String("DEBP");
    if (!payment) {
        BuildDetailGrid();
        for (const char* c : {"PriceIncl", "LineTotalIncl"}) ui->cxGridLines->setColumnVisible(QLatin1String(c), inclusive);
        for (const char* c : {"PriceExcl", "LineTotalExcl"}) ui->cxGridLines->setColumnVisible(QLatin1String(c), !inclusive);
        for (const char* c : {"GP", "Profit", "CostExcl"}) ui->cxGridLines->setColumnVisible(QLatin1String(c), cost);
    } else {
        BuildAllocationGrid();
    }
    ui->gbCosts->setVisible(cost);
    ui->pgMain->setTabVisible(1, !payment);
    ui->pgMain->setTabVisible(2, payment);
    ui->pgMain->setCurrentIndex(payment ? 0 : 1);
    // Page 4 and its key are available only when company parameter 30 is "Y"; otherwise the
    // payments in foreign currency are not read at all.
    const bool foreign = sfbrt_GetParamValue(QStringLiteral("CO"), 30).trimmed() == QLatin1String("Y");
    ui->pgMain->setTabVisible(4, foreign);
    ui->acPage4->setEnabled(foreign);
    if (foreign) {
        ShowCCYRates();
        ExtractCCYValues();
    }
    // Without this right the correction action is disabled, and UpdateDetails tests that same
    // enabled state, so a direct call is turned away too.
    const bool right = sfbrt_GetAccessValue(QStringLiteral("DEB"), 90).trimmed() == QLatin1String("Y");
    ui->dxUtilities->setVisible(right);
    ui->acUpdateDetails->setEnabled(right);
}

// Returns true only when a header was found and shown. After a read error or a missing document
// read_ holds an empty header, which keeps UpdateDetails from starting, while the texts already on
// the window stay.
bool TfrmDEB108::ExtractData() {
    // Declared outside the try block so that the handler can name the table at which the read
    // stopped.
    QString failed;
    try {
        read_ = deb108_ReadDocument(acc_ToolSession(), account_, sTxTp, docNo_, &failed);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-001"), QStringLiteral("SQL Error on Table: ") + failed + QStringLiteral(" :-") + kCR + e.message(), kProgram,
                     QStringLiteral("ExtractData"));
        read_ = DebtorDocument{};
        return false;
    }
    if (read_.header.empty()) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Document NOT Found"), ui->StatusBar1, 1);
        return false;
    }
    fill(read_);
    return true;
}

// Spreads the header over the window: first the plain columns from the table, then the texts that
// need composing or a lookup. It also sets the members for record number, sales rep, source branch
// and VAT indicator, so it has to run before anything that reads them.
void TfrmDEB108::fill(const DebtorDocument& d) {
    const RowImage& h = d.header;
    sHdrRecID = h.value(QStringLiteral("RecID")).toInt();
    ui->lblRecID->setText(QStringLiteral("Record ID: ") + QString::number(sHdrRecID));
    for (const FieldDef& f : kFields) {
        if (!*f.column) continue;
        const QVariant v = h.value(QLatin1String(f.column));
        SetField(QLatin1String(f.caption), f.money ? acc_Money(v.toDouble()) : v.toString());
    }
    SetField(QStringLiteral("Account No."), h.text(QStringLiteral("Account")));
    ui->memNotes->setPlainText(h.text(QStringLiteral("Notes")));
    const QString main = h.text(QStringLiteral("MainAccount")).trimmed();
    ui->edMainAcc->setText(main);
    ui->edMainName->setText(h.text(QStringLiteral("MainAccName")));
    // The main account line appears only when the header names one.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->lblMainAcc, ui->edMainAcc, ui->edMainName}) w->setVisible(!main.isEmpty());
    sSalesrep = h.text(QStringLiteral("SalesRep")).trimmed();
    sSourceBranch = h.text(QStringLiteral("SourceBranch")).trimmed();
    sVATIndicator = h.text(QStringLiteral("VATIndicator")).trimmed();
    ui->edDocNo->setStyleSheet(h.text(QStringLiteral("Status")) == QLatin1String("W") ? QStringLiteral("background: yellow") : QString());
    // Both percentages are on the exclusive total. With a total of 200, a profit of 50 and rebates
    // of 10, GP is 50 / 200 * 100 = 25, net profit is 60 and net GP is 30. A zero total leaves
    // both blank and so avoids a division by zero; a zero profit leaves its percentage blank as
    // well.
    const double excl = h.number(QStringLiteral("TotalExcl")), profit = h.number(QStringLiteral("Profit"));
    const double netProfit = profit + h.number(QStringLiteral("TotalRebAmnt"));
    SetField(QStringLiteral("Net Profit"), acc_Money(netProfit));
    SetField(QStringLiteral("GP %"), profit != 0 && excl != 0 ? acc_Money(profit / excl * 100) : QString());
    SetField(QStringLiteral("Net GP%"), netProfit != 0 && excl != 0 ? acc_Money(netProfit / excl * 100) : QString());
    QString branchName;
    sld_GetBranchName(gCO, sSourceBranch, branchName);
    SetField(QStringLiteral("Source Branch"), sSourceBranch + QStringLiteral(" - ") + branchName);
    // Known indicators are written out as words; an unknown one shows as stored.
    SetField(QStringLiteral("VAT Indicator"), sVATIndicator == QLatin1String("I")   ? QStringLiteral("Inclusive")
                                              : sVATIndicator == QLatin1String("E") ? QStringLiteral("Exclusive")
                                              : sVATIndicator == QLatin1String("N") ? QStringLiteral("NO VAT")
                                                                                    : sVATIndicator);
    ui->cmbSalesrep->setCurrentIndex(sg_FindComboItem(sSalesrep, ui->cmbSalesrep, true));
}

// Loads the lines, then gives the columns their captions, order and decimals. On a read error it
// returns before any of that. The choice between inclusive and exclusive columns is not made here
// but in FormShow.
void TfrmDEB108::BuildDetailGrid() {
    try {
        ui->cxGridLines->setResultSet(deb108_ReadLines(acc_ToolSession(), sTxTp, docNo_));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-002"), QStringLiteral("SQL Error on Table: DOCDetails :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Build_DetailGrid"));
        return;
    }
    const auto& rs = ui->cxGridLines->dataModel()->resultSet();
    const int type = rs.indexOf(QStringLiteral("StockType"));
    // The column index belongs to the result set just loaded, so the rule is installed again with
    // each load. A result without a StockType column gives -1, and then no row is inverted.
    ui->cxGridLines->dataModel()->setInvertedRows([this, type](int row) {
        return type >= 0 && ui->cxGridLines->dataModel()->resultSet().value(row, type).toString().trimmed() == QLatin1String("H");
    });
    static const std::pair<const char*, const char*> kOrder[] = {
        {"StockCode", "Stock Code"},   {"LinkCode", "Link Code"},      {"Description1", "Description"}, {"Quantity", "Quantity"},
        {"PriceIncl", "Price Incl."},  {"PriceExcl", "Price Excl."},   {"LineDiscount", "Discount"},     {"LineTotalIncl", "Total Incl."},
        {"LineTotalExcl", "Total Excl."}, {"GP", "G.P.%"},             {"Profit", "Profit"},             {"TotalCostExcl", "Total Cost Excl."},
        {"LineVAT", "V.A.T"},          {"Salesrep", "Sales Rep."},     {"StockType", "S/Type"},          {"CostExcl", "Cost Excl."},
        {"LineNo", "Line"}};
    // The position in kOrder is the position in the grid. Working from 0 upwards puts each column
    // in its final place without disturbing those already set, and pushes unlisted columns behind
    // them.
    for (size_t i = 0; i < std::size(kOrder); ++i) {
        ui->cxGridLines->setCaption(QLatin1String(kOrder[i].first), QLatin1String(kOrder[i].second));
        ui->cxGridLines->moveColumn(QLatin1String(kOrder[i].first), int(i));
    }
    for (const char* c : kLineMoney) ui->cxGridLines->dataModel()->setDecimals(QLatin1String(c), 2);
    ui->cxGridLines->setColumnVisible(QStringLiteral("TotalCostExcl"), false);
}

// The payment's counterpart of BuildDetailGrid. Here kShown sets the order and also decides which
// columns are visible at all.
void TfrmDEB108::BuildAllocationGrid() {
    try {
        ui->cxGridAllocations->setResultSet(deb108_ReadAllocationLines(acc_ToolSession(), sTxTp, docNo_));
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
        ui->cxGridAllocations->setCaption(QLatin1String(kShown[i].first), QLatin1String(kShown[i].second));
        ui->cxGridAllocations->moveColumn(QLatin1String(kShown[i].first), int(i));
        shown << QLatin1String(kShown[i].first);
    }
    // Hides whatever the query returns beyond the listed columns, so a new column in the result
    // stays out of sight until it is added to kShown.
    for (const QString& c : ui->cxGridAllocations->columnOrder()) ui->cxGridAllocations->setColumnVisible(c, shown.contains(c));
    for (const char* c : kAllocMoney) ui->cxGridAllocations->dataModel()->setDecimals(QLatin1String(c), 2);
}



// Slot i of the window belongs to the i-th configured currency. A blank code skips its slot
// without moving the later ones up, which keeps the positions equal to those used in
// ExtractCCYValues.
void TfrmDEB108::ShowCCYRates() {
    const QString codes[5] = {gForeignCCY1, gForeignCCY2, gForeignCCY3, gForeignCCY4, gForeignCCY5};
    for (int i = 0; i < 5; ++i) {
        const QString code = codes[i].trimmed();
        if (code.isEmpty()) continue;
        QString name;
        sld_GetCCYName(code, name);
        ccy<QLabel>("lblCCYRate", i)->setText(code + QStringLiteral(" x ") + sld_ShortNumber(sld_GetCCYRate(code)));
        ccy<QLabel>("lblCCYName", i)->setText(name);
        for (const char* w : {"lblCCYRate", "lblCCYName", "edCCYAmount", "edCCYChange"}) ccy<QWidget>(w, i)->show();
    }
}

// Matches each payment row to a slot by its currency code. Codes are trimmed on both sides because
// either may carry padding, and a row whose code is blank or not configured is passed over.
void TfrmDEB108::ExtractCCYValues() {
    brt::db::ResultSet rs;
    try {
        rs = deb108_ReadForeignPayments(acc_ToolSession(), sTxTp, docNo_);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-001"), QStringLiteral("SQL Error on Table: DOCPayments :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Extract_CCYValues"));
        return;
    }
    const QString codes[5] = {gForeignCCY1, gForeignCCY2, gForeignCCY3, gForeignCCY4, gForeignCCY5};
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString code = rs.value(r, QStringLiteral("CCYCode")).toString().trimmed();
        // The search does not stop at the first match, so a code configured in two slots fills
        // both.
        for (int i = 0; i < 5; ++i)
            if (!code.isEmpty() && code == codes[i].trimmed()) {
                ccy<QLineEdit>("edCCYAmount", i)->setText(acc_Money(rs.value(r, QStringLiteral("CCYAmount")).toDouble()));
                ccy<QLineEdit>("edCCYChange", i)->setText(acc_Money(rs.value(r, QStringLiteral("CCYChange")).toDouble()));
            }
    }
}


// Needs a loaded document and an enabled action. If the fresh read fails, the window stays
// read-only; if it succeeds, Save will compare the typed values with this newly read image.
bool TfrmDEB108::UpdateDetails() {
    if (read_.header.empty() || !ui->acUpdateDetails->isEnabled()) return false;
    // The correction starts from the document as it is stored now.
    if (!ExtractData()) return false;
    // The page is switched before the focus is set, so that the field receiving the focus is on
    // the visible page.
    ui->pgMain->setCurrentIndex(0);
    SetEditMode(QStringLiteral("O"));
    // SetEditMode has just put the focus on the sales rep, so this must follow it for the user to
    // start in Reference.
    ui->edReference->setFocus();
    acc_ShowItem(this, QStringLiteral("Save"), true);
    return true;
}

// Looks up by column name, not by caption: "Reference" leads to edReference. Notes and SalesRep
// are exceptions because a memo and a combo hold them. The result is null when the layout has no
// such edit, and callers have to test for that.
QWidget* TfrmDEB108::fieldWidget(const QString& column) const {
    if (column == QLatin1String("Notes")) return ui->memNotes;
    if (column == QLatin1String("SalesRep")) return ui->cmbSalesrep;
    return findChild<QLineEdit*>(QStringLiteral("ed") + column);
}

// "O" opens the fields and any other value closes them; Save passes "C". It clears the status
// panel first, so a message about the outcome has to be set after this call.
void TfrmDEB108::SetEditMode(const QString& kind) {
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    editing_ = kind == QLatin1String("O");
    for (const CorrectableField& f : deb108_Fields()) {
        auto* e = qobject_cast<QLineEdit*>(fieldWidget(QLatin1String(f.column)));
        // The cast drops the notes and the sales rep, which are not line edits and are switched
        // separately below.
        if (!e) continue;
        e->setReadOnly(!editing_);
        e->setFocusPolicy(editing_ ? Qt::StrongFocus : Qt::NoFocus);
    }
    ui->memNotes->setReadOnly(!editing_);
    for (QGroupBox* b : {ui->gbAddress, ui->gbDelivery, ui->gbContacts}) b->setEnabled(true);
    // The utilities and the update action are withdrawn during a correction, so a second
    // UpdateDetails cannot reload the document over the typed text.
    ui->dxUtilities->setVisible(!editing_);
    ui->acUpdateDetails->setEnabled(!editing_);
    if (editing_) sg_SetStatusPanel(QStringLiteral("Warn"), QStringLiteral("* Update Static Details *"), ui->StatusBar1, 1);
    ui->cmbSalesrep->setEnabled(editing_);
    if (editing_) ui->cmbSalesrep->setFocus();
}

// Collects the current texts keyed by column name, the form the planner expects. It walks the same
// list as SetEditMode, so a field added to deb108_Fields() is both unlocked and collected,
// provided the layout has its edit.
TypedFields TfrmDEB108::typed() const {
    TypedFields t;
    for (const CorrectableField& f : deb108_Fields()) {
        // The combo shows more than the code, so the code is cut out of its text and trimmed
        // before it is handed on.
        const QString column = QLatin1String(f.column);
        if (column == QLatin1String("Notes")) t.insert(column, ui->memNotes->toPlainText());
        else if (column == QLatin1String("SalesRep")) t.insert(column, sg_GetCode(ui->cmbSalesrep->currentText(), QStringLiteral("-"), QStringLiteral("Y")).trimmed());
        else if (auto* e = qobject_cast<QLineEdit*>(fieldWidget(column))) t.insert(column, e->text());
    }
    return t;
}

// Checks the right, reads the periods, plans, asks, applies and reloads, in that order. Every exit
// up to the question leaves the fields open with the user's text. After the apply step the fields
// are closed and show stored values again, and true comes back only when something was written.
bool TfrmDEB108::Save() {
    if (!editing_) return false;
    sg_ClearStatusPanel(ui->StatusBar1, 1);
    // The right is read again at the moment of saving, because it may have changed since FormShow
    // enabled the action.
    if (sfbrt_GetAccessValue(QStringLiteral("DEB"), 90).trimmed() != QLatin1String("Y")) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("No Access to correct Documents"), ui->StatusBar1, 1);
        return false;
    }
    PeriodTable periods;
    try {
        periods = acc_ReadPeriods(gCO);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("108-001"), QStringLiteral("SQL Error on Table: SysAP :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Update_StaticDetails"));
        return false;
    }
    const LedgerPlan plan = deb108_CorrectDocument(acc_ToolSession(), periods, read_, typed());
    if (plan.refused()) {
        // The user's text stays for them to mend.
        sg_SetStatusPanel(QStringLiteral("Error"), plan.refusal, ui->StatusBar1, 1);
        // The plan names the refused field by its column, so fieldWidget can put the focus there;
        // a name without a widget just leaves the focus where it is.
        if (QWidget* w = fieldWidget(plan.field)) w->setFocus();
        return false;
    }
    // The question comes only when there is something to write. Answering no returns to the open
    // fields with nothing lost.
    if (!plan.change.isEmpty() && !sg_AskYesNo(QStringLiteral("Update Static Data"), QStringLiteral("Update Data?"))) return false;
    // With no change the ledger is not called and the outcome counts as applied, so the correction
    // still closes in the normal way.
    const LedgerOutcome done = plan.change.isEmpty() ? LedgerOutcome{LedgerOutcome::State::Applied, {}} : acc_ApplyLedgerChange(plan.change);
    // This and the reload come before the messages below, as both can alter the status panel:
    // SetEditMode clears it and ExtractData may write to it.
    SetEditMode(QStringLiteral("C"));
    acc_ShowItem(this, QStringLiteral("Save"), false);
    // The stored values show, whatever came of the change.
    ExtractData();
    if (!done.applied()) {
        // A refusal brings its own reason to the user; any other failure gets the general text.
        sg_SetStatusPanel(QStringLiteral("Error"),
                          done.state == LedgerOutcome::State::Refused ? done.message : QStringLiteral("Document NOT Updated"), ui->StatusBar1, 1);
        return false;
    }
    if (plan.change.isEmpty()) return false;
    // Reached only after a real write, so saving unchanged fields does not ask for an enquiry
    // refresh.
    gRefreshEnquiry = 1;
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Document Updated"), ui->StatusBar1, 1);
    return true;
}

// The audit form takes its filter from the shared gAudit variables. They are cleared first so that
// nothing from an earlier enquiry remains, then set to this module, form and account. False means
// the form could not be shown, and the error has already been displayed.
bool TfrmDEB108::AuditTrail() {
    audit_Clear();
    gAuditModCode = QStringLiteral("DEB");
    gAuditFormCode = kProgram;
    gAuditAccount = Field(QStringLiteral("Account No."));
    if (audit_ShowTrail()) return true;
    sg_ShowError(QStringLiteral("010000"), QStringLiteral("Error Showing Audit Form ") + kCR + QStringLiteral("Form Code is Blank"), kProgram,
                 QStringLiteral("WMSysCommand"));
    return false;
}


void TfrmDEB108::toolbarKeyPress(QObject*, int key) {
    if (key == kKeyPrint) {
        ui->pgMain->setCurrentIndex(0);
        sfbrt_PrintGrid(*ui->cxGridAllocations, QStringLiteral("DEB108 - Document Details"), QString());
    } else if (key == kKeyGridCustom) {
        ui->pgMain->setCurrentIndex(0);
        sfbrt_CustomiseGrid(*ui->cxGridAllocations, kProgram);
    } else if (key == kKeyGridExcel) {
        // FormShow shows exactly one of tabs 1 and 2, so visibility tells which grid holds this
        // document's rows, whichever page is in front.
        if (ui->pgMain->isTabVisible(1)) sfbrt_ExportGridToExcel(*ui->cxGridLines, QStringLiteral("DEB108-DetailLines"));
        else if (ui->pgMain->isTabVisible(2)) sfbrt_ExportGridToExcel(*ui->cxGridAllocations, QStringLiteral("DEB108-Allocations"));
    } else if (key == kKeyGridRestore) {
        // Loading the lines again also reapplies their captions and column order. For a payment
        // the lines tab is hidden and the key does nothing.
        if (ui->pgMain->isTabVisible(1)) BuildDetailGrid();
    } else if (key == kKeyGridGroup || key == kKeyGridColSort) {
        ui->cxGridAllocations->handleToolbarKey(key);
    }
}

// Null for an unknown caption or an edit missing from the layout. Field then returns an empty
// text, SetField does nothing and Editable returns false.
QLineEdit* TfrmDEB108::edit(const QString& caption) const {
    const FieldDef* f = fieldOf(caption);
    return f ? findChild<QLineEdit*>(QStringLiteral("ed") + QLatin1String(f->key)) : nullptr;
}
QString TfrmDEB108::Field(const QString& caption) const {
    const QLineEdit* e = edit(caption);
    return e ? e->text() : QString();
}
void TfrmDEB108::SetField(const QString& caption, const QString& text) {
    if (QLineEdit* e = edit(caption)) e->setText(text);
}
bool TfrmDEB108::Editable(const QString& caption) const {
    const QLineEdit* e = edit(caption);
    return e && !e->isReadOnly();
}
QString TfrmDEB108::Notes() const { return ui->memNotes->toPlainText(); }
void TfrmDEB108::SetNotes(const QString& text) { ui->memNotes->setPlainText(text); }
// An unknown code returns false and keeps the current selection, unlike fill(), which sets
// whatever index the search gives.
bool TfrmDEB108::SetSalesrep(const QString& code) {
    const int i = sg_FindComboItem(code, ui->cmbSalesrep, true);
    if (i < 0) return false;
    ui->cmbSalesrep->setCurrentIndex(i);
    return true;
}
bool TfrmDEB108::SaveShown() const { return !ui->dxSave->isHidden(); }
bool TfrmDEB108::UtilitiesShown() const { return !ui->dxUtilities->isHidden(); }
int TfrmDEB108::CurrentPage() const { return ui->pgMain->currentIndex(); }
bool TfrmDEB108::PageShown(int page) const { return ui->pgMain->isTabVisible(page); }
QString TfrmDEB108::StatusText() const { return acc_StatusText(ui->StatusBar1, 1); }
// Translates the focused widget back to its caption through the object name, the reverse of
// edit(). Notes has no row in kFields and is tested separately; the sales rep combo, or no focus
// at all, gives an empty text.
QString TfrmDEB108::FocusedField() const {
    const QWidget* w = focusWidget();
    for (const FieldDef& f : kFields)
        if (w && w->objectName() == QStringLiteral("ed") + QLatin1String(f.key)) return QLatin1String(f.caption);
    return w == ui->memNotes ? QStringLiteral("Notes") : QString();
}

BRT_TOOL_FORM(TfrmDEB108)
