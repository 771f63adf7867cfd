// "VAT201 Report : Transaction Type Details": the ledger postings behind a
// VAT201 line or a transaction type of its breakdown, over the company's
// periods of the run, with the posting trace of a row (F5, double-click).
#include "core/Dialogs.h"
#include "core/SessionState.h"
#include "core/SysFuncGlobal.h"
#include "core/StatusMessages.h"
#include "core/ui/BrtGrid.h"
#include "core/ui/MessageStatusBar.h"
#include "reports/creditors/Vat201.h"
#include "reports/creditors/Vat201Window.h"

#include <QKeySequence>
#include <QTableView>

namespace {

class TfrmRCR042C : public Vat201Window {
public:
    // The launch values are copied out of the return area while the members are initialised: slots
    // 1, 2 and 4 of gRetText here, the range through vat201_TakeRange. They must be kept, because
    // dxViewPostingClick clears the area and writes its own values into it.
    TfrmRCR042C()
        : Vat201Window(QStringLiteral("RCR042C"), QStringLiteral("VAT201 Report : Transaction Type Details"), QStringLiteral("YYY")),
          sType(gRetText[1].trimmed()), sTxTp(gRetText[2].trimmed()), sVATCode(gRetText[4].trimmed()), range_(vat201_TakeRange()) {
        QGroupBox* functions = addNavGroup(QStringLiteral("dxFunctions"), QStringLiteral("Functions"));
        addNavItem(functions, QStringLiteral("dxViewPosting"), QStringLiteral("View Posting"), [this] { dxViewPostingClick(); });
        addKey(QKeySequence(Qt::Key_F5), [this] { dxViewPostingClick(); });
        connect(grid()->view(), &QTableView::doubleClicked, this, [this] { dxViewPostingClick(); });
        // By now the members are set, and a virtual call in a constructor runs this class's own
        // version, so the first list can be read here.
        BuildGrid();
    }

    // Runs again when the base window handles Restore, with the same stored values. The result of
    // vat201_Open needs no test: after an error it leaves an empty result, and showRows then
    // empties the grid instead of keeping old rows.
    void BuildGrid() override {
        sg_SetCursor(QStringLiteral("BUSY"));
        brt::db::ResultSet rows;
        vat201_Open(rows, vat201_LedgerList(sType, range_, sTxTp, sVATCode), QStringLiteral("GLGAccTxans"), code(), QStringLiteral("BuildGrid"));
        sg_SetCursor(QStringLiteral("RESET"));
        showRows(rows,
                 {{"TranDate", "Date"}, {"TxTp", "Txan.Type"}, {"Details", "Details"}, {"NetAmount", "Amount"},
                  {"NetVATAmount", "VAT Amount"}, {"VATCode", "VAT Code"}, {"GLTrace", "GLTrace"}, {"SourceBranch", "Source Branch"},
                  {"Account", "Account"}, {"DocNo", "DocNo"}, {"Ref1", "Ref1"}, {"Ref2", "Ref2"}, {"Ref3", "Ref3"},
                  {"Reversal", "Reversed"}, {"AP", "Period"}, {"Remarks", "Remarks"}},
                 {QStringLiteral("NetAmount"), QStringLiteral("NetVATAmount")});
    }

    // The posting trace of the current row.
    void dxViewPostingClick() {
        const int r = grid()->currentDataRow();
        sg_ClearReturnVars();
        // Having no current row (negative index) and having an empty or non-numeric GLTrace both
        // end up as 0, so the one test below turns away both.
        gRetInteger[1] = r < 0 ? 0 : grid()->cellValue(r, QStringLiteral("GLTrace")).toInt();
        if (gRetInteger[1] == 0) {
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("No GL Trace Number associated with this item"), StatusBar1(), 1);
            return;
        }
        // OpenMDIChild gets only the form's name, so the trace, period, branch and type must be in
        // the return area before the call. The title also reads gRetText[1], so it is built after
        // that slot is filled.
        gRetInteger[2] = grid()->cellValue(r, QStringLiteral("AP")).toInt();
        gRetText[1] = grid()->cellValue(r, QStringLiteral("SourceBranch")).toString();
        gRetText[2] = grid()->cellValue(r, QStringLiteral("TxTp")).toString();
        gNewFormTitle = QStringLiteral("General Ledger Transanction Trace Details :  [ ") + gRetText[1] + QStringLiteral("]");
        OpenMDIChild(QStringLiteral("TfrmGLG302"));
    }

private:
    QString sType, sTxTp, sVATCode;
    Vat201Range range_;
};

}  // namespace

BRT_TOOL_FORM(TfrmRCR042C)
