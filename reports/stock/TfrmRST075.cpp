// "Stock Control Reports : Items In Transit Report": the items of the stock
// branch with stock on its way from another branch.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reports/stock/StockMovementReports.h"

namespace {

const ReportFormSpec kSpec{.code = "RST075",
                           .caption = "Stock Control Reports : Items In Transit Report",
                           .memo = "ITEMS IN TRANSIT REPORT",
                           .title = "Items In Transit Report",
                           .confirm = "Print Report?",
                           .askTitle = "Info",
                           .waitMessage = ""};

class TfrmRST075 : public TfrmReportBase {
public:
    TfrmRST075() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginLockedY);
        edCurrentDate = addDateEdit("edCurrentDate", "Current Date");
        edCurrentDate->setReadOnly(true);
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit* edCurrentDate;

    void OnShow() override { edCurrentDate->setText(sg_GetDate(0)); }
    bool Extract() override {
        StockExtraction busy(*this);
        // One line per balance row of the item's code with stock in transit.
        const QString sql = QStringLiteral(
                                "SELECT T0.StockCode, T0.LinkCode, T0.Description1, T0.Description2, T1.Onhand, T1.InTransit "
                                "FROM STKMaster T0 WITH (NOLOCK) LEFT OUTER JOIN STKBalance T1 WITH (NOLOCK) ON (T1.CO = T0.CO) "
                                "AND (T1.Branch = T0.Branch) AND (T1.StockCode = T0.StockCode) WHERE T0.CO = ") +
                            sg_Quoted(gCO) + QStringLiteral(" AND T0.Branch = ") + sg_Quoted(gStockBranch) +
                            QStringLiteral(" AND T0.StockType IN ('P','N') AND T1.InTransit > 0");
        line("Sourcebranch", cmbBranch);
        line("Current Date", edCurrentDate->text());
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRST075)
