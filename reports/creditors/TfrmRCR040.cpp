// "VAT Control Report": the VAT of a date range and a source branch, input
// VAT from creditor documents, payouts and the cash book, output VAT from
// till sales and debtor transactions, and the VAT of the ledger's journals:
// S1 one summary row of 28 totals, S2 one line per category and
// transaction type marked input or output. A step that fails ends the run:
// no VAT summary prints on part of its sources.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/Dialogs.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/run/SysTempTables.h"
#include "reports/creditors/CreditorReports.h"
#include "reports/creditors/VatReports.h"

#include <array>

namespace {

ReportFormSpec spec() {
    ReportFormSpec s = crd_FormSpec("RCR040", {.memo = "Print a VAT Control Report for a Date Range",
                                               .title = "VAT CONTROL REPORT",
                                               .waitMessage = "Report Printing. Please wait...."});
    // Asked before the criteria are checked, with the report type in it.
    s.confirm = "";
    s.exitQuestion = "Exit Screen?";
    return s;
}

// The trading branches under "*ALL*"; every user starts on the log-in
// branch (head office on all of them) and may choose another.
constexpr BranchRule kBranches{.items = BranchItems::TradingWithAll, .home = HomeBranch::Login};

const char* const kTotals[] = {
    "TotalSalesEx",     "TotalSalesExempt",  "TotalSalesVAT",     "Export",          "VATCr",           "VATDr",
    "TotalExclVAT",     "TotalExclNoVAT",    "PayAmount",         "PayVATAmount",    "ClaimAmount",     "ClaimVATAmount",
    "TaxableAmountExcl", "TaxableAmountIncl", "TaxableExemptAmount", "TaxableVATAmount", "OtherAmountExcl", "OtherAmountIncl",
    "OtherExemptAmount", "OtherVATAmount",   "CashBookInput",     "CashBookOutPut",  "GLGJnlInput",     "GLGJnlVATInput",
    "GLGJnlOutput",     "GLGJnlVATOutput",   "CRDDiscReceived",   "CRDDiscReceivedVAT"};
constexpr size_t kTotalCount = std::size(kTotals);
enum Total : size_t {
    SalesEx, SalesExempt, SalesVAT, Export, VATCr, VATDr, ExclVAT, ExclNoVAT, PayAmount, PayVAT, ClaimAmount, ClaimVAT,
    TaxExcl, TaxIncl, TaxExempt, TaxVAT, OtherExcl, OtherIncl, OtherExempt, OtherVAT, CashBookIn, CashBookOut, JnlIn,
    JnlVATIn, JnlOut, JnlVATOut, Disc, DiscVAT
};

const std::vector<WorkColumn> kDetailColumns = {
    {"TranDate", "C", 10}, {"Account", "C", 10},  {"Name", "C", 50},     {"TxTp", "C", 6},
    {"Details", "C", 50},  {"SuppDocNo", "C", 20}, {"RefNo", "C", 20},    {"TotalIncl", "F", 0},
    {"VATDr", "F", 0},     {"VATCr", "F", 0},      {"TotalExclVAT", "F", 0}, {"TotalExclNoVAT", "F", 0}};
const std::vector<WorkColumn> kLineColumns = {
    {"Category", "C", 50}, {"TxTp", "C", 6},      {"TxTpDesc", "C", 50},  {"Indicator", "C", 1},
    {"Amount", "F", 0},    {"VATAmount", "F", 0}, {"AmountExcl", "F", 0}, {"PrintSeq", "I", 0}};
const std::vector<WorkColumn> kTotalColumns = {
    {"Indicator", "C", 1}, {"PrintSeq", "I", 0}, {"TotalAmount", "F", 0}, {"TotalVATAmount", "F", 0}, {"TotalAmountExcl", "F", 0}};

double r2(double v) { return sg_RoundTo(2, v); }
// "CASE WHEN <alias>DrCr = 'D' THEN x ELSE x * -1 END" (side "D") or the
// credit-positive form (side "C").
QString signedBy(const char* side, const QString& value) {
    return QStringLiteral("CASE WHEN T0.DrCr = '%1' THEN %2 ELSE %2 * -1 END").arg(QLatin1String(side), value);
}

class TfrmRCR040 : public TfrmReportBase {
public:
    TfrmRCR040() : TfrmReportBase(spec()) {
        cmbRepType = addCombo("cmbRepType", "Report Type", {"S1- VAT Summary", "S2- VAT Summary - by Transaction Type"});
        cmbBranch = addBranchCombo("Source Branch", kBranches);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
    }

private:
    BrtComboBox *cmbRepType, *cmbBranch;
    QLineEdit *edFromDate, *edToDate;
    QString sReportType;
    double sVATRate = 0;
    VatRange range_;

    void OnShow() override {
        edFromDate->setText(gAPFromDate);
        edToDate->setText(gAPToDate);
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sReportType = sg_GetCode(cmbRepType->currentText()).trimmed();
        range_ = {sSourceBranch, edFromDate->text().trimmed(), edToDate->text().trimmed()};
    }
    bool Validate() override {
        ClearStatus();
        if (!sg_ConfirmPrint(QStringLiteral("Print VAT Control ") + sg_GetTextAfter(cmbRepType->currentText()).trimmed() +
                             QStringLiteral(" Report")))
            return false;
        if (range_.from.isEmpty()) return refuse(edFromDate, QStringLiteral("Enter a From Date"));
        if (range_.to.isEmpty()) return refuse(edToDate, QStringLiteral("Enter a To Date"));
        if (range_.from > range_.to) return refuse(edFromDate, QStringLiteral("From date cannot exceed To date."));
        QString message;
        if (!vat_Rate(sVATRate, message)) return refuse(nullptr, message);
        return true;
    }
    void AddCriteriaLines() override {
        line(sReportType == QLatin1String("S2") ? "Sourcebranch" : "Source Branch", cmbBranch);
        line("Selected Date Range", range_.from + QStringLiteral(" - ") + range_.to);
        line("Report Type", cmbRepType);
    }
    bool Extract() override { return sReportType == QLatin1String("S2") ? runS2() : runS1(); }

    QString where(const QString& branchColumn, const QString& dateColumn) const {
        return vat_Where(range_, gCO, branchColumn, dateColumn);
    }
    void status(const char* text) {
        ClearStatus();
        ShowStatus(QStringLiteral("Info"), QLatin1String(text));
    }

    // ---- S1: one row of totals ----

    // The debit-positive sums of Amount and VATAmount of the creditor
    // transactions of a type condition.
    bool creditorSums(const QString& types, bool master, const QString& routine, double& amount, double& vat) {
        brt::db::ResultSet rs;
        const QString sql = QStringLiteral("SELECT SUM(") + signedBy("D", QStringLiteral("T0.[Amount]")) + QStringLiteral(") AS [Amount], SUM(") +
                            signedBy("D", QStringLiteral("T0.[VATAmount]")) + QStringLiteral(") AS [VATAmount] FROM CRDTxans T0 WITH (NOLOCK)") +
                            (master ? QStringLiteral(" INNER JOIN CRDMaster T1 ON T0.[CO] = T1.[CO] AND T0.[Branch] = T1.[Branch] AND "
                                                     "T0.[Account] = T1.[Account]")
                                    : QString()) +
                            where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) + types;
        if (!vat_Read(sql, rs, QStringLiteral("CRDTxans"), routine)) return false;
        amount = vat_Number(rs, 0, QStringLiteral("Amount"));
        vat = vat_Number(rs, 0, QStringLiteral("VATAmount"));
        return true;
    }
    // The purchase figures print credit positive (what is owed to the
    // suppliers): the four of a group change sign together, so a debit
    // figure among credits keeps its sign against them.
    static void creditPositive(std::array<double, kTotalCount>& t, std::initializer_list<Total> group) {
        for (Total k : group) t[k] = -t[k] + 0.0;
    }

    bool runS1() {
        std::array<double, kTotalCount> t{};
        const QString tableA = sg_TempTableName(QStringLiteral("RCR040A")), tableB = sg_TempTableName(QStringLiteral("RCR040B"));

        // Taxable purchases.
        status("Extracting Taxable Purchases.....");
        double amount = 0, vat = 0;
        if (!creditorSums(QStringLiteral(" AND T0.[TxTp] IN ") + QLatin1String(kVatPurchaseDocs), true,
                          QStringLiteral("Read_S1_TaxablePurchases"), amount, vat))
            return false;
        t[TaxIncl] = r2(amount);
        t[TaxVAT] = r2(vat);
        t[TaxExcl] = r2(t[TaxVAT] / sVATRate * 100);
        t[TaxExempt] = r2(t[TaxIncl] - t[TaxVAT] - t[TaxExcl]);
        t[TaxIncl] -= t[TaxExempt];

        // Other creditor transactions and the discount received.
        status("Extracting Other Creditor Transactions.....");
        if (!creditorSums(QStringLiteral(" AND T0.TxTp NOT IN ") + QLatin1String(kVatNotOtherCreditor), true,
                          QStringLiteral("Read_OtherCRDTxans"), amount, vat))
            return false;
        t[OtherIncl] = r2(amount);
        t[OtherVAT] = r2(vat);
        t[OtherExcl] = r2(t[OtherIncl] - t[OtherVAT]);
        t[OtherExempt] = r2(t[OtherIncl] - t[OtherVAT] - t[OtherExcl]);
        if (!creditorSums(QStringLiteral(" AND T0.[TxTp] = 'CRDDIS'"), false, QStringLiteral("Read_OtherCRDTxans"), t[Disc], t[DiscVAT]))
            return false;

        // Debtor transactions that carry VAT, one detail row each.
        brt::db::ResultSet debtors;
        if (!vat_Read(QStringLiteral("SELECT T0.*, T1.Name FROM DEBTxan T0 WITH (NOLOCK) INNER JOIN DEBMaster T1 ON T0.CO = T1.CO AND "
                                     "T0.Branch = T1.Branch AND T0.Account = T1.Account") +
                          where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) + QStringLiteral(" AND T0.TxTp NOT IN ") +
                          QLatin1String(kVatNotDebtorDetail),
                      debtors, QStringLiteral("DEBTxan"), QStringLiteral("Read_S1_DebtorInfo")))
            return false;
        if (!flow().BeginWorkTable(kDetailColumns, tableA)) return false;
        if (debtors.rowCount() > 0) {
            status("Extracting Debtor Transactions.....");
            StartProgress();
        }
        for (int r = 0; r < debtors.rowCount(); ++r) {
            StepProgress(r + 1, debtors.rowCount());
            const auto text = [&](const char* column) { return debtors.value(r, QLatin1String(column)); };
            const double rowAmount = vat_Number(debtors, r, QStringLiteral("Amount"));
            const double rowVat = vat_Number(debtors, r, QStringLiteral("VATAmount"));
            const double v = r2(rowVat);
            const bool debit = debtors.value(r, QStringLiteral("DrCr")).toString() == QLatin1String("D");
            const double exclVat = rowVat > 0 ? r2(rowAmount) - v : 0, exclNoVat = rowVat == 0 ? r2(rowAmount) - v : 0;
            if (!AddWorkValues({text("TranDate"), text("Account"), text("Name"), text("TxTp"), text("Details"), text("Reference"),
                                text("DocNo"), rowAmount, debit ? v : 0, debit ? 0 : v, exclVat, exclNoVat}))
                return false;
        }
        EndProgress();
        if (!flow().EndWorkTable(QString(), 2, tableA)) return false;
        plan().data[1] = ReportDataSource();
        brt::db::ResultSet rs;
        if (!vat_Read(QStringLiteral("SELECT SUM(VATCr) AS VATCr, SUM(VATDr) AS VATDr, SUM(TotalExclVAT) AS TotalExclVAT, "
                                     "SUM(TotalExclNoVAT) AS TotalExclNoVAT FROM ") + tableA,
                      rs, tableA, QStringLiteral("Sum_S1_VATDetails"), QStringLiteral("300007"), QStringLiteral("Temp Table")))
            return false;
        for (Total k : {VATCr, VATDr, ExclVAT, ExclNoVAT}) t[k] = vat_Number(rs, 0, QLatin1String(kTotals[k]));

        // Till sales.
        if (!vat_Read(QStringLiteral(" SELECT ") + vat_TillSalesFigures() + QStringLiteral(" FROM DOCHEADER T0 WITH (NOLOCK)") +
                          where(QStringLiteral("SourceBranch"), QStringLiteral("T0.TRANDATE")) + QStringLiteral(" AND T0.TxTp IN ") +
                          QLatin1String(kVatTillDocs),
                      rs, QStringLiteral("DOCHEADER"), QStringLiteral("ExtractData")))
            return false;
        for (Total k : {SalesEx, SalesExempt, Export, SalesVAT}) t[k] = vat_Number(rs, 0, QLatin1String(kTotals[k]));

        // Payouts of the cash office and the tills.
        for (const char* table : {"POSCOFPayouts", "POSPayouts"}) {
            if (!vat_Read(QStringLiteral("SELECT SUM(Amount) AS Amount, SUM(VATAmount) AS VATAmount FROM ") + QLatin1String(table) +
                              QStringLiteral(" WITH (NOLOCK)") + where(QStringLiteral("Branch"), QStringLiteral("PayDate")),
                          rs, QLatin1String(table), QStringLiteral("Read_S1_POSCOFPayOuts")))
                return false;
            t[PayAmount] += vat_Number(rs, 0, QStringLiteral("Amount"));
            t[PayVAT] += vat_Number(rs, 0, QStringLiteral("VATAmount"));
        }

        // Debtor claims that carry VAT.
        if (!vat_Read(QStringLiteral("SELECT SUM(CASE WHEN T0.[DRCR] = 'D' THEN T0.[Amount] ELSE -T0.[Amount] END) AS Amount, "
                                     "SUM(CASE WHEN T0.[DRCR] = 'D' THEN T0.[VATAmount] ELSE -T0.[VATAmount] END) AS VATAmount "
                                     "FROM DEBTxan T0 WITH (NOLOCK) INNER JOIN DEBMaster T1 ON T0.CO = T1.CO AND T0.Branch = T1.Branch "
                                     "AND T0.Account = T1.Account") +
                          where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) +
                          QStringLiteral(" AND T0.[VATAmount] <> '0' AND T0.[TxTp] NOT IN ") + QLatin1String(kVatNotDebtorClaims),
                      rs, QStringLiteral("DEBTxan"), QStringLiteral("Read_S1_DebtorClaims")))
            return false;
        t[ClaimAmount] = vat_Number(rs, 0, QStringLiteral("Amount"));
        t[ClaimVAT] = vat_Number(rs, 0, QStringLiteral("VATAmount"));

        // The cash book on the VAT accounts: the input account's postings are
        // input VAT, the output account's output VAT.
        if (!vat_Read(QStringLiteral("SELECT GLAccNo, TxTp, SUM(CASE WHEN DrCr='D' THEN Amount ELSE -Amount END) AS Amount FROM "
                                     "GLGAccTxans WITH (NOLOCK)") +
                          where(QStringLiteral("SourceBranch"), QStringLiteral("TranDate")) + vat_AccountCondition(QString()) +
                          vat_CashBookCondition(QString()) + QStringLiteral(" GROUP BY GLAccNo, TxTp"),
                      rs, QStringLiteral("GLGAccTxans"), QStringLiteral("Read_S1_Cashbook_Summary"), QStringLiteral("999999")))
            return false;
        for (int r = 0; r < rs.rowCount(); ++r)
            t[rs.value(r, QStringLiteral("GLAccNo")).toString().trimmed() == vat_InputAccount() ? CashBookIn : CashBookOut] +=
                vat_Number(rs, r, QStringLiteral("Amount"));

        // The VAT of the general journals.
        if (!vat_Read(QStringLiteral("SELECT SUM(CASE WHEN DrCr = 'D' THEN [VATAmount] ELSE -VATAmount END) AS [VATAmount], "
                                     "SUM(CASE WHEN DrCr = 'D' THEN [Amount] ELSE -Amount END) AS [Amount] FROM GLGAccTxans WITH (NOLOCK)") +
                          where(QStringLiteral("SourceBranch"), QStringLiteral("TranDate")) + QStringLiteral(" AND [TxTp] = 'GLGJNL'"),
                      rs, QStringLiteral("GLGAccTxans"), QStringLiteral("Read_S1_GLJournals"), QStringLiteral("999999")))
            return false;
        t[JnlVATIn] = vat_Number(rs, 0, QStringLiteral("VATAmount"));

        creditPositive(t, {TaxExcl, TaxIncl, TaxExempt, TaxVAT});
        creditPositive(t, {OtherExcl, OtherIncl, OtherExempt, OtherVAT});
        std::vector<WorkColumn> columns;
        std::vector<QVariant> values;
        for (size_t k = 0; k < kTotalCount; ++k) {
            columns.push_back({kTotals[k], "F", 0});
            values.push_back(t[k]);
        }
        return flow().BeginWorkTable(columns, tableB) && AddWorkValues(values) &&
               flow().EndWorkTable(QString(), 1, tableB) && (plan().templateName = QStringLiteral("RCR040A"), true);
    }

    // ---- S2: lines by category and transaction type ----

    bool addLineRow(const QString& category, const QString& txTp, const QString& desc, const char* indicator, double amount,
                    double vat, double excl, int seq) {
        return AddWorkValues({category, txTp, desc, QLatin1String(indicator), amount, vat, excl, seq});
    }
    // The credit-positive sums of the rounded amounts per transaction type.
    QString creditorLines(const char* category, int seq, const QString& types) const {
        return QStringLiteral("SELECT '%1' AS Category, T0.TxTp, IIF(T2.TxTpDesc > '', T2.TxTpDesc, '') AS TxTpDesc, 'I' AS Indicator, "
                              "SUM(%2) AS Amount, SUM(%3) AS VATAmount, SUM(%2) - SUM(%3) AS AmountExcl, '%4' AS PrintSeq "
                              "FROM CRDTxans T0 WITH (NOLOCK) LEFT OUTER JOIN CRDMaster T1 ON T0.CO = T1.CO AND T0.Branch = T1.Branch "
                              "AND T0.Account = T1.Account LEFT OUTER JOIN SysTxTp T2 ON T2.TxTp = T0.TxTp")
                   .arg(QLatin1String(category), signedBy("C", QStringLiteral("ROUND(T0.Amount,2)")),
                        signedBy("C", QStringLiteral("ROUND(T0.VATAmount,2)")))
                   .arg(seq) +
               where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) + types +
               QStringLiteral(" GROUP BY T0.TxTp, T2.TxTpDesc ORDER BY T0.TxTp");
    }
    QString payoutLines(const char* category, const char* table, int seq) const {
        return QStringLiteral("INSERT INTO %1 (Category, TxTp, TxTpDesc, Indicator, Amount, VATAmount, AmountExcl, PrintSeq) SELECT "
                              "'%2', T0.TxTp, IIF(T1.TxTpDesc > '', T1.TxTpDesc, '') AS TxTpDesc, 'I' AS [Indicator], SUM(T0.Amount) "
                              "AS Amount, SUM(T0.VATAmount) AS VATAmount, SUM(T0.Amount) - SUM(T0.VATAmount) AS AmountExcl, '%3' AS "
                              "PrintSeq FROM %4 T0 WITH (NOLOCK) LEFT OUTER JOIN SysTxTp T1 ON T1.TxTp = T0.TxTp")
                   .arg(tableC_, QLatin1String(category))
                   .arg(seq)
                   .arg(QLatin1String(table)) +
               where(QStringLiteral("T0.Branch"), QStringLiteral("T0.PayDate")) +
               QStringLiteral(" AND T0.VATAmount <> '0' GROUP BY T0.TxTp, T1.TxTpDesc");
    }
    QString claimLines(const char* category, const char* vatCondition) const {
        return QStringLiteral("INSERT INTO %1 (Category, TxTp, TxTpDesc, Indicator, Amount, VATAmount, AmountExcl, PrintSeq) SELECT "
                              "'%2', T0.TxTp, IIF(T2.TxTpDesc > '', T2.TxTpDesc, '') AS TxTpDesc, 'O' AS [Indicator], "
                              "SUM(CASE WHEN T0.DrCr = 'D' THEN ROUND(T0.Amount,2) ELSE ROUND(-T0.Amount,2) END) AS Amount, "
                              "SUM(CASE WHEN T0.DrCr = 'D' THEN ROUND(T0.VATAmount,2) ELSE ROUND(-T0.VATAmount,2) END) AS VATAmount, "
                              "SUM(CASE WHEN T0.DrCr = 'D' THEN ROUND(T0.Amount,2) ELSE ROUND(-T0.Amount,2) END) - "
                              "SUM(CASE WHEN T0.DrCr = 'D' THEN ROUND(T0.VATAmount,2) ELSE ROUND(-T0.VATAmount,2) END) AS AmountExcl, "
                              "'4' AS PrintSeq FROM DEBTxan T0 WITH (NOLOCK) INNER JOIN DEBMaster T1 ON T0.CO = T1.CO AND T0.Branch = "
                              "T1.Branch AND T0.Account = T1.Account LEFT OUTER JOIN SysTxTp T2 ON T2.TxTp = T0.TxTp")
                   .arg(tableC_, QLatin1String(category)) +
               where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) + QStringLiteral(" AND T0.TxTp NOT IN ") +
               QLatin1String(kVatNotDebtorClaims) + QStringLiteral(" AND T0.VATAmount ") + QLatin1String(vatCondition) +
               QStringLiteral(" GROUP BY T0.TxTp, T2.TxTpDesc");
    }
    bool addLine(const brt::db::ResultSet& rs, int r, double amount, double vat, double excl) {
        return addLineRow(rs.value(r, QStringLiteral("Category")).toString(), rs.value(r, QStringLiteral("TxTp")).toString(),
                          rs.value(r, QStringLiteral("TxTpDesc")).toString(), "I", amount, vat, excl,
                          rs.value(r, QStringLiteral("PrintSeq")).toInt());
    }

    bool runS2() {
        const double rate = sVATRate / 100;
        tableC_ = sg_TempTableName(QStringLiteral("RCR040C"));
        const QString tableCA = sg_TempTableName(QStringLiteral("RCR040CA"));
        status("Creating Temp Tables....");
        if (!flow().BeginWorkTable(kLineColumns, tableC_)) return false;

        status("1/7: Extracting Taxable Purchases.....");
        brt::db::ResultSet taxable;
        if (!vat_Read(creditorLines("Taxable Purchases", 1, QStringLiteral(" AND T0.TxTp IN ") + QLatin1String(kVatPurchaseDocs)), taxable,
                      QStringLiteral("CRDTxans"), QStringLiteral("Read_S2_CreditorSummaryInfo")))
            return false;
        for (int r = 0; r < taxable.rowCount(); ++r) {
            const double vat = vat_Number(taxable, r, QStringLiteral("VATAmount"));
            if (!addLine(taxable, r, vat_Number(taxable, r, QStringLiteral("Amount")), vat, r2(vat / rate))) return false;
        }
        status("2/7: Extracting Exempt Purchases.....");
        for (int r = 0; r < taxable.rowCount(); ++r) {
            const double amount = vat_Number(taxable, r, QStringLiteral("Amount")), vat = vat_Number(taxable, r, QStringLiteral("VATAmount"));
            const double exempt = r2(r2(amount) - r2(vat) - r2(vat / rate));
            if (exempt != 0 &&
                !addLineRow(QStringLiteral("Exempt Purchases"), taxable.value(r, QStringLiteral("TxTp")).toString(),
                            taxable.value(r, QStringLiteral("TxTpDesc")).toString(), "I", exempt, 0, exempt, 2))
                return false;
        }
        status("3/7: Extracting Other Creditor Transactions.....");
        brt::db::ResultSet other;
        if (!vat_Read(creditorLines("Other Creditor Txans", 3, QStringLiteral(" AND T0.TxTp NOT IN ") + QLatin1String(kVatNotOtherCreditor)),
                      other, QStringLiteral("CRDTxans"), QStringLiteral("Read_S2_OtherCreditorInfo")))
            return false;
        for (int r = 0; r < other.rowCount(); ++r)
            if (!addLine(other, r, vat_Number(other, r, QStringLiteral("Amount")), vat_Number(other, r, QStringLiteral("VATAmount")),
                         vat_Number(other, r, QStringLiteral("AmountExcl"))))
                return false;
        status("4/7: Extracting Payouts.....");
        if (!AddWorkRow(payoutLines("Payouts", "POSCOFPayouts", 4)) || !AddWorkRow(payoutLines("Till Payouts", "POSPayouts", 5)))
            return false;
        status("6/7: Extracting Other Claims.....");
        if (!AddWorkRow(claimLines("Other Claims - Vatable", "<> '0'")) || !AddWorkRow(claimLines("Other Claims - Exempt", "= '0'")))
            return false;

        status("5/7: Extracting Sales Information.....");
        brt::db::ResultSet sales;
        if (!vat_Read(QStringLiteral(" SELECT T0.TxTp, IIF(T1.TxTpDesc > '', T1.TxTpDesc, '') AS TxTpDesc, ") + vat_TillSalesFigures() +
                          QStringLiteral(" FROM DOCHeader T0 WITH (NOLOCK) LEFT OUTER JOIN SysTxTp T1 ON T1.TxTp = T0.TxTp") +
                          where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) + QStringLiteral(" AND T0.TxTp IN ") +
                          QLatin1String(kVatTillDocs) + QStringLiteral(" GROUP BY T0.TxTp, T1.TxTpDesc ORDER BY T0.TxTp"),
                      sales, QStringLiteral("DOCHeader"), QStringLiteral("Read_S2_SummaryDocumentInfo")))
            return false;
        status("7/7: Extracting Cashbook Info.....");
        brt::db::ResultSet cashBook;
        if (!vat_Read(QStringLiteral("SELECT T0.GLAccNo, T0.TxTp, T0.DrCr, T1.Description AS TxTpDesc, ") +
                          QStringLiteral(" SUM(T0.Amount) AS Amount FROM GLGAccTxans T0 WITH (NOLOCK) LEFT JOIN GLGCBTxTp T1 ON T1.TxTp = "
                                         "T0.TxTp") +
                          where(QStringLiteral("T0.SourceBranch"), QStringLiteral("T0.TranDate")) + vat_AccountCondition(QStringLiteral("T0.")) +
                          vat_CashBookCondition(QStringLiteral("T0.")) +
                          QStringLiteral(" GROUP BY T0.GLAccNo, T0.TxTp, T0.DrCr, T1.Description "),
                      cashBook, QStringLiteral("GLGAccTxans"), QStringLiteral("Read_S2_Cashbook_Detail"), QStringLiteral("999999")))
            return false;

        status("Writing Summary Information.....");
        for (int r = 0; r < sales.rowCount(); ++r) {
            const QString txTp = sales.value(r, QStringLiteral("TxTp")).toString(), desc = sales.value(r, QStringLiteral("TxTpDesc")).toString();
            const double ex = vat_Number(sales, r, QStringLiteral("TotalSalesEx")), exempt = vat_Number(sales, r, QStringLiteral("TotalSalesExempt"));
            const double exportSales = vat_Number(sales, r, QStringLiteral("Export")), vat = vat_Number(sales, r, QStringLiteral("TotalSalesVAT"));
            const double excl = ex - (exempt + exportSales);
            if (!addLineRow(QStringLiteral("Taxable Sales"), txTp, desc, "O", r2(vat + excl), r2(vat), r2(excl), 1) ||
                (exempt != 0 && !addLineRow(QStringLiteral("Exempt"), txTp, desc, "O", r2(exempt), 0, r2(exempt), 2)) ||
                (exportSales != 0 && !addLineRow(QStringLiteral("Export"), txTp, desc, "O", r2(exportSales), 0, r2(exportSales), 3)))
                return false;
        }
        const QString input = vat_InputAccount();
        for (int r = 0; r < cashBook.rowCount(); ++r) {
            const double amount = vat_Number(cashBook, r, QStringLiteral("Amount"));
            const bool debit = cashBook.value(r, QStringLiteral("DrCr")).toString() == QLatin1String("D");
            const bool isInput = sameAccount(cashBook.value(r, QStringLiteral("GLAccNo")).toString(), input);
            if (!addLineRow(QStringLiteral("CashBook"), cashBook.value(r, QStringLiteral("TxTp")).toString(),
                            cashBook.value(r, QStringLiteral("TxTpDesc")).toString(), isInput ? "I" : "O", 0,
                            r2(debit ? amount : -amount), 0, 4))
                return false;
        }
        if (!flow().EndWorkTable(QString(), 2, tableC_)) return false;

        brt::db::ResultSet totals;
        if (!vat_Read(QStringLiteral("SELECT Indicator, PrintSeq, SUM(Amount) AS Amount, SUM(VATAmount) AS VATAmount, SUM(AmountExcl) AS "
                                     "AmountExcl FROM ") +
                          tableC_ + QStringLiteral(" GROUP BY Indicator, PrintSeq ORDER BY Indicator DESC, PrintSeq"),
                      totals, QStringLiteral("#RCR040C"), QStringLiteral("Sum_S2_Totals"), QStringLiteral("300007"),
                      QStringLiteral("Temp Table")))
            return false;
        if (totals.rowCount() == 0) {
            ClearStatus();
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found"));
            return false;
        }
        if (!flow().BeginWorkTable(kTotalColumns, tableCA)) return false;
        for (int r = 0; r < totals.rowCount(); ++r)
            if (!AddWorkValues({totals.value(r, QStringLiteral("Indicator")), totals.value(r, QStringLiteral("PrintSeq")),
                                vat_Number(totals, r, QStringLiteral("Amount")), vat_Number(totals, r, QStringLiteral("VATAmount")),
                                vat_Number(totals, r, QStringLiteral("AmountExcl"))}))
                return false;
        if (!flow().EndWorkTable(QString(), 2, tableCA)) return false;
        const auto input3 = [&](const char* column) {
            return QStringLiteral("(SELECT SUM(%1) FROM %2 WITH (NOLOCK) WHERE Indicator = 'I') AS %1I").arg(QLatin1String(column), tableCA);
        };
        UseSelect(QStringLiteral("SELECT * FROM ") + tableC_ + QStringLiteral(" ORDER BY Indicator DESC, PrintSeq, Category"), 1);
        UseSelect(QStringLiteral("SELECT SUM(TotalAmountExcl) AS TotalAmountExcl, SUM(TotalVATAmount) AS TotalVATAmount, SUM(TotalAmount) AS "
                                 "TotalAmount, ") +
                      input3("TotalAmountExcl") + QStringLiteral(", ") + input3("TotalVATAmount") + QStringLiteral(", ") +
                      input3("TotalAmount") + QStringLiteral(" FROM ") + tableCA + QStringLiteral(" WITH (NOLOCK) WHERE Indicator = 'O'"),
                  2);
        plan().templateName = QStringLiteral("RCR040C");
        return true;
    }
    // Account numbers compared as whole numbers where both are; as texts
    // otherwise (an account that is no number is no other number).
    static bool sameAccount(const QString& a, const QString& b) {
        bool okA = false, okB = false;
        const qlonglong x = a.trimmed().toLongLong(&okA), y = b.trimmed().toLongLong(&okB);
        return okA && okB ? x == y : a.trimmed() == b.trimmed();
    }

    QString tableC_;
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR040)
