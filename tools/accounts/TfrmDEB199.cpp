#include "tools/accounts/TfrmDEB199.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/ui/MessageStatusBar.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/DebtorAllocation.h"
#include "tools/accounts/ToolFormParts.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("DEB199");
const QStringList kColumns = {"Date", "TxTp", "DocNo", "Reference", "Details", "Debit", "Credit", "Balance", "Discount", "RecID", "TxNo"};

const auto money = acc_Money;
const auto gridMoney = acc_GridMoney;

QString debtorRows() {
    return QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") + sg_Quoted(gDebtorBranch);
}

}  // namespace

TfrmDEB199::TfrmDEB199(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Debtors : Open Item Document Allocations"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    const auto edit = [&](const char* caption) { return acc_HeaderEdit(this, header, QLatin1String(caption)); };
    edAccount_ = edit("Account");
    edName_ = edit("");
    edDocNo_ = edit("Doc.No");
    edTranDate_ = edit("Doc.Date");
    edTxDesc_ = edit("Transaction Type");
    edBalance_ = edit("Doc.Balance ");
    layout->addLayout(header);
    grid_ = new QTableWidget(0, int(kColumns.size()), this);
    grid_->setHorizontalHeaderLabels(kColumns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid_, 1);
    status_ = acc_StatusBar(this, layout, kProgram);
    acc_Shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_U), [this] { Reverse(); });
}

TfrmDEB199::~TfrmDEB199() = default;

void TfrmDEB199::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_) FormShow();
}

QString TfrmDEB199::StatusText() const { return acc_StatusText(status_, 1); }

void TfrmDEB199::FormShow() {
    shown_ = true;
    sg_ClearStatusPanel(status_, 1);
    edAccount_->setText(xAccount);
    edName_->setText(xName);
    edDocNo_->setText(xDocNo);
    edTranDate_->setText(xDocDate);
    edTxDesc_->setText(xTxDesc);
    BuildGrid();
}

void TfrmDEB199::BuildGrid() {
    grid_->setRowCount(0);
    docRecID_ = 0;
    const auto addRow = [this](const QStringList& cells) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 5 && c <= 8) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c >= 9) item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    };
    QString drCr;
    try {
        const brt::db::ResultSet d = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxan ") + debtorRows() +
                                                               QStringLiteral(" AND Account = ") + sg_Quoted(xAccount) +
                                                               QStringLiteral(" AND TxTp = ") + sg_Quoted(xTxTp) +
                                                               QStringLiteral(" AND DocNo = ") + sg_Quoted(xDocNo) +
                                                               QStringLiteral(" ORDER BY RecID "));
        if (d.rowCount()) {
            const auto v = [&](const char* c) { return d.value(0, QLatin1String(c)); };
            docRecID_ = v("RecID").toInt();
            docAP_ = v("AP").toInt();
            openBalance_ = v("Amount").toDouble();
            drCr = v("DrCr").toString();
            edBalance_->setText(money(v("Balance").toDouble()));
            const bool debit = drCr == QLatin1String("D");
            addRow({v("TranDate").toString(), v("TxTp").toString(), v("DocNo").toString(), v("Reference").toString(), v("Details").toString(),
                    gridMoney(debit ? openBalance_ : 0), gridMoney(debit ? 0 : openBalance_), gridMoney(openBalance_), gridMoney(0),
                    v("RecID").toString(), v("TxNo").toString()});
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100019"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("GetSourceTxan"));
        return;
    }
    try {
        const brt::db::ResultSet a = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM DEBTxanDetail ") + debtorRows() +
                                                               QStringLiteral(" AND Account = ") + sg_Quoted(xAccount) +
                                                               QStringLiteral(" AND SourceTxTp = ") + sg_Quoted(xTxTp) +
                                                               QStringLiteral(" AND SourceDocNo = ") + sg_Quoted(xDocNo) +
                                                               QStringLiteral(" ORDER BY DocDate "));
        double running = openBalance_;
        for (int r = 0; r < a.rowCount(); ++r) {
            const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
            if (v("DocNo").toString() == xDocNo && v("TxTp").toString() == xTxTp) continue;
            const double m = v("Amount").toDouble();
            const bool d = v("DrCr").toString() == QLatin1String("D");
            const double count = d ? m : -m;
            running += drCr == QLatin1String("D") ? count : -count;
            addRow({v("DocDate").toString(), v("TxTp").toString(), v("DocNo").toString(), v("Reference").toString(), v("Details").toString(),
                    gridMoney(d ? m : 0), gridMoney(d ? 0 : m), gridMoney(running), gridMoney(v("Discount").toDouble()), v("RecID").toString(),
                    QString()});
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("100018"), QStringLiteral("SQL Error on Table: DEBTxanDetail :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
    }
}

bool TfrmDEB199::Reverse() {
    sg_ClearStatusPanel(status_, 1);
    if (!sg_AskYesNo(QStringLiteral("Allocations"), QStringLiteral("UN-ALLOCATE this Transaction"))) return false;
    if (docRecID_ == 0) return false;
    if (!acc_CheckRight(QStringLiteral("DEB"), accright::kDebReverseAlloc)) return false;
    // The allocations as they stand now, read for the reversal itself.
    brt::db::ResultSet rows;
    try {
        rows = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT A.RecID, A.TxTp, A.DocNo, A.Amount, T.RecID AS TargetRecID, T.AP FROM DEBTxanDetail A LEFT JOIN DEBTxan T "
                           "ON T.CO = A.CO AND T.Branch = A.Branch AND T.Account = A.Account AND T.TxTp = A.TxTp AND T.DocNo = A.DocNo "
                           "WHERE A.CO = ") +
            sg_Quoted(gCO) + QStringLiteral(" AND A.Branch = ") + sg_Quoted(gDebtorBranch) + QStringLiteral(" AND A.Account = ") +
            sg_Quoted(xAccount) + QStringLiteral(" AND A.SourceTxTp = ") + sg_Quoted(xTxTp) + QStringLiteral(" AND A.SourceDocNo = ") +
            sg_Quoted(xDocNo) + QStringLiteral(" ORDER BY A.RecID"));
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: DEBTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("dxUnAllocateClick"));
        return false;
    }
    LedgerChange change;
    double given = 0;
    int lowestAP = docAP_;
    const AllocDocRef source{docRecID_, xTxTp, xDocNo};
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto v = [&](const char* c) { return rows.value(r, QLatin1String(c)); };
        if (v("TxTp").toString() == xTxTp && v("DocNo").toString() == xDocNo) continue;
        if (v("TargetRecID").isNull()) {
            sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Allocated Transaction was NOT FOUND : ") + v("DocNo").toString(), status_, 1);
            return false;
        }
        const double a = acc_Cents(v("Amount").toDouble());
        acc_UndoAllocationSteps(change, xAccount, source, {v("TargetRecID").toInt(), v("TxTp").toString(), v("DocNo").toString()},
                                v("RecID").toInt(), a);
        given += a;
        lowestAP = std::min(lowestAP, v("AP").toInt());
    }
    if (change.isEmpty()) return false;
    const double before = edBalance_->text().toDouble();
    change.add(acc_AuditRow({QStringLiteral("DEB"), kProgram, xAccount, xTxTp + QLatin1Char(' ') + xDocNo, QStringLiteral("Balance"),
                             QStringLiteral("Allocation Reversal"), money(before), money(before + given), before, before + given}));
    const QString account = xAccount;
    if (!acc_RunLedgerChange(change, [&](LedgerChange& more) { return acc_AccountFollowUps(more, account, lowestAP); })) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Reversal NOT done : ") + gLastError, status_, 1);
        BuildGrid();
        return false;
    }
    gRefreshEnquiry = 1;
    accept();
    return true;
}
