// "Till Disbursements/Replenishments": the till payouts of a period, each
// under disbursement or replenishment ("POSDSR").
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/TenderReports.h"
#include "reports/sales/TillReports.h"

#include <QCheckBox>

namespace {

// Selects the payouts that meet the criteria and copies them to a work table, where the amount is
// repeated under either disbursement or replenishment according to the transaction type.
// ReadCriteria must run before Validate and Extract, since both work from the codes it stores.
// Once the progress display is started, the ways out of Extract each end it.
const ReportFormSpec kSpec{.code = "RPS038",
                           .caption = "Till Disbursements/Replenishments",
                           .memo = "TILL DISBURSEMENTS/REPLENISHMENTS REPORT",
                           .title = "Till Disbursements/Replenishments",
                           .confirm = "",
                           .waitMessage = "Please wait while report loads..."};

// Extract passes its values in exactly this order. Amount stays filled for both kinds, and
// Disbursement and Replenishment together equal it.
const std::vector<WorkColumn> kColumns{
    {"CO", "C", 10},           {"Branch", "C", 10},       {"TillNo", "C", 5},        {"TxTp", "C", 10},
    {"DocNo", "C", 20},        {"PayDate", "C", 10},      {"PayTime", "C", 8},       {"PayoutCode", "C", 10},
    {"PayDesc", "C", 100},     {"Payee", "C", 100},       {"Details", "C", 100},     {"Reference", "C", 100},
    {"Amount", "F", 0},        {"VATAmount", "F", 0},     {"Disbursement", "F", 0},  {"Replenishment", "F", 0}};

class TfrmRPS038 : public TfrmReportBase {
public:
    TfrmRPS038() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginUnlessHeadOffice);
        cmbPayOutCodes = addLoadedCombo("cmbPayOutCodes", "Disbursement Codes", "SYSCODEMASTER", "All Disbursements", "POSCPC");
        cmbTill = addLoadedCombo("cmbTill", "Till No.", "POSTILLMASTER", "All Tills");
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        chkIgnoreDEBRFN = addCheckBox("chkIgnoreDEBRFN", "Ignore Debtors Cash Refunds");
    }

private:
    BrtComboBox *cmbBranch, *cmbPayOutCodes, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox* chkIgnoreDEBRFN;
    QString sPayoutCode, sTillNo;

    void OnShow() override {
        // CT is a choice for this form only and is not looked up as a payout code: Extract turns
        // it into CASHIN and CASHOUT together.
        cmbPayOutCodes->addItem(QStringLiteral("CT - Cash Transfers"));
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sPayoutCode = code(cmbPayOutCodes);
        sTillNo = code(cmbTill);
    }
    bool Validate() override {
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        if (sSourceBranch.isEmpty()) return refuse(cmbBranch, QStringLiteral("Select the Branch"));
        if (from.isEmpty()) return refuse(edFromDate, QStringLiteral("Enter the from Date"));
        if (to.isEmpty()) return refuse(edToDate, QStringLiteral("Enter the TO Date"));
        // Compared as text, which gives date order only while both are written year first with
        // two-digit months and days: 2024/02/01 comes after 2024/01/31.
        if (from > to) return refuse(edFromDate, QStringLiteral("From Date CANNOT be after TO Date"));
        // Tests the stored code, not the list, so it depends on ReadCriteria having run. All
        // disbursements arrives as *ALL* and passes.
        if (sPayoutCode.isEmpty()) return refuse(cmbPayOutCodes, QStringLiteral("Select the Disbursement Code"));
        return true;
    }
    // The pay-out code keeps its ten characters: "CASHOUT", one of the codes
    // the list itself names, is not cut to "CASHOU".
    bool Extract() override {
        if (!flow().BeginWorkTable(kColumns)) {
            sg_ShowError(QStringLiteral("999-99"), QStringLiteral("Error Creating Temp Print Table"), ReportCode(),
                         QStringLiteral("Create_TempTable"));
            return false;
        }
        QString sql = QStringLiteral("SELECT T0.* FROM PosPayOuts T0 WITH (NOLOCK) WHERE T0.CO = ") + sg_Quoted(gCO);
        // A criterion left at *ALL* adds neither a condition nor a heading line, so the headings
        // name just the limits in force.
        if (sSourceBranch != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
            line("Selected Branch", cmbBranch);
        }
        const QString from = edFromDate->text().trimmed(), to = edToDate->text().trimmed();
        sql += QStringLiteral(" AND T0.PayDate >= ") + sg_Quoted(from) + QStringLiteral(" AND T0.PayDate <= ") + sg_Quoted(to);
        line("Disbursements Start Date", from);
        line("Disbursements End Date", to);
        if (sTillNo != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND T0.TillNo = ") + sg_Quoted(sTillNo);
            line("Till Number", cmbTill);
        }
        // Works together with the code chosen below: with DEBRFN itself chosen and the box ticked,
        // the two conditions exclude each other and no payout is found.
        if (chkIgnoreDEBRFN->isChecked()) sql += QStringLiteral(" AND T0.PayoutCode <> 'DEBRFN'");
        if (sPayoutCode != QLatin1String("*ALL*")) {
            // CT becomes the pair CASHIN and CASHOUT; any other code is matched as it is.
            sql += sPayoutCode == QLatin1String("CT") ? QStringLiteral(" AND T0.PayOutCode IN ('CASHIN', 'CASHOUT')")
                                                      : QStringLiteral(" AND T0.PayOutCode = ") + sg_Quoted(sPayoutCode);
            line("Disbursement Code", cmbPayOutCodes);
        }
        brt::db::ResultSet rs;
        // The printed order is set again at the end. This one still counts for payouts that share
        // till, date, time and type, because RecID then keeps them by payout code and document
        // number.
        if (!til_Open(*this, sql + QStringLiteral(" ORDER BY T0.PayOutCode, T0.TxTp, T0.TillNo, T0.PayDate, T0.PayTime, T0.DocNo"),
                      QStringLiteral("PosPayOuts"), QStringLiteral("ExtractData"), rs))
            return false;
        // Started after the query has opened, so the return above has nothing to end.
        StartProgress();
        // Without payouts the loop is skipped and the work table is closed empty; unlike a
        // failure, this does not stop the report here.
        for (int r = 0; r < rs.rowCount(); ++r) {
            StepProgress(r + 1, rs.rowCount());
            const auto v = [&](const char* c) { return rs.value(r, c); };
            // A null amount becomes 0 here, in Amount as well as in the split columns.
            const double amount = v("Amount").toDouble();
            // The type alone decides the column; the sign of the amount plays no part. A POSDSR
            // payout of 250 gives Disbursement 0 and Replenishment 250, another type gives 250 and
            // 0.
            const bool replenishment = v("TxTp").toString() == QLatin1String("POSDSR");
            // The description column takes the details; the type keeps six characters.
            if (!AddWorkValues(tnd_Row(kColumns, {v("CO"), v("Branch"), v("TillNo"), v("TxTp").toString().left(6), v("DocNo"),
                                                  v("PayDate"), v("PayTime"), v("PayoutCode"), v("Details"), v("Payee"), v("Details"),
                                                  v("Reference"), amount, v("VATAmount"), replenishment ? 0 : amount,
                                                  replenishment ? amount : 0}))) {
                // Leaving from inside the loop skips the call at the end, so the progress display
                // has to be ended here as well.
                EndProgress();
                return false;
            }
        }
        // A fill that failed prints nothing: no report on a part of the payouts.
        const bool filled = EndWorkTable(QStringLiteral(" ORDER BY TillNo, PayDate, PayTime, TxTp, RecID"));
        // The outcome is kept in filled first, so the progress display ends whether or not the
        // work table closed properly.
        EndProgress();
        return filled;
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS038)
