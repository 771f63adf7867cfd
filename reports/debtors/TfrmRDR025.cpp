// "GP Exception Report": the cash and account sale lines sold below a
// gross-profit percentage.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QDoubleValidator>

namespace {

const ReportFormSpec kSpec{.code = "RDR025",
                           .caption = "GP Exception Report",
                           .memo = "Report of Items BELOW Specified GP %\n(GP Exception Report)",
                           .title = "G.P Exceptions",
                           .waitMessage = "Please wait while report loads..."};

const char* const kLineGP = "((T0.LINETOTALEXCL - T0.TOTALCOSTEXCL) / T0.LINETOTALEXCL) * 100";

class TfrmRDR025 : public TfrmReportBase {
public:
    TfrmRDR025() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::DebtorShare);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        dateRange(edFromDate, edToDate);
        edGP = addTextEdit("edGP", "GP Percentage");
        edGP->setAlignment(Qt::AlignRight);
        edGP->setValidator(new QDoubleValidator(-100000, 100000, 2, edGP));
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edFromDate, *edToDate, *edGP;
    double gp_ = 0;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edGP->setText(QStringLiteral("0.00"));
    }
    bool Validate() override {
        // The limit goes into the statement as a number, never as typed.
        bool ok = false;
        gp_ = edGP->text().trimmed().remove(QLatin1Char('%')).trimmed().toDouble(&ok);
        if (ok) return true;
        return refuse(edGP, QStringLiteral("The GP Percentage must be a number"));
    }
    bool Extract() override {
        QString sql = QStringLiteral(
                          " SELECT T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.QUANTITY,  T0.PRICEEXCL,T0.DISCOUNTVALUE, "
                          "T0.LINETOTALEXCL, ") +
                      sr_CostColumn("T0.COSTEXCL", "COSTEXCL") + QStringLiteral(", ") +
                      sr_ProfitColumn("(T0.LINETOTALEXCL - T0.TOTALCOSTEXCL)", "PROFIT") + QStringLiteral(", T0.DOCNO, ") +
                      sr_ProfitColumn(QStringLiteral("CASE WHEN T0.LINETOTALEXCL <> 0 THEN %1 ELSE 0 END").arg(QLatin1String(kLineGP)), "GP") +
                      QStringLiteral(" ,T1.ACCOUNT, T1.[NAME], T1.SALESREP, T1.TRANDATE,  T2.REPNAME, T1.TOTALDISCOUNT, ") +
                      sr_CostColumn("T1.TOTALCOSTEXCL", "TOTALCOSTEXCL") + QStringLiteral(", T1.TOTALEXCL,  ") +
                      sr_ProfitColumn("(T1.TOTALEXCL - T1.TOTALCOSTEXCL)", "DOCPROFIT") + QStringLiteral(",  ") +
                      sr_ProfitColumn("CASE WHEN T1.TOTALEXCL <> 0 THEN ((T1.TOTALEXCL - T1.TOTALCOSTEXCL) / T1.TOTALEXCL) * 100 ELSE 0 END",
                                       "DOCGP") +
                      QStringLiteral(
                          ",  T1.DOCNO  FROM DOCDETAILS T0  LEFT OUTER JOIN DOCHEADER T1  ON (T1.DOCNO = T0.DOCNO) AND (T1.CO = T0.CO) "
                          "AND (T1.BRANCH = T0.BRANCH) AND (T1.TXTP = T0.TXTP)  LEFT OUTER JOIN SYSSALESREPS T2  ON (T2.CO = T1.CO) "
                          "AND (T2.BRANCH = T1.SourceBranch) AND (T2.REPCODE = T1.SALESREP) "
                          " GROUP BY T0.CO, T0.STOCKCODE, T0.LINKCODE, T0.DESCRIPTION1, T0.QUANTITY, T1.DOCNO,  T0.DOCNO,T1.SOURCEBRANCH, "
                          "T0.PRICEEXCL,T0.DISCOUNTVALUE, T0.LINETOTALEXCL, T0.COSTEXCL, T0.TOTALCOSTEXCL,  T1.ACCOUNT, T1.[NAME], "
                          "T1.SALESREP, T1.TRANDATE, T2.REPNAME, T1.TOTALEXCL,  T1.TOTALDISCOUNT, T1.TOTALCOSTEXCL, T1.TXTP "
                          " HAVING T0.CO = ") +
                      sg_Quoted(gCO);
        // The document's source branch.
        sql += branchCondition("T1.SOURCEBRANCH", "Branch");
        sql += sr_DateRange(flow(), "T1.TRANDATE", edFromDate, edToDate);
        sql += QStringLiteral(" AND (CASE WHEN T0.LINETOTALEXCL <> 0 THEN %1 ELSE 0 END) < ").arg(QLatin1String(kLineGP)) + sg_SqlNumber(gp_);
        line("GP Less Than", QString::number(gp_, 'f', 2));
        return UseSelect(sql + QStringLiteral(" AND T1.TXTP IN ('POSCSH','POSASL') ORDER BY T1.DOCNO"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRDR025)
