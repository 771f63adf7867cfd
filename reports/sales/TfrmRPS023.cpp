// "Parked Sales": the sales the tills parked, by branch, dates, till,
// document number and account.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/ReportShapes.h"
#include "reporting/forms/TfrmReportBase.h"

namespace {

const ReportFormSpec kSpec{.code = "RPS023",
                           .caption = "Parked Sales",
                           .memo = "Print the sales parked at the tills",
                           .title = "Parked Sales Report",
                           .confirm = "Begin Printing Report ?",
                           .printItem = "Print Report",
                           .waitMessage = "Please wait while report loads..."};

// The trading branches without head office; a user outside head office
// keeps the log-in branch. Head office, which is not listed, starts on all
// of them rather than on nothing.
constexpr BranchRule kParkBranches{.items = BranchItems::TradingOnlyWithAll, .home = HomeBranch::Login, .disabledUnlessHO = true};

class TfrmRPS023 : public TfrmReportBase {
public:
    TfrmRPS023() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", kParkBranches);
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbTill = addLoadedCombo("cmbTill", "Till No", "POSTILLMASTER", "All Tills");
        edDocNo = addNumberEdit("edDocNo", "Doc No");
        edAccount = addAccountEdit("edAccount", "Account No.",
                                   {.lookup = AccountLookup::Debtor, .nameCaption = "Debtors Name", .clearPanel = true});
    }

private:
    BrtComboBox *cmbBranch, *cmbTill;
    QLineEdit *edFromDate, *edToDate, *edDocNo, *edAccount;

    void OnShow() override {
        sr_Today({edFromDate, edToDate});
        edFromDate->setFocus();
    }
    bool Extract() override {
        QString sql = QStringLiteral("SELECT TranDate, DocNo, Name, TillNo, TotalExcl, TotalIncl, Status, DTODate + ' ' + DTOTime + "
                                     "' ' + DTOUser AS DTO FROM POSParkHeader WHERE CO = ") +
                      sg_Quoted(gCO);
        sql += branchCondition(QStringLiteral("Branch"), QStringLiteral("Branch"));
        sql += dateConditions(QStringLiteral("TranDate"), QStringLiteral("TranDate"), edFromDate, edToDate);
        // An emptied number is a document number too: it finds nothing.
        if (const QString docNo = edDocNo->text().trimmed(); docNo != QLatin1String("0")) {
            sql += QStringLiteral(" AND DocNo = ") + sg_Quoted(docNo);
            line("Doc.No", docNo);
        }
        if (code(cmbTill) != QLatin1String("*ALL*")) {
            sql += QStringLiteral(" AND TillNo = ") + sg_Quoted(code(cmbTill));
            line("Till No", cmbTill);
        }
        if (const QString account = edAccount->text().trimmed(); !account.isEmpty()) {
            sql += QStringLiteral(" AND Account = ") + sg_Quoted(account);
            line("Account", account);
        }
        return UseSelect(sql + QStringLiteral(" ORDER BY TranDate"));
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPS023)
