// "Stock Transaction Detail Report": the stock transactions of a branch over
// a range of periods, optionally of one item and of the types ticked, each
// quantity under Debit or Credit.
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/ui/ModalRunner.h"
#include "reporting/forms/TfrmReportBase.h"
#include "reporting/lookups/SysSTKFindItem.h"
#include "reporting/lookups/TfrmBRT010.h"
#include "reports/stock/AdjustmentReports.h"
#include <QRadioButton>

namespace {

// Lists stock transactions between the start of one period and the end of another, with each
// quantity put under Debit or Credit. An item can be typed or picked; both ways end in
// GetStockData, which fills the code edits that Extract later filters on. Validate turns the two
// period numbers into dates and keeps them in members, so it has to succeed before Extract runs.
// Extract builds one query from the criteria, copies the rows to the work table and adds the
// criteria lines itself.
const ReportFormSpec kSpec{.code = "RST072",
                           .caption = "Stock Transaction Detail Report",
                           .memo = "Print Stock Transaction Detail Report",
                           .title = "Transaction Detail Report",
                           .confirm = "Begin Printing Report ?",
                           .waitMessage = "Report Printing. Please wait....",
                           .toolbar = "YYYYNYNNNN"};

// Extract pairs these entries with the radio buttons by index, so they have to keep the order in
// which the constructor adds the buttons. The names in the first column are not read when the
// query is built.
const std::pair<const char*, const char*> kSequence[] = {
    {"rbStockCode", "T0.StockCode"}, {"rbTransactionDate", "T0.TranDate"}, {"rbTransactionType", "T0.TxTp"}};

class TfrmRST072 : public TfrmReportBase {
public:
    TfrmRST072() : TfrmReportBase(kSpec) {
        cmbBranch = addBranchCombo("Source Branch", BranchPreset::LoginEveryY);
        edAPFrom = addPeriodEdit("edAPFrom", "From Period", "From Period is Invalid");
        edAPTo = addPeriodEdit("edAPTo", "To Period", "To Period is Invalid");
        periodRange(edAPFrom, edAPTo);
        sequence = addRadioButtons("[ Print Sequence ]",
                                   {{"rbStockCode", "Stockcode"}, {"rbTransactionDate", "Transaction Date"},
                                    {"rbTransactionType", "Transaction Type"}},
                                   1);
        edStockCode = addLookupEdit("edStockCode", "Stockcode", QString(), [this] { edStockCodeClickBtn(); },
                                    [this] { edStockCodeExit(); });
        edStockCode->setPlaceholderText(QStringLiteral("**Optional..."));
        // The link code and description are filled from the item found, by GetStockData, and
        // cleared when the stock code is emptied.
        edLinkCode = addTextEdit("edLinkCode", "Link Code", true);
        edLinkCode->setMaxLength(25);
        edDescription1 = addTextEdit("edDescription1", "Description #1", true);
        edDescription1->setMaxLength(50);
        clTxTp = new TCheckListCombo;
        clTxTp->setObjectName(QStringLiteral("clTxTp"));
        addField("Transaction Type", clTxTp, {clTxTp});
    }

    TCheckListCombo* TxTpList() const { return clTxTp; }
    int ItemRecID() const { return sItemRecID; }

    void edStockCodeClickBtn() { pickItem(edStockCode->text().trimmed()); }
    // An empty code means no item filter, so the record id and both descriptive edits are reset. A
    // question mark opens the pick list, and other text has to be found by sfi_FindItem, where 0
    // means not found.
    void edStockCodeExit() {
        const QString text = edStockCode->text().trimmed();
        if (text.isEmpty()) {
            sItemRecID = 0;
            edLinkCode->clear();
            edDescription1->clear();
            return;
        }
        // Set before the search because the options are globals, which could hold other values by
        // now.
        setFindOptions();
        if (text == QLatin1String("?")) return pickItem(text);
        sItemRecID = sfi_FindItem(text, QString());
        if (sItemRecID == 0) return refuseItem(QStringLiteral("Please enter a Valid Stock Code"));
        GetStockData();
    }

private:
    BrtComboBox* cmbBranch;
    QLineEdit *edAPFrom, *edAPTo, *edStockCode, *edLinkCode, *edDescription1;
    std::vector<QRadioButton*> sequence;
    TCheckListCombo* clTxTp;
    // Record id of the chosen item; 0 means none.
    int sItemRecID = 0;
    // Date bounds of the chosen periods, set by Validate and compared with TranDate in Extract.
    QString sFAPFrom, sTAPTo;

    static void setFindOptions() {
        gFindIncludeKits = true;
        gFindIncludeArchived = false;
        gFindPickLinked = true;
    }
    // Shows the error and returns the user to the stock code; it changes neither the edits nor
    // sItemRecID.
    void refuseItem(const QString& message) {
        ClearStatus();
        ShowStatus(QStringLiteral("Error"), message);
        edStockCode->setFocus();
    }
    // Shared by the lookup button and by a typed question mark. Other text is passed on as the
    // dialog's starting text, while the question mark is only a request to open it.
    void pickItem(const QString& text) {
        setFindOptions();
        TfrmBRT010 dialog(this);
        dialog.xSpecialStkType.clear();
        if (!text.isEmpty() && text != QLatin1String("?")) dialog.xStartText = text;
        sg_RunModal(dialog);
        // Read after the modal run has ended and while the dialog still exists. An id of 0 means
        // nothing was chosen, so focus goes back to the stock code.
        sItemRecID = dialog.xRecID;
        if (sItemRecID == 0) return edStockCode->setFocus();
        GetStockData();
    }
    // Reads the item by record id and overwrites what was typed with the codes on file. This
    // matters because Extract filters on the text of the stock code and link code edits, not on
    // sItemRecID.
    void GetStockData() {
        brt::db::ResultSet rs;
        if (!adj_Read(QStringLiteral("SELECT StockCode, LinkCode, Description1 FROM STKMaster WITH (NOLOCK) WHERE RecID = ") +
                          sg_Quoted(QString::number(sItemRecID)),
                      rs, QStringLiteral("999999"), QString(), QStringLiteral("TfrmRST072"), QStringLiteral("GetStockData"),
                      QStringLiteral("SQL Error: STKMaster\r")))
            return;
        if (rs.rowCount() == 0) return refuseItem(QStringLiteral("The Stock Code entered in Invalid"));
        edStockCode->setText(rs.value(0, 0).toString());
        edLinkCode->setText(rs.value(0, 1).toString());
        edDescription1->setText(rs.value(0, 2).toString());
    }
    void LoadCombo() {
        // OnShow calls this at each showing, so the list is emptied first or the types would
        // appear twice.
        clTxTp->clearItems();
        brt::db::ResultSet rs;
        if (!adj_Read(QStringLiteral("SELECT TxTp, TxTpDesc, TxTpType FROM SYSTxTp WITH (NOLOCK) WHERE ModCode IN ('STK','POS') AND "
                                     "TxTpType <> 'N' ORDER BY ModCode, TxTp"),
                      rs, QStringLiteral("RST071"), QString(), QStringLiteral("TfrmRST072"), QStringLiteral("LoadCombo"),
                      QStringLiteral("SQL Error Reading Data for clTxTp :\r")))
            return;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QString description;
            sld_GetTxDesc(rs.value(r, 0).toString(), description);
            // Extract takes the text before the first bar as the type code, so the code has to
            // come first in this layout.
            clTxTp->addCheckItem(rs.value(r, 0).toString() + QStringLiteral(" | ") + description);
        }
    }
    void OnShow() override {
        LoadCombo();
        edAPFrom->setText(QString::number(gAP));
        edAPTo->setText(QString::number(gAP));
        // Setting the text from code does not leave the field, so the exit handling is called
        // directly for both periods.
        periodExit(edAPFrom);
        periodExit(edAPTo);
        if (isVisible()) edAPFrom->setFocus();
    }
    bool Validate() override {
        // toInt() gives 0 for blank or non-numeric text, so the zero test below refuses such
        // entries as well.
        const int from = edAPFrom->text().trimmed().toInt(), to = edAPTo->text().trimmed().toInt();
        if (from == 0 || to == 0) return refuse(from == 0 ? edAPFrom : edAPTo, "From/To Period Cannot Be Zero!");
        if (!sld_GetAP(from)) return refuse(edAPFrom, "From Period is Invalid");
        // sld_GetAP leaves its results in the global gRetText, and the call for the To period uses
        // it again, so this value has to be copied before that call. Entry 1 becomes the lower
        // date bound; entry 2, taken from the second call, becomes the upper one.
        sFAPFrom = gRetText[1];
        if (!sld_GetAP(to)) return refuse(edAPTo, "To Period is Invalid");
        sTAPTo = gRetText[2];
        return true;
    }
    bool Extract() override {
        // LinkQty has to stay last, because the list of written columns is made by dropping the
        // final entry.
        const std::vector<WorkColumn> columns{{"StockCode", "C", 25}, {"LinkCode", "C", 25}, {"Description", "C", 150},
                                              {"Trandate", "C", 10},  {"TxTp", "C", 6},      {"DocNo", "C", 20},
                                              {"Details", "C", 50},   {"Reference", "C", 50}, {"Debit", "F", 0},
                                              {"Credit", "F", 0},     {"LinkQty", "I", 0}};
        if (!flow().BeginWorkTable(columns)) return false;
        // STKMaster supplies only the description, but the inner join also drops transactions
        // whose item is not on file for the same branch, stock code and link code.
        QString sql = QStringLiteral(
                          "SELECT T0.Trandate, T0.TxTp, T0.DocNo, T0.Details, T0.RefNo, T0.Amount, T0.DrCr, T0.LinkQty, T0.StockCode, "
                          "T0.LinkCode, T1.Description1 FROM STKTxan T0 WITH (NOLOCK) INNER JOIN STKMaster T1 WITH (NOLOCK) ON "
                          "(T1.CO = T0.CO) AND (T1.Branch = T0.Branch) AND (T1.StockCode = T0.StockCode) AND (T1.LinkCode = "
                          "T0.LinkCode) WHERE T0.CO = ") +
                      sg_Quoted(gCO);
        // The branch chosen is the branch read; "*ALL*" reads every branch.
        sql += branchCondition(QStringLiteral("T0.Branch"));
        // Both codes are compared, so the link code edit has to hold the value GetStockData put
        // there. An empty stock code adds no condition.
        if (!edStockCode->text().trimmed().isEmpty())
            sql += QStringLiteral(" AND T0.StockCode = ") + sg_Quoted(edStockCode->text().trimmed()) +
                   QStringLiteral(" AND T0.LinkCode = ") + sg_Quoted(edLinkCode->text());
        // An item such as "STKADJ | ..." is cut at the bar and trimmed to STKADJ. Up to 50 types
        // are collected; if none is ticked, no type condition is added and every type is read.
        QStringList types;
        for (const QString& item : clTxTp->checkedItems())
            if (types.size() < 50) types << item.section(QLatin1Char('|'), 0, 0).trimmed();
        if (types.size() == 1) sql += QStringLiteral(" AND T0.TxTp = ") + sg_Quoted(types.first());
        if (types.size() > 1) sql += QStringLiteral(" AND T0.TxTp IN (") + sg_QuotedList(types) + QLatin1Char(')');
        // Both bounds are included, from the start date of the first period to the end date of the
        // last.
        sql += QStringLiteral(" AND T0.TranDate >= ") + sg_Quoted(sFAPFrom) + QStringLiteral(" AND T0.TranDate <= ") +
               sg_Quoted(sTAPTo);
        // The button's index selects the sort column. The sort applies to this read, and the loop
        // below writes the rows in the order they arrive.
        for (size_t i = 0; i < sequence.size(); ++i)
            if (sequence[i]->isChecked()) sql += QStringLiteral(" ORDER BY ") + QLatin1String(kSequence[i].second);
        brt::db::ResultSet rows;
        if (!adj_Read(sql, rows, QStringLiteral("100015"), QStringLiteral("STKTxan"), QStringLiteral("TfrmRST072"),
                      QStringLiteral("ReadTxans")))
            return false;
        StartProgress();
        // The rows leave LinkQty to its default.
        const std::vector<WorkColumn> written(columns.begin(), columns.end() - 1);
        for (int r = 0; r < rows.rowCount(); ++r) {
            StepProgress(r + 1, rows.rowCount());
            const auto text = [&](const char* c) { return rows.value(r, QLatin1String(c)).toString(); };
            // The quantity comes from LinkQty and goes to one side only. A LinkQty of 12 with DrCr
            // D gives Debit 12 and Credit 0; with any other DrCr it gives Debit 0 and Credit 12.
            const double qty = rows.value(r, QStringLiteral("LinkQty")).toDouble();
            const bool debit = rows.value(r, QStringLiteral("DrCr")).toString().trimmed() == QLatin1String("D");
            // The description is cut to 50 of its column's 150.
            if (!AddWorkValues(sTempFileName, written,
                               {text("StockCode"), text("LinkCode"), text("Description1").left(50), text("Trandate"), text("TxTp"),
                                text("DocNo"), text("Details"), text("RefNo"), debit ? qty : 0, debit ? 0 : qty}))
                return false;
        }
        EndProgress();
        // The criteria lines are added once the rows are written, so a run that fails earlier adds
        // none.
        line("SourceBranch", cmbBranch);
        // The period's dates are fetched by control name, since this class keeps no pointer to
        // that edit; the name has to match the one the control was given.
        line("From Period", edAPFrom->text().trimmed() + QStringLiteral(" - ") + Edit(QStringLiteral("edAPFromDates"))->text());
        line("To Period", edAPTo->text().trimmed() + QStringLiteral(" - ") + Edit(QStringLiteral("edAPToDates"))->text());
        return EndWorkTable(QStringLiteral(" WITH (NOLOCK)"));
    }
};

}  // namespace

// Comes after the namespace has closed but in the same source file, which is what makes the class
// name usable here.
BRT_REPORT_FORM(TfrmRST072)
