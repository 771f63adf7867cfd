// "Report : Slips Not Scanned": the till sale documents of a date range whose
// slip was never scanned back, beside the number of documents of the same
// branch, dates and types.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/sales/SalesReports.h"

namespace {

// Lists till documents with an empty scan date and sets beside each the count of all documents in
// the same selection. Validation checks the dates and turns the chosen document type into a piece
// of SQL, which extraction then puts into both the outer query and the counting subquery.
// Extraction therefore depends on validation having run first.
const ReportFormSpec kSpec{.code = "RPS022",
                           .caption = "Report : Slips Not Scanned",
                           .memo = "Print the till slips that were not scanned back",
                           .title = "Slips Not Scanned",
                           .waitMessage = "Please wait while report loads..."};

// The document types and their condition on T0.TxTp.
const std::pair<const char*, const char*> kDocTypes[] = {
    {"A - ALL  Sales Documents", "IN ('POSCSH', 'POSASL')"},
    {"B - Cash Sales Only", "= 'POSCSH'"},
    {"C - Account Sales Only", "= 'POSASL'"},
};

class TfrmRPS022 : public TfrmReportBase {
public:
    TfrmRPS022() : TfrmReportBase(kSpec) {
        addBranchCombo("Source Branch", BranchPreset::LoginAlwaysOrAll);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        QStringList types;
        // The combo is filled in the order of kDocTypes, because Validate uses the index of the
        // chosen item to find its condition.
        for (const auto& [item, condition] : kDocTypes) types << QLatin1String(item);
        cmbDocType = addCombo("cmbDocType", "Document Types", types);
    }

private:
    BrtComboBox* cmbDocType;
    QLineEdit *edFromDate, *edToDate;
    QString sDocTypeSQL;

    void OnShow() override { sr_Today({edFromDate, edToDate}); }
    bool Validate() override {
        ClearStatus();
        if (!sal_CheckDates(*this, edFromDate, edToDate,
                            {"Select the FROM Date", "Select the TO Date", "The FROM Date CANNOT be AFTER the To Date"}))
            return false;
        // Qt gives index -1 when nothing is selected; the max turns that into 0, which is both
        // document types. Index 2 gives "= 'POSASL'".
        sDocTypeSQL = QLatin1String(kDocTypes[std::max(0, cmbDocType->currentIndex())].second);
        return true;
    }
    bool Extract() override {
        const QString from = sg_Quoted(edFromDate->text().trimmed()), to = sg_Quoted(edToDate->text().trimmed());
        line("Branch", Combo(QStringLiteral("cmbBranch")));
        line("Selected Date Range", edFromDate->text().trimmed() + QStringLiteral(" - ") + edToDate->text().trimmed());
        line("Documents Selected", cmbDocType);
        // Beside each row every document of its branch, dates and types,
        // scanned or not: counted once per branch.
        const QString range = QStringLiteral(" WHERE %1.CO = %2 AND %1.TranDate >= %3 AND %1.TranDate <= %4 AND %1.TxTp %5");
        // The same range text is filled in twice, for C inside and T0 outside, so that the count
        // and the list cover the same dates and types. With 120 documents at a branch and 3 of
        // them not scanned, the query gives 3 rows, each with TotDocs 120.
        QString sql = QStringLiteral("SELECT T0.TxTp, T0.TranDate, T0.TillNo, T0.DocNo, T0.TotalIncl, T0.TranTime, T1.TotDocs FROM "
                                     "DOCHeader T0 INNER JOIN (SELECT C.CO, C.SourceBranch, COUNT(*) AS TotDocs FROM DOCHeader C") +
                      range.arg(QStringLiteral("C"), sg_Quoted(gCO), from, to, sDocTypeSQL) +
                      QStringLiteral(" GROUP BY C.CO, C.SourceBranch) T1 ON T1.CO = T0.CO AND T1.SourceBranch = T0.SourceBranch") +
                      range.arg(QStringLiteral("T0"), sg_Quoted(gCO), from, to, sDocTypeSQL);
        sql += branchCondition(QStringLiteral("T0.SourceBranch"));
        // This condition belongs to the outer query alone. Inside the shared range it would cut
        // TotDocs down to the unscanned documents as well.
        sql += QStringLiteral(" AND T0.ScanDate = ''");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS022)
