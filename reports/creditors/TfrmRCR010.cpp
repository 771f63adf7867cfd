// "Creditors : VAT Input Report": the creditor transactions of a date range
// of the creditor-share branch, each split into VAT debit, VAT credit and
// the amount without VAT, so that the input VAT claimable on purchases can
// be reconciled; creditor groups can be left out.
#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/DbError.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"
#include "reports/creditors/VatReports.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

const std::vector<WorkColumn> kColumns = {
    {"TRANDATE", "C", 10}, {"ACCOUNT", "C", 10},  {"NAME", "C", 50},     {"TXTP", "C", 6},      {"DETAILS", "C", 50},
    {"TXNO", "I", 0},      {"SUPPDOCNO", "C", 20}, {"REFNO", "C", 20},    {"TOTALINCL", "F", 0}, {"VATDR", "F", 0},
    {"VATCR", "F", 0},     {"TOTALEXCL", "F", 0}};

class TfrmRCR010 : public TfrmReportBase {
public:
    TfrmRCR010()
        : TfrmReportBase(crd_FormSpec("RCR010", {.memo = "VAT Input Report", .title = "VAT Input Report", .waitMessage = ""})) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbPrtSeq = addCombo("cmbPrtSeq", "Print Sequence", {"A - Date & Account No.", "B - Transaction Number"}, 1);
        clGroups = new QListWidget(this);
        clGroups->setObjectName(QStringLiteral("clGroups"));
        clGroups->setMaximumHeight(110);
        addField("Exclude by Group", clGroups, {clGroups});
        chkConsolidate = crd_ConsolidateBox(this);
        addField(QString(), chkConsolidate, {chkConsolidate});
    }

private:
    QLineEdit *edFromDate, *edToDate;
    BrtComboBox* cmbPrtSeq;
    QListWidget* clGroups;
    QCheckBox* chkConsolidate;
    QStringList sExcluded;  // the codes of the checked groups
    QString sPrtSeq;

    void OnShow() override {
        edFromDate->setText(gAPFromDate);
        edToDate->setText(gAPToDate);
        crd_ShowConsolidateBox(chkConsolidate);
        loadGroups();
        edFromDate->setFocus();
    }
    // Each item keeps its group's code beside its text, so a description
    // holding " - " names no other group.
    void loadGroups() {
        clGroups->clear();
        brt::db::ResultSet rs;
        if (!vat_Read(QStringLiteral("SELECT GroupCode, Description FROM CRDGroups WHERE CO = ") + sg_Quoted(gCO) +
                          QStringLiteral(" ORDER BY Description "),
                      rs, QStringLiteral("CRDGroups"), QStringLiteral("LoadGroups"), QStringLiteral("999999")))
            return;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString groupCode = rs.value(r, 0).toString().trimmed();
            auto* item = new QListWidgetItem(rs.value(r, 1).toString() + QStringLiteral(" - ") + groupCode, clGroups);
            item->setData(Qt::UserRole, groupCode);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    void ReadCriteria() override {
        sPrtSeq = code(cmbPrtSeq);
        sExcluded.clear();
        for (int i = 0; i < clGroups->count(); ++i)
            if (clGroups->item(i)->checkState() == Qt::Checked) sExcluded << clGroups->item(i)->data(Qt::UserRole).toString();
    }
    bool Validate() override {
        ClearStatus();
        if (edFromDate->text().trimmed().isEmpty() || edToDate->text().trimmed().isEmpty())
            return refuse(edFromDate, QStringLiteral("Enter Valid Dates"));
        return true;
    }
    bool Extract() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        QString sql = QStringLiteral("SELECT T0.RECID, T0.CO, T0.Branch, T0.TranDate, T0.Account, T1.Name, T0.TxTp, T0.Details, T0.TxNo, "
                                     "T0.Reference, T0.DocNo, T0.Amount, T0.DrCr, T0.VATAmount, T1.GroupCode FROM CRDTxans T0 WITH "
                                     "(NOLOCK) LEFT OUTER JOIN CRDMaster T1 WITH (NOLOCK) ON T0.CO = T1.CO AND T0.Branch = T1.Branch AND "
                                     "T0.Account = T1.Account WHERE T0.CO = ") +
                      sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gCreditorBranch) +
                      QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.TranDate <= ") + sg_Quoted(to);
        if (chkConsolidate->isChecked()) sql += QStringLiteral(" AND T1.Consolidate <> 'Y'");
        // Every checked group is left out, however many there are.
        if (sExcluded.size() == 1)
            sql += QStringLiteral(" AND T1.GroupCode <> ") + sg_Quoted(sExcluded.first());
        else if (sExcluded.size() > 1)
            sql += QStringLiteral(" AND T1.GroupCode NOT IN ( ") + sg_QuotedList(sExcluded) + QStringLiteral(")");
        sql += sPrtSeq == QLatin1String("A") ? QStringLiteral(" ORDER BY T0.TranDate, T0.Account, T0.RecID") : QStringLiteral(" ORDER BY T0.TxNo ");
        brt::db::ResultSet rs;
        if (!vat_Read(sql, rs, QStringLiteral("CRDTXANS"), QStringLiteral("ExtractData"))) return false;
        if (rs.rowCount() == 0) {
            ShowStatus(QStringLiteral("Error"), QStringLiteral("No Records Found"));
            return false;
        }
        if (!flow().BeginWorkTable(kColumns)) return false;
        StartProgress();
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto field = [&](const char* column) { return rs.value(r, QLatin1String(column)); };
            const double amount = vat_Number(rs, r, QStringLiteral("Amount")), vat = vat_Number(rs, r, QStringLiteral("VATAmount"));
            // A debit (a payment, a debit note) shows negative; a credit positive.
            const bool debit = rs.value(r, QStringLiteral("DrCr")).toString() == QLatin1String("D");
            const double incl = debit ? -amount : amount, vatDr = debit ? -vat : 0, vatCr = debit ? 0 : vat;
            if (!AddWorkValues({field("TranDate"), field("Account"), field("Name"), field("TxTp"), field("Details"), field("TxNo"),
                                field("Reference"), field("DocNo"), incl, vatDr, vatCr, incl - (debit ? vatDr : vatCr)}))
                return false;
        }
        EndProgress();
        line("Date Range", from + QStringLiteral(" - ") + to);
        line("Print Seq ", cmbPrtSeq);
        if (!sExcluded.isEmpty()) line("Exclude Groups", sExcluded.join(QStringLiteral(", ")) + QStringLiteral(", "));
        return EndWorkTable(sPrtSeq == QLatin1String("A") ? QStringLiteral(" ORDER BY TRANDATE, ACCOUNT, RecID") : QStringLiteral(" ORDER BY RecID"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR010)
