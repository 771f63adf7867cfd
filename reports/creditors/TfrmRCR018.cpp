// "Reports : Payments by Branch Split": the creditor payments of a date
// range, each split over the source branches of what it was allocated to,
// a column per branch, labelled with the GL account its creditor is classed
// under; shown in the viewer's data grid. What a payment has not been
// allocated to yet is a column of its own, so that each row's split adds up
// to its payment.
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/Dialogs.h"
#include "core/db/ResultSet.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/creditors/CreditorReports.h"

#include <QRegularExpression>
#include <map>

namespace {

class TfrmRCR018 : public TfrmReportBase {
public:
    TfrmRCR018()
        : TfrmReportBase(crd_FormSpec("RCR018", {.memo = "Print a Report of Payments by Branch Split\nand Allocated by GL Accounts Class",
                                                 .title = "Payments By Branch",
                                                 .waitMessage = "Please wait while report prints.."})) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbType = addCombo("cmbType", "Account Type", {"*ALL* - Trade & Non-Trade Accounts", "Y - Trade Accounts", "N - Non Trade Account"});
        cmbPrintSeq = addCombo("cmbPrintSeq", "Print Sequence", {"D - Date Sequence", "G - GL/Account Sequence"});
    }

private:
    QLineEdit *edFromDate, *edToDate;
    BrtComboBox *cmbType, *cmbPrintSeq;
    // The branch codes of the split columns, in branch order.
    QStringList aBranches;

    void OnShow() override {
        edFromDate->setText(sg_GetDate(0));
        edToDate->setText(sg_GetDate(0));
        edFromDate->setFocus();
    }
    // Every branch of the company gets a column; a code that cannot name a
    // column has its lines under the other branches.
    bool LoadBranches() {
        aBranches.clear();
        brt::db::ResultSet rows;
        if (!crd_Open(rows, QStringLiteral("SELECT [Branch] FROM SYSBranch WITH (NOLOCK)  WHERE CO = ") + sg_Quoted(gCO) +
                                QStringLiteral(" ORDER BY BRANCH "),
                      QStringLiteral("CRD386-1"), QStringLiteral("SYSBRANCH"), ReportCode(), QStringLiteral("LoadBranches")))
            return false;
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,20}$"));
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString code = rows.value(r, 0).toString().trimmed();
            if (plain.match(code).hasMatch() && !aBranches.contains(code, Qt::CaseInsensitive)) aBranches << code;
        }
        return !aBranches.isEmpty();
    }
    bool Validate() override {
        ClearStatus();
        if (!LoadBranches()) return refuse(nullptr, QStringLiteral("NO BRANCHES LOADED"));
        return true;
    }
    void AddCriteriaLines() override {
        line(QStringLiteral("From Date"), edFromDate->text().trimmed());
        line(QStringLiteral("To Date"), edToDate->text().trimmed());
        line(QStringLiteral("Selected Accounts"), cmbType);
        line(QStringLiteral("Print Sequence"), cmbPrintSeq);
    }

    bool Extract() override {
        const QString from = QStringLiteral(" FROM CRDTXANS T0 INNER JOIN CRDMASTER T1 ON T1.CO = T0.CO AND T1.BRANCH = T0.BRANCH AND "
                                            "T1.ACCOUNT = T0.ACCOUNT");
        QString where = QStringLiteral(" WHERE T0.CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND T0.BRANCH = ") +
                        sg_Quoted(gCreditorBranch) +
                        QStringLiteral(" AND T0.TXTP = 'CRDPMT' AND T0.TRANDATE >= ") + sg_Quoted(edFromDate->text().trimmed()) +
                        QStringLiteral(" AND T0.TRANDATE <= ") + sg_Quoted(edToDate->text().trimmed());
        const QString type = code(cmbType);
        if (type != QLatin1String("*ALL*")) where += QStringLiteral(" AND T1.TRADE = ") + sg_Quoted(type);
        brt::db::ResultSet payments, lines, accounts;
        if (!crd_Open(payments,
                      QStringLiteral("SELECT T1.ACCOUNT, T1.NAME, T1.TRADE, T1.GLNO, T0.TXNO, T0.TRANDATE, T0.REFERENCE, T0.PAYMENTMETHOD, "
                                     "T0.DETAILS, T0.AMOUNT") + from + where,
                      QStringLiteral("RCR018-2"), QStringLiteral("CRDTXANS"), ReportCode(), QStringLiteral("PrintReport")))
            return false;
        if (payments.empty()) return noData();
        // The allocation lines of every payment of the run in one read, per
        // payment and source branch: joined from the payments, each finding
        // its own lines by the source document they name (account, type,
        // number and transaction, the index's columns). A correlated EXISTS
        // scanned the payments' date range once for every line, and a join
        // on the account alone every line of the account for every payment.
        if (!crd_Open(lines,
                      QStringLiteral("SELECT D.ACCOUNT, D.SOURCETXNO, D.SOURCEBRANCH, SUM(D.AMOUNT) AS AMOUNT") + from +
                          QStringLiteral(" INNER JOIN CRDTXANDETAILS D ON D.CO = T0.CO AND D.BRANCH = T0.BRANCH AND D.ACCOUNT = "
                                         "T0.ACCOUNT AND D.SOURCETXTP = T0.TXTP AND D.SOURCEDOCNO = T0.DOCNO AND D.SOURCETXNO = T0.TXNO") +
                          where + QStringLiteral(" GROUP BY D.ACCOUNT, D.SOURCETXNO, D.SOURCEBRANCH"),
                      QStringLiteral("999999"), QStringLiteral("CRDTXANDETAILS"), ReportCode(), QStringLiteral("GetPaymentInvoices")) ||
            !crd_Open(accounts, QStringLiteral("SELECT GLAccNo, Description FROM GLGAccMaster WHERE CO = ") + sg_Quoted(gCO),
                      QStringLiteral("999999"), QStringLiteral("GLGAccMaster"), ReportCode(), QStringLiteral("glg_GetAccName")))
            return false;
        std::map<int, QString> glNames;
        for (int r = 0; r < accounts.rowCount(); ++r) glNames[accounts.value(r, 0).toInt()] = accounts.value(r, 1).toString();
        // Per payment: the amounts by branch column (-1 no branch, -2 a
        // branch without a column).
        std::map<std::pair<QString, int>, std::map<int, double>> split;
        for (int r = 0; r < lines.rowCount(); ++r) {
            const QString branch = lines.value(r, "SOURCEBRANCH").toString().trimmed();
            const int slot = branch.isEmpty() ? -1 : [&] {
                const int i = int(aBranches.indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(branch) + QStringLiteral("$"),
                                                                         QRegularExpression::CaseInsensitiveOption)));
                return i >= 0 ? i : -2;
            }();
            split[{lines.value(r, "ACCOUNT").toString().trimmed().toUpper(), lines.value(r, "SOURCETXNO").toInt()}][slot] +=
                lines.value(r, "AMOUNT").toDouble();
        }

        std::vector<WorkColumn> columns{{"TranDate", "C", 10}, {"Account", "C", 10}, {"Name", "C", 50}, {"PayMethod", "C", 20},
                                        {"Reference", "C", 50}, {"Amount", "F", 0}, {"Trade", "C", 10}, {"GLDesc", "C", 50}};
        // The work-table columns name their text; it lives while the table is filled.
        std::vector<QByteArray> branchColumns;
        branchColumns.reserve(size_t(aBranches.size()));
        for (const QString& b : aBranches) {
            branchColumns.push_back((QStringLiteral("Branch") + b).toUtf8());
            columns.push_back({branchColumns.back().constData(), "F", 0});
        }
        columns.push_back({"NoBranch", "F", 0});
        columns.push_back({"OtherBranches", "F", 0});
        columns.push_back({"Unallocated", "F", 0});
        if (!flow().BeginWorkTable(columns)) return false;
        StartProgress();
        for (int r = 0; r < payments.rowCount(); ++r) {
            StepProgress(r + 1, payments.rowCount());
            const auto found = split.find({payments.value(r, "ACCOUNT").toString().trimmed().toUpper(), payments.value(r, "TXNO").toInt()});
            if (found == split.end()) continue;  // a payment allocated to nothing
            QString sGLDesc = QStringLiteral("TRADE");
            const QString glNo = payments.value(r, "GLNO").toString().trimmed();
            if (!glNo.isEmpty()) {
                bool whole = false;
                const int number = glNo.toInt(&whole);
                if (!whole) {
                    flow().CleanUp();
                    EndProgress();
                    sg_ShowError(QStringLiteral("RCR018-3"),
                                 QStringLiteral("The GL Account No. '") + glNo + QStringLiteral("' of creditor ") +
                                     payments.value(r, "ACCOUNT").toString().trimmed() + QStringLiteral(" is not a whole number"),
                                 ReportCode(), QStringLiteral("PrintReport"));
                    return false;
                }
                if (const auto gl = glNames.find(number); gl != glNames.end()) sGLDesc = gl->second;
            }
            const auto text = [&](const char* column) { return payments.value(r, column).toString(); };
            std::vector<QVariant> values{text("TRANDATE"), text("ACCOUNT"), text("NAME"), text("PAYMENTMETHOD"), text("REFERENCE"),
                                         payments.value(r, "AMOUNT").toDouble(), text("TRADE"), sGLDesc};
            for (int i = 0; i <= int(aBranches.size()); ++i) {
                const int slot = i < int(aBranches.size()) ? i : -1;
                const auto v = found->second.find(slot);
                values.push_back(v == found->second.end() ? 0 : v->second);
            }
            const auto other = found->second.find(-2);
            values.push_back(other == found->second.end() ? 0 : other->second);
            double allocated = 0;
            for (const auto& [slot, amount] : found->second) allocated += amount;
            values.push_back(sg_RoundTo(2, payments.value(r, "AMOUNT").toDouble() - allocated));
            if (!AddWorkValues(values)) return false;
        }
        EndProgress();
        plan().gridOutput = true;
        return EndWorkTable(code(cmbPrintSeq) == QLatin1String("D") ? QStringLiteral(" ORDER BY TranDate")
                                                                   : QStringLiteral(" ORDER BY GLDesc,Account,TranDate"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRCR018)
