#include "tools/accounts/TfrmCRD199A.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SysFuncText.h"
#include "core/SysLoadData.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "reporting/balances/SysCRDCalcBalances.h"
#include "tools/accounts/LedgerReads.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/SysCRDBalance_ReCalc.h"
#include "tools/accounts/ToolFormParts.h"
#include "ui_TfrmCRD199A.h"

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


}  // namespace

TfrmCRD199A::TfrmCRD199A(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCRD199A>()) {
    ui->setupUi(this);
    acc_SetUpToolDialog(this, ui->StatusBar1, kProgram);
    status_ = ui->StatusBar1;
    grid_ = ui->grdLines;
    footer_ = ui->grdFooter;
    for (QTableWidget* g : {grid_, footer_}) g->setColumnCount(int(kColumns.size()));
    grid_->setHorizontalHeaderLabels(kColumns);
    footer_->setRowCount(1);
    footer_->horizontalHeader()->hide();
    footer_->verticalHeader()->hide();
    footer_->setFixedHeight(footer_->verticalHeader()->defaultSectionSize() + 2 * footer_->frameWidth());
    // The footer's columns follow the grid's.
    grid_->verticalHeader()->hide();
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int width) { footer_->setColumnWidth(c, width); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(ui->acReverse, &QAction::triggered, this, [this] { Reverse(); });
    connect(ui->acCancel, &QAction::triggered, this, [this] { Cancel(); });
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
    try {
        const brt::db::ResultSet d = crd199_ReadDocument(acc_ToolSession(), xAccount, xTxTp, xDocNo);
        int row = -1;
        for (int r = 0; r < d.rowCount() && row < 0; ++r)
            if (xTxNo == 0 || d.value(r, QStringLiteral("TxNo")).toInt() == xTxNo) row = r;
        if (row >= 0) {
            const auto v = [&](const char* c) { return d.value(row, QLatin1String(c)); };
            found_ = true;
            ui->edDocNo->setText(v("DocNo").toString());
            ui->edDocDate->setText(v("TranDate").toString());
            ui->edTotal->setText(acc_GridMoney(v("Amount").toDouble()));
            ui->edBalance->setText(acc_GridMoney(v("Balance").toDouble()));
            balance_ = v("Balance").toDouble();
            sMainTxanAP = v("AP").toInt();
            xTxNo = v("TxNo").toInt();
        }
        QString desc;
        sld_GetTxDesc(xTxTp, desc);
        ui->edTxDesc->setText(desc);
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
        const brt::db::ResultSet a = crd199_ReadAllocations(acc_ToolSession(), xAccount, xTxTp, xDocNo, xTxNo);
        double debit = 0, credit = 0;
        for (int r = 0; r < a.rowCount(); ++r) {
            const auto v = [&](const char* c) { return a.value(r, QLatin1String(c)); };
            CreditorAllocationRow l{v("TxTp").toString(), v("DocNo").toString(), v("Reference").toString(), v("SuppDocNo").toString(), v("DrCr").toString(),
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
    const LedgerPlan plan = crd199a_Reverse(acc_ToolSession(), xAccount, {xTxTp, xDocNo, xTxNo}, sMainTxanAP, balance_, lines_);
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Re-Calculating Open Item Balances..."), status_, 1);
    const LedgerOutcome outcome = plan.refused() ? LedgerOutcome{LedgerOutcome::State::Refused, plan.refusal} : acc_ApplyLedgerChange(plan.change);
    const bool ok = outcome.applied();
    sg_SetCursor(QStringLiteral("RESET"));
    sg_ClearStatusPanel(status_, 1);
    if (!ok) {
        sg_SetStatusPanel(QStringLiteral("Error"), QStringLiteral("Reversal NOT done : ") + outcome.message, status_, 1);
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
