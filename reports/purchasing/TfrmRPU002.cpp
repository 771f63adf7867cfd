// "Report : Purchase Orders": the purchase orders of a date range, one line
// per order or one per order line, with the order's collection card.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "reporting/forms/TfrmReportBase.h"

#include <QRadioButton>

namespace {

const ReportFormSpec kSpec{.code = "RPU002",
                           .caption = "Report : Purchase Orders",
                           .memo = "Purchase Order List",
                           .title = "Purchase Orders Report",
                           .waitMessage = "Please wait while report loads..."};

const struct {
    const char* code;
    const char* column;
    const char* label;
} kOrder[] = {{"O", "T0.OrderNo", "Order Number"},
              {"D", "T0.OrderDate, T0.OrderNo", "Order Date"},
              {"A", "T0.Account, T0.OrderNo", "Supplier Account"}};

class TfrmRPU002 : public TfrmReportBase {
public:
    TfrmRPU002() : TfrmReportBase(kSpec) {
        edFromDate = addDateEdit("edFromDate", "From Date");
        edToDate = addDateEdit("edToDate", "To Date");
        cmbStatus = addCombo("cmbStatus", "Order Status",
                             {"A - All Order", "O - Outstanding Orders", "P - Partially Delivered",
                              "B - Open & Partially Delivered", "C - Closed Orders", "D - Deleted Orders"},
                             3);
        edAccount = addAccountEdit("edAccount", "Account No.");
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::Stock);
        cmbBuyer = addLoadedCombo("cmbBuyer", "Buyer", "CRDBUYERS", "Buyers", "H");
        rbType = addRadioButtons("[ Report Type ]", {{"rbSummary", "Summary"}, {"rbDetail", "Details"}});
        rbSeq = addRadioButtons("[ Print Sequence ]", {{"rbSeqOrderNo", "Order Number"},
                                                       {"rbSeqAccount", "Supplier Account"},
                                                       {"rbSeqOrderDate", "Order Date"}});
    }

private:
    BrtComboBox *cmbStatus, *cmbBranch, *cmbBuyer;
    QLineEdit *edFromDate, *edToDate, *edAccount;
    std::vector<QRadioButton*> rbType, rbSeq;
    QString sBuyer, sStatus, sRepType, sRepSeq;

    void OnShow() override {
        setMonthToDate(edFromDate, edToDate);
        if (isVisible()) edFromDate->setFocus();
    }
    void ReadCriteria() override {
        sBuyer = code(cmbBuyer);
        sStatus = code(cmbStatus);
        sRepType = rbType[1]->isChecked() ? QStringLiteral("D") : QStringLiteral("S");
        sRepSeq = rbSeq[1]->isChecked() ? QStringLiteral("A") : rbSeq[2]->isChecked() ? QStringLiteral("D") : QStringLiteral("O");
    }
    bool Extract() override {
        line("Branch", cmbBranch);
        line("From Date", edFromDate->text());
        line("To Date", edToDate->text());
        line("Order Status", cmbStatus);
        line("Buyer", cmbBuyer);
        // One shape for both report types: the summary's line columns are empty.
        QString sql = sRepType == QLatin1String("S")
                          ? QStringLiteral(
                                "SELECT T0.OrderNo, T0.Account, T2.Name, T0.OrderDate, T0.DeliveryDate, T0.DeliveryTime, "
                                "T4.TOTALINCL AS CARDTOT, T0.GRVNo, T0.TotalIncl AS OrdTot, T1.BuyerName, T0.Status, T0.DTOUser, "
                                "T0.Notes, NULL AS StockCode, NULL AS LinkCode, NULL AS Description1, NULL AS Quantity, NULL AS "
                                "PriceIncl, NULL AS LineTot, NULL AS RecvQty, NULL AS BalQty, 'N' AS Details FROM PurOrdHdr T0 "
                                "LEFT OUTER JOIN CrdBuyers T1 ON (T1.CO = T0.CO) AND (T1.BuyerType = 'H') AND (T1.BuyerCode = "
                                "T0.Buyer) LEFT OUTER JOIN CRDMaster T2 ON (T2.CO = T0.CO) AND (T2.Account = T0.Account)")
                          : QStringLiteral(
                                "SELECT T0.OrderNo, T0.Account, T3.Name, T0.OrderDate, T0.DeliveryDate, T0.DeliveryTime, "
                                "T4.TOTALINCL AS CARDTOT, T0.GRVNo, T0.TotalIncl AS OrdTot, T2.BuyerName, T0.Status, T0.DTOUser, "
                                "T0.Notes, T1.StockCode, T1.LinkCode, T1.Description1, T1.Quantity, T1.PriceIncl, T1.TotalIncl "
                                "AS LineTot, T1.RecvQty, T1.BalQty, 'Y' AS Details FROM PurOrdHdr T0 INNER JOIN PurOrdDet T1 ON "
                                "(T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.OrderNo = T0.OrderNo) LEFT OUTER JOIN "
                                "CrdBuyers T2 ON (T2.CO = T0.CO) AND (T2.BuyerType = 'H') AND (T2.BuyerCode = T0.Buyer) LEFT "
                                "OUTER JOIN CRDMaster T3 ON (T3.CO = T0.CO) AND (T3.Account = T0.Account)");
        sql += QStringLiteral(" LEFT OUTER JOIN PUROCHead T4 ON (T4.CO = T0.CO) AND (T4.Branch = T0.Branch) AND "
                              "(T4.OrderNo = T0.OrderNo) WHERE T0.CO = ") +
               sg_Quoted(gCO);
        if (sSourceBranch != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Branch = ") + sg_Quoted(sSourceBranch);
        sql += QStringLiteral(" AND T0.OrderDate >= ") + sg_Quoted(edFromDate->text().trimmed()) +
               QStringLiteral(" AND T0.OrderDate <= ") + sg_Quoted(edToDate->text().trimmed());
        // What is typed filters, whether or not the look-up found a name.
        if (const QString account = edAccount->text().trimmed(); !account.isEmpty()) {
            sql += QStringLiteral(" AND T0.Account = ") + sg_Quoted(account);
            line("Account", account);
        }
        if (sStatus == QLatin1String("B"))
            sql += QStringLiteral(" AND T0.Status IN ('O','P')");
        else if (sStatus != QLatin1String("A"))
            sql += QStringLiteral(" AND T0.Status = ") + sg_Quoted(sStatus);
        if (sBuyer != QLatin1String("*ALL*")) sql += QStringLiteral(" AND T0.Buyer = ") + sg_Quoted(sBuyer);
        for (const auto& o : kOrder)
            if (sRepSeq == QLatin1String(o.code)) {
                sql += QStringLiteral(" ORDER BY ") + QLatin1String(o.column);
                if (sRepType == QLatin1String("D")) sql += QStringLiteral(", T1.StockCode");
                line("Sequence", QLatin1String(o.label));
            }
        return UseSelect(sql);
    }
};

}  // namespace

BRT_REPORT_FORM(TfrmRPU002)
