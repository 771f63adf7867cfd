// "Reports : Transaction Journal": creditor debit and credit journals with
// amount, VAT and nett, debit journals and credit journals apart.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QCheckBox>

namespace {

// Within each journal type; the name is the creditor's, as the journal row
// carries none.
const std::pair<const char*, const char*> kOrder[] = {
    {"D", ", T0.TRANDATE"}, {"A", ", T0.ACCOUNT"}, {"N", ", T1.NAME"}};

class TfrmRCR013 : public TfrmReportBase {
public:
    TfrmRCR013()
        : TfrmReportBase(crd_FormSpec("RCR013", {.memo = "Print a Report of Creditor Journals",
                                                 .title = "Transaction Journals",
                                                 .enter = {.stays = "edFromDate edToDate"}})) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::CreditorHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        cmbDrCr = addCombo("cmbDrCr", "Debits / Credits", {"*ALL* - Y", "D - Debit Journals", "C - Credits Journals"});
        cmbSequence = addCombo("cmbSequence", "Print Sequence", {"D - Date", "A - Account Number", "N - Account Name"});
        cmbUnallocated = addCombo("cmbUnallocated", "Unallocated Only", {"N - No", "Y - Yes"});
        chkConsolidate = crd_ConsolidateBox(this);
        addField(QString(), chkConsolidate, {chkConsolidate});
    }

private:
    BrtComboBox *cmbBranch, *cmbDrCr, *cmbSequence, *cmbUnallocated;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkConsolidate;
    QString sDRCR, sSortSeq, sUnaloc;

    void OnShow() override { crd_ShowConsolidateBox(chkConsolidate); }
    void ReadCriteria() override {
        sDRCR = code(cmbDrCr);
        sSortSeq = code(cmbSequence);
        sUnaloc = code(cmbUnallocated);
    }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT T1.ACCOUNT, T1.NAME, T0.DOCNO, T0.TXTP, T0.TRANDATE, T0.REFERENCE, T0.DETAILS, ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("AMOUNT")) + QStringLiteral(" AS TOTAL, ") +
                      crd_Signed(QStringLiteral("T0"), QStringLiteral("VATAMOUNT")) + QStringLiteral(" AS VAT, ") +
                      QStringLiteral("CASE WHEN T0.DRCR = 'C' THEN T0.AMOUNT - T0.VATAMOUNT ELSE (T0.AMOUNT - T0.VATAMOUNT) * -1 "
                                     "END AS NETT, CASE WHEN T0.TXTP = 'CRDJDR' THEN 'Debit Journal' ELSE 'Credit Journal' END "
                                     "AS TXTPDesc FROM CRDTXANS T0 LEFT OUTER JOIN CRDMASTER T1 ON T0.CO = T1.CO AND T0.BRANCH = "
                                     "T1.BRANCH AND T0.ACCOUNT = T1.ACCOUNT WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T0.SOURCEBRANCH"), QStringLiteral("Branch"));
        sql += crd_DateRange(flow(), QStringLiteral("T0.TRANDATE"), edFromDate->text(), edToDate->text());
        if (sDRCR == QLatin1String("C")) {
            sql += QStringLiteral(" AND T0.TXTP = 'CRDJCR'");
            line("DEB/CRD", cmbDrCr);
        } else if (sDRCR == QLatin1String("D")) {
            sql += QStringLiteral(" AND T0.TXTP = 'CRDJDR'");
            line("DEB/CRD", cmbDrCr);
        } else {
            sql += QStringLiteral(" AND T0.TXTP IN ('CRDJDR', 'CRDJCR')");
            line("DEB/CRD", "ALL");
        }
        if (chkConsolidate->isChecked()) sql += QStringLiteral(" AND T1.Consolidate <> 'Y'");
        if (sUnaloc == QLatin1String("Y")) {
            sql += QStringLiteral(" AND T0.BALANCE > 0");
            line("Unallocated Only", "Y");
        }
        sql += QStringLiteral(" ORDER BY T0.TXTP");
        for (const auto& [seq, order] : kOrder)
            if (sSortSeq == QLatin1String(seq)) sql += QLatin1String(order);
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR013)
