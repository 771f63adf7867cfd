#include "reports/creditors/CreditorReports.h"

#include "core/Dialogs.h"
#include "core/ui/BrtComboBox.h"
#include "core/SessionState.h"
#include "core/SysAccess.h"
#include "core/SysFuncGlobal.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportPrintFlow.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysCrd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

constexpr const char* kOff = "NNNNNNNNNN";
constexpr const char* kGridKeys = "YYYYNYNNNN";
constexpr const char* kBegin = "Begin Printing Report ?";
using P = CrdPath;

}  // namespace

const std::vector<CreditorMember>& crd_Members() {
    // code, caption, menu item, item text, right, open-forms title,
    // confirmation, templates, data path, data sets, toolbar, open-forms entry kept
    static const std::vector<CreditorMember> members = {
        {"RCR001", "Reports : Creditors Master", "CRD0101_MasterFile1", "&Master File", 29, "Creditors Master File", kBegin, "RCR001", P::Select, 1, kOff, true},
        {"RCR002", "Reports : Extended Terms", "CRD0102_ExtendedTerms1", "&Extended Terms", 30, "Creditors Extended Terms", kBegin, "RCR002", P::Select, 1, kOff, true},
        {"RCR003", "Creditors : Age Analysis Report", "CRD0103_AgeAnalysis1", "&Age Analysis", 31, "Creditors Age Analysis", "Print Creditors Age Analysis", "RCR003", P::WorkTable, 1, kGridKeys, true},
        {"RCR004", "Creditor Reports : Creditor Master Amendment Audit", "CRD0104_MasterFileAmendments1", "Master &File Amendments", 32, "Creditor Reports : Creditor Master Amendment Audit", kBegin, "RCR004", P::Select, 1, kOff, true},
        {"RCR005", "Creditor Reports : Creditors Diary", "CRD0105_CreditorDiary1", "&Creditor Diary", 33, "Creditors Diary", kBegin, "RCR005", P::Select, 1, kOff, true},
        {"RCR006", "Reports : Creditors Item Count", "CRD0106_CreditorItemCount1", "Creditor &Item Count", 34, "Creditors Item Count Report", kBegin, "RCR006", P::Select, 1, kOff, true},
        {"RCR007", "Consignment Accounts Report", "CRD0107_ConsignmentAccounts1", "Co&nsignment Accounts", 35, "Consignment Accounts Report", "Begin Report?", "RCR007", P::WorkTable, 1, kOff, false},
        {"RCR008", "Reports : Creditors Transactions", "CRD0201_TransactionStatement1", "Transaction &Statement", 36, "Creditors Transaction Statement", kBegin, "RCR008", P::Select, 2, kOff, true},
        {"RCR036", "Creditors Transaction Detail Report", "CRD0208_TransactionDetailReport1", "Transaction Detail Report", 125, "Creditors : Transaction Detail Report", kBegin, "RCR036", P::WorkTable, 1, kGridKeys, true},
        {"RCR041", "Creditor Remittance Transactions", "CRD0206_TransactionRemittanceSummary1", "Transaction Remittance Summary", 126, "Creditors : Transaction Remittance Summary", kBegin, "RCR041", P::WorkTable, 1, kOff, false},
        {"RCR009", "Creditors Reports : Unallocated Transactions", "CRD0202_UnAllocatedTransactions1", "&Un-Allocated Transactions", 37, "Creditors Un-Allocated Transactions Report", kBegin, "RCR009", P::Select, 1, kOff, true},
        {"RCR010", "Creditors : VAT Input Report", "CRD0203_VATInputVATReport1", "&VAT : Input VAT Report", 38, "Creditors VAT Input Report", "Print VAT Input Report", "RCR010", P::WorkTable, 1, kOff, true},
        {"RCR011", "Purchasing Stats Report", "CRD0204_PurchasingStats1", "Purchasing Stats", 39, "Supplier Purchasing Stats", kBegin, "RCR011", P::WorkTable, 1, kOff, true},
        {"RCR012", "Reports : Discounts Received", "CRD0205_DiscountsReceived1", "&Discounts Received", 40, "Discounts Received", kBegin, "RCR012", P::Select, 1, kOff, true},
        {"RCR013", "Reports : Transaction Journal", "CRD0206_TransactionJournals1", "Transaction Journals", 41, "Creditors Journals Report", kBegin, "RCR013", P::Select, 1, kOff, true},
        {"RCR014", "Reports : Creditors No Transaction", "CRD0207_NoTransactionMovement1", "No Movement/Txans", 127, "Creditors : No Movement Report", kBegin, "RCR014", P::WorkTable, 1, kOff, true},
        {"RCR015", "Creditor Reports : Payment Due List", "CRD0301_PaymentDueList1", "Payment &Due List", 42, "Payments Due List", kBegin, "RCR015", P::Select, 1, kOff, true},
        {"RCR016", "Reports : Daily Payments List", "CRD0302_Payments1", "&Payments", 42, "Creditors Payments", kBegin, "RCR016", P::Select, 1, kOff, true},
        {"RCR017", "Reports : Payments with GL Class", "CRD0303_PaymentswithGLType1", "Payments with &GL Type", 42, "Payments With GL Type", kBegin, "RCR017", P::Select, 1, kOff, true},
        {"RCR018", "Reports : Payments by Branch Split", "CRD0304_PaymentbyBranch1", "Payment by Branch", 42, "Payments By Branch", kBegin, "RCR018", P::WorkTable, 1, kOff, true},
        {"RCR019", "Creditor Reports : Payments Forecast", "CRD0305_PaymentForecast1", "Payment &Forecast", 42, "Payments ForeCast", kBegin, "RCR019", P::Select, 1, kOff, true},
        {"RCR020", "Creditors Reports : Claims Generated", "CRD0401_ClaimsGenerated1", "Claims &Generated", 43, "Claims Generated Report", kBegin, "RCR020", P::Select, 1, kOff, true},
        {"RCR021", "Creditor Reports : Claims Status List", "CRD0402_ClaimStatus1", "Claim &Status", 43, "Claims Status Report", kBegin, "RCR021", P::Select, 1, kOff, true},
        {"RCR022", "Reports : Claims By Date", "CRD0403_ClaimsbyDate1", "Claims by &Date", 43, "Claims By Date Report", kBegin, "RCR022", P::Select, 1, kOff, true},
        {"RCR023", "Reports : Claims By Supplier", "CRD0404_ClaimsbySupplier1", "Claims by S&upplier", 43, "Claims By Supplier Report", kBegin, "RCR023", P::Select, 1, kOff, true},
        {"RCR024", "Reports : Claims Due", "CRD0405_ClaimDueList1", "Claim Due &List", 43, "Claims Due", kBegin, "RCR024", P::Select, 1, kOff, true},
        {"RCR025", "Creditor Reports : Rebate Master List", "CRD0601_RebateMaster1", "Rebate &Master", 45, "Rebates Master List", "Begin Report ?", "RCR025", P::Definition, 1, kOff, false},
        {"RCR026", "Reports : Rebate Transactions", "CRD0602_RebateTransactions1", "Rebate &Transactions", 45, "Rebate Transactions", kBegin, "RCR026", P::Select, 1, kOff, true},
        {"RCR027", "Creditors : Rebates by GRV", "CRD0603_RebatesbyGRV1", "Rebates by &GRV", 45, "Rebates by GRV", kBegin, "RCR027", P::WorkTable, 2, kGridKeys, false},
        {"RCR028", "Reports : Accrued Rebate Values", "CRD0604_RebateAccruedValues1", "Rebate &Accrued Values", 45, "Rebate Accrued Values", kBegin, "RCR028", P::Select, 2, kOff, true},
        {"RCR029", "Creditors Reports : Swell Allowance Report", "CRD0605_SwellAllowances1", "&Swell Allowances", 45, "Swell Allowances", kBegin, "RCR029", P::Select, 1, kOff, true},
        {"RCR030", "Reports : Stock Financial Ratio", "CRD0701_StockFinancialRatio1", "&Stock Financial Ratio", 46, "Stock Financial Ratio", "Begin Report?", "RCR030", P::WorkTable, 1, kOff, true},
        {"RCR031", "Creditors : Rebate Recon Report", "CRD0701_RebateReCon1", "Rebate Re-Con", 47, "Rebate Recon Report", "Begin Report?", "", P::Grid, 1, kOff, false},
        {"RCR032", "Creditors Balance Audit", "CRD0703_TxanBalanceAudit1", "&Txan Balance Audit", 48, "Txan Balance Audit", "Begin Report?", "RCR032", P::WorkTable, 1, kOff, true},
        {"RCR033", "Creditors : Banking Authorizations", "CRD0704_BankAccountChangeAudit1", "Bank.Account Change Audit", 49, "Supplier Bank Acc.Change Audit", "", "RCR033", P::Select, 1, kOff, true},
        {"RCR034", "Creditor Open Item Balances", "CRD0705_OpenItemAudit1", "Open Item Audit", 50, "Creditor Open Item Audit Report", "Begin Report?", "CRD543", P::WorkTable, 1, kOff, true},
        // RCR040 asks "Print VAT Control " + the report type + " Report" before its validation.
        {"RCR040", "VAT Control Report", "SYS0401_VATControlReport1", "&VAT Control Report", 100, "VAT Control Report", "Print VAT Control ", "RCR040A,RCR040C", P::WorkTable, 2, kOff, true},
        {"RCR042", "VAT201 Calculation Report", "SYS0402_VATCalculationReport1", "VAT Calculation Report", 100, "VAT Calculation Report", "", "", P::Grid, 1, "YYY", false},
        {"RCR042A", "VAT201 Report : [S]  - Taxable Sales", "", "", 0, "", "", "", P::Grid, 1, "YYY", true},
        {"RCR042B", "VAT201 Report : Transaction Type Details", "", "", 0, "", "", "", P::Grid, 1, kOff, true},
        {"RCR042C", "VAT201 Report : Transaction Type Details", "", "", 0, "", "", "", P::Grid, 1, "YYY", true},
    };
    return members;
}

const CreditorMember* crd_FindMember(const QString& code) {
    for (const CreditorMember& m : crd_Members())
        if (code == QLatin1String(m.code)) return &m;
    return nullptr;
}

ReportFormSpec crd_FormSpec(const char* code, const CreditorFormText& text) {
    const CreditorMember* m = crd_FindMember(QLatin1String(code));
    Q_ASSERT_X(m, "crd_FormSpec", code);
    return ReportFormSpec{.code = m->code,
                          .caption = m->caption,
                          .memo = text.memo,
                          .title = text.title,
                          .confirm = m->confirm,
                          .waitMessage = text.waitMessage ? text.waitMessage : m->path == CrdPath::Select ? kCrdWaitMessage : "",
                          .criteria = text.criteria,
                          .toolbar = m->toolbar,
                          .keepOpenEntry = m->keepOpenEntry,
                          .enter = text.enter,
                          .progress = text.progress};
}
