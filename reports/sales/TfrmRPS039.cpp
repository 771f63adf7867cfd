// "Report : Price Changes at Tills": the sale lines charged away from their
// base price, per till and document, with the price difference and the
// profit percentages.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QCheckBox>

namespace {

// Builds one SELECT over the sale lines and hands it to the base class, so the arithmetic of the
// report is done by the database. The constructor adds the filters, OnShow sets their starting
// values, and Extract turns them into conditions, noting those in force as criteria lines on the
// way. Price and base price both pass through inclusive() first, so that the variance compares two
// amounts on the same VAT basis.
const ReportFormSpec kSpec{.code = "RPS039",
                           .caption = "Report : Price Changes at Tills",
                           .memo = "Print a Report of Price Changes Made at Till",
                           .title = "Price Changes at Till Point",
                           .waitMessage = "Please wait while report loads...",
                           .criteria = {.item = "Selection Criteria"}};

// A price of the line inclusive of VAT: as stored on an inclusive line.
QString inclusive(const QString& price) {
    // The argument is pasted in as it stands at each %1, so pass a plain column or an expression
    // in brackets. VATRate is a percentage: an exclusive 100 at 15 gives 100 + 100 * 15 / 100 =
    // 115, while a line marked 'I' keeps its 100.
    return QStringLiteral("(CASE WHEN T0.VATIndicator = 'I' THEN %1 ELSE %1 + %1 * T0.VATRate / 100 END)").arg(price);
}

class TfrmRPS039 : public TfrmReportBase {
public:
    TfrmRPS039() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginUnlessHeadOffice);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbTill = addLoadedCombo("cmbTill", "Till No", "POSTILLMASTER", "All Tills");
        chkIgnoreService = addCheckBox("chkIgnoreService", "Ignore Service Items");
        chkIgnorePromos = addCheckBox("chkIgnorePromos", "Ignore Promotion Items");
        chkIgnoreBlankSupervisor = addCheckBox("chkIgnoreBlankSupervisor", "Ignore Blank Supervisor");
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate;
    QCheckBox *chkIgnoreService, *chkIgnorePromos, *chkIgnoreBlankSupervisor;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        // Each showing ticks the three boxes again, so a run starts from the narrowest selection
        // and the user unticks a box to see more lines.
        for (QCheckBox* b : {chkIgnoreService, chkIgnorePromos, chkIgnoreBlankSupervisor}) b->setChecked(true);
    }
    bool Extract() override {
        const QString price = inclusive(QStringLiteral("T0.Price")), base = inclusive(QStringLiteral("T0.BasePrice"));
        // A percentage whose divisor is 0 prints blank.
        const QString origGP = QStringLiteral("T0.Profit / NULLIF(CASE WHEN T0.VATIndicator = 'E' THEN T0.BasePrice * T0.Quantity ELSE "
                                              "(T0.BasePrice - T0.BasePrice * T0.VATRate / 100) * T0.Quantity END, 0) * 100");
        // Variance is the inclusive price less the inclusive base price, each times the quantity:
        // 2 sold at 90 against a base of 100 give 180 - 200 = -20, so for a positive quantity a
        // negative figure means charged below base. GP tests LineTotalExcl before dividing by it
        // and yields 0 for a zero total.
        QString sql = QStringLiteral("SELECT T1.Account, T1.[Name], T1.TranDate, T1.DTOUser, T0.TillNo, T0.DocNo, T0.Supervisor, "
                                     "T0.PromotionType, T0.AuthoriseCode, T0.StockCode, T0.LinkCode, T0.Description1, T0.Quantity, ") +
                      sr_ProfitColumn(QStringLiteral("T0.Profit"), QStringLiteral("Profit")) + QStringLiteral(", T0.PriceExcl, ") + price +
                      QStringLiteral(" AS Price, ") + base + QStringLiteral(" AS BasePrice, ") + price + QStringLiteral(" * T0.Quantity - ") +
                      base + QStringLiteral(" * T0.Quantity AS Variance, ") +
                      sr_ProfitColumn(QStringLiteral("CASE WHEN T0.Profit <> 0 AND T0.LineTotalExcl <> 0 THEN T0.Profit / T0.LineTotalExcl * "
                                                     "100 ELSE 0 END"),
                                      QStringLiteral("GP")) +
                      QStringLiteral(", ") + sr_ProfitColumn(origGP, QStringLiteral("OrigGP")) +
                      QStringLiteral(" FROM DOCDetails T0 LEFT OUTER JOIN DOCHeader T1 ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND "
                                     "T1.DocNo = T0.DocNo AND T1.TxTp = T0.TxTp LEFT OUTER JOIN STKMaster T2 ON T2.CO = T0.CO AND "
                                     "T2.Branch = T1.SourceBranch AND T2.StockCode = T0.StockCode AND T2.LinkCode = T0.LinkCode "
                                     "WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("T1.SourceBranch"), QStringLiteral("Branch"));
        if (code(cmbTill) != QLatin1String("*ALL*")) {
            // The filter looks at the till of the document header, while the TillNo that is
            // printed and sorted on is that of the line.
            sql += QStringLiteral(" AND T1.TillNo = ") + sg_Quoted(code(cmbTill));
            line("Till Number", cmbTill);
        }
        sql += sr_DateRange(flow(), QStringLiteral("T0.TranDate"), edFromDate, edToDate);
        if (chkIgnoreService->isChecked()) {
            sql += QStringLiteral(" AND T2.StockType <> 'M' AND T2.StockType <> 'X'");
            line("Ignore Service Items", "YES");
        }
        // A line whose header was not found has a NULL TxTp and fails this test, so the outer join
        // to DOCHeader adds no lines without a document.
        sql += QStringLiteral(" AND T1.TxTp IN ('POSCSH','POSASL')");
        // A blank supervisor is left out only with the promotions.
        if (chkIgnorePromos->isChecked()) {
            line("Ignore Promotions", "YES");
            // A NULL promotion type would make NOT IN unknown and lose the row; ISNULL turns it
            // into a blank, which is kept.
            sql += QStringLiteral(" AND ISNULL(T0.PromotionType, '') NOT IN ('C','V','T','E','I','S')");
            if (chkIgnoreBlankSupervisor->isChecked()) {
                line("Ignore Blank Supervisor", "YES");
                sql += QStringLiteral(" AND T0.Supervisor <> ''");
            }
        }
        // Both prices are compared as stored, on the line's own VAT basis, so no conversion is
        // needed here. A base price of 0 gives nothing to compare with and is left out.
        sql += QStringLiteral(" AND T0.BasePrice <> T0.Price AND T0.BasePrice <> 0 ORDER BY T0.TillNo, T0.DocNo");
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS039)
