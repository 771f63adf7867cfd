#include "tools/accounts/TfrmCRD199A.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "core/ui/NavBar.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"
#include "tools/accounts/ToolFormParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kProgram = QStringLiteral("CRD199A");
const QStringList kColumns = {"TxTp", "DocNo", "TxNo", "Reference", "SuppDocNo", "Debit", "Credit", "DrCr", "Period"};

QString q(const QString& v) { return sg_Quoted(v); }

}  // namespace

TfrmCRD199A::TfrmCRD199A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Reverse Allocated Line"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* header = new QFormLayout;
    const auto edit = [&](const char* caption) { return acc_HeaderEdit(this, header, QLatin1String(caption)); };
    edDocDate_ = edit("Doc.Date");
    edDocNo_ = edit("Doc.No");
    edBalance_ = edit("Allocation Balance");
    edTxDesc_ = edit("Transaction Type");
    edTotal_ = edit("Document Total");
    left->addLayout(header);
    grid_ = new QTableWidget(0, int(kColumns.size()), this);
    grid_->setHorizontalHeaderLabels(kColumns);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(grid_, 1);
    footer_ = new QTableWidget(1, int(kColumns.size()), this);
    footer_->horizontalHeader()->hide();
    footer_->verticalHeader()->hide();
    footer_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    footer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer_->setFixedHeight(footer_->verticalHeader()->defaultSectionSize() + 2 * footer_->frameWidth());
    // The footer's columns follow the grid's.
    grid_->verticalHeader()->hide();
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int width) { footer_->setColumnWidth(c, width); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_->horizontalScrollBar(), &QScrollBar::setValue);
    left->addWidget(footer_);
    body->addLayout(left, 1);
    auto* nav = new NavBar(this);
    QGroupBox* options = nav->addGroup(QStringLiteral("dxOptions"), QStringLiteral("Options"));
    nav->addItem(options, QStringLiteral("dxReverse"), QStringLiteral("Reverse"), [this] { Reverse(); });
    nav->addItem(options, QStringLiteral("dxCancel"), QStringLiteral("Cancel"), [this] { Cancel(); });
    body->addWidget(nav);
    layout->addLayout(body, 1);
    status_ = acc_StatusBar(this, layout, kProgram);
    acc_Shortcut(this, Qt::Key_F10, [this] { Reverse(); });
    resize(900, 420);
}

TfrmCRD199A::~TfrmCRD199A() = default;

void TfrmCRD199A::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shown_ && !FormShow()) QDialog::reject();
}

QString TfrmCRD199A::StatusText() const { return acc_StatusText(status_, 1); }

QString TfrmCRD199A::FooterText(int column) const {
    const QTableWidgetItem* i = footer_->item(0, column);
    return i ? i->text() : QString();
}

bool TfrmCRD199A::FormShow() {
    shown_ = true;
    xReturn = QStringLiteral("START");
    found_ = false;
    const QString account = QStringLiteral(" WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") + q(gCreditorBranch) +
                            QStringLiteral(" AND Account = ") + q(xAccount);
    try {
        const brt::db::ResultSet d = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM CRDTxans WITH (NOLOCK) ") + account +
                                                               QStringLiteral(" AND TxTp = ") + q(xTxTp) + QStringLiteral(" AND DocNo = ") +
                                                               q(xDocNo) + QStringLiteral(" ORDER BY RecID"));
        int row = -1;
        for (int r = 0; r < d.rowCount() && row < 0; ++r)
            if (xTxNo == 0 || d.value(r, QStringLiteral("TxNo")).toInt() == xTxNo) row = r;
        if (row >= 0) {
            const auto v = [&](const char* c) { return d.value(row, QLatin1String(c)); };
            found_ = true;
            edDocNo_->setText(v("DocNo").toString());
            edDocDate_->setText(v("TranDate").toString());
            edTotal_->setText(acc_GridMoney(v("Amount").toDouble()));
            edBalance_->setText(acc_GridMoney(v("Balance").toDouble()));
            sMainTxanAP = v("AP").toInt();
            xTxNo = v("TxNo").toInt();
        }
        QString desc;
        sld_GetTxDesc(xTxTp, desc);
        edTxDesc_->setText(desc);
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: CRDTxan :-") + kCR + e.message(), kProgram,
                     QStringLiteral("Get_MainTxan"));
    } catch (const std::exception&) {
    }
    lines_.clear();
    grid_->setRowCount(0);
    try {
        // The rows whose source is this very document (type, number and
        // transaction number), each with the period of its own transaction.
        const brt::db::ResultSet a = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT T0.*, T1.TranDate AS MainTxanDate FROM CRDTxanDetails T0 WITH (NOLOCK) INNER JOIN CRDTxans T1 WITH (NOLOCK) "
                           "ON T1.CO = T0.CO AND T1.Branch = T0.Branch AND T1.Account = T0.Account AND T1.TxTp = T0.TxTp AND "
                           "T1.DocNo = T0.DocNo AND T1.TxNo = T0.TxNo WHERE T0.CO = ") +
            q(gCO) + QStringLiteral(" AND T0.Branch = ") + q(gCreditorBranch) + QStringLiteral(" AND T0.Account = ") + q(xAccount) +
            QStringLiteral(" AND T0.TxTp <> ") + q(xTxTp) + QStringLiteral(" AND T0.SourceTxTp = ") + q(xTxTp) +
            QStringLiteral(" AND T0.SourceDocNo = ") + q(xDocNo) + QStringLiteral(" AND T0.SourceTxNo = ") + q(QString::number(xTxNo)) +
            QStringLiteral(" ORDER BY T0.RecID"));
        double debit = 0, credit = 0;
        for (int r = 0; r < a.rowCount(); ++r) {
            const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
            Line l{v("TxTp").toString(), v("DocNo").toString(), v("Reference").toString(), v("SuppDocNo").toString(), v("DrCr").toString(),
                   v("TxNo").toInt(), sld_GetPeriod(v("MainTxanDate").toString()), v("Amount").toDouble()};
            const bool d = l.drCr == QLatin1String("D");
            (d ? debit : credit) += l.amount;
            lines_.push_back(l);
            grid_->insertRow(r);
            const QStringList cells = {l.txTp, l.docNo, QString::number(l.txNo), l.reference, l.suppDocNo,
                                       d ? acc_GridMoney(l.amount) : QString(), d ? QString() : acc_GridMoney(l.amount), l.drCr,
                                       QString::number(l.period)};
            for (int c = 0; c < cells.size(); ++c) {
                auto* item = new QTableWidgetItem(cells[c]);
                if (c == 5 || c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c == 7) item->setTextAlignment(Qt::AlignCenter);
                grid_->setItem(r, c, item);
            }
        }
        for (const auto& [column, sum] : {std::pair{5, debit}, std::pair{6, credit}}) {
            auto* item = new QTableWidgetItem(acc_GridMoney(sum));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            footer_->setItem(0, column, item);
        }
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("199A-02"), QStringLiteral("SQL Error on Table: CRDTxanDetails :-") + kCR + e.message(), kProgram,
                     QStringLiteral("BuildGrid"));
        return false;
    }
    return found_ && !lines_.empty();
}

bool TfrmCRD199A::Reverse() {
    sg_ClearStatusPanel(status_, 1);
    if (!found_ || lines_.empty()) return false;
    if (!acc_CheckRight(QStringLiteral("CRD"), accright::kCrdReverseAlloc)) return false;
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Processing Reversal....."), status_, 1);
    sg_SetCursor(QStringLiteral("BUSY"));
    const QString base = QStringLiteral("DELETE FROM CRDTxanDetails  WHERE CO = ") + q(gCO) + QStringLiteral(" AND Branch = ") +
                         q(gCreditorBranch) + QStringLiteral(" AND Account = ") + q(xAccount);
    const auto pair = [&](const QString& srcTxTp, const QString& srcDocNo, const QString& srcTxNo, const QString& txTp, const QString& docNo,
                          const QString& txNo) {
        QString s = base + QStringLiteral(" AND SourceTxTp = ") + q(srcTxTp) + QStringLiteral(" AND SourceDocNo = ") + q(srcDocNo) +
                    QStringLiteral(" AND TxTp = ") + q(txTp) + QStringLiteral(" AND DocNo = ") + q(docNo);
        if (!srcTxNo.isEmpty()) s += QStringLiteral(" AND SourceTxNo = ") + q(srcTxNo);
        if (!txNo.isEmpty()) s += QStringLiteral(" AND TxNo = ") + q(txNo);
        return s;
    };
    LedgerChange change;
    int fromAP = sMainTxanAP;
    double given = 0;
    const QString docTxNo = QString::number(xTxNo);
    for (const Line& l : lines_) {
        const QString lineTxNo = QString::number(l.txNo);
        change.add(pair(l.txTp, l.docNo, lineTxNo, xTxTp, xDocNo, docTxNo));
        change.add(pair(xTxTp, xDocNo, docTxNo, l.txTp, l.docNo, lineTxNo));
        // The settlement-discount rows of the pair, whichever of the two
        // was the document when it was posted.
        change.add(pair(l.txTp, l.docNo, lineTxNo, QStringLiteral("CRDDIS"), docTxNo, QString()));
        change.add(pair(QStringLiteral("CRDDIS"), docTxNo, QString(), l.txTp, l.docNo, lineTxNo));
        change.add(pair(xTxTp, xDocNo, docTxNo, QStringLiteral("CRDDIS"), lineTxNo, QString()));
        change.add(pair(QStringLiteral("CRDDIS"), lineTxNo, QString(), xTxTp, xDocNo, docTxNo));
        scbc_AddAllocBalance(change, xAccount, {l.txTp, l.docNo, l.txNo}, false);
        if (l.period > 0) fromAP = std::min(fromAP, l.period);
        given += l.amount;
    }
    scbc_AddAllocBalance(change, xAccount, {xTxTp, xDocNo, xTxNo}, false);
    const double before = acc_ParseMoney(edBalance_->text());
    change.add(acc_AuditRow({QStringLiteral("CRD"), kProgram, xAccount, xTxTp + QLatin1Char(' ') + xDocNo, QStringLiteral("Balance"),
                             QStringLiteral("Allocation Reversal"), acc_Money(before), acc_Money(before + given), before, before + given}));
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Re-Calculating Open Item Balances..."), status_, 1);
    const QString account = xAccount;
    const bool ok = acc_RunLedgerChange(change, [&](LedgerChange& more) { return scbc_AddAgedBalances(more, account, fromAP); });
    sg_SetCursor(QStringLiteral("RESET"));
    sg_ClearStatusPanel(status_, 1);
    if (!ok) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Reversal NOT done : ") + gLastError, status_, 1);
        return false;
    }
    gRefreshEnquiry = 1;
    xReturn = QStringLiteral("OK");
    done(QDialog::Accepted);
    return true;
}

void TfrmCRD199A::Cancel() { reject(); }

void TfrmCRD199A::reject() {
    xReturn = QStringLiteral("CANCEL");
    QDialog::reject();
}
