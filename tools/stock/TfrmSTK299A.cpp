/*
 * Offers the sheets and reports of one GRV or return and keeps a log of who printed what and when.
 * The opener fills the public x fields before the window shows; FormShow copies them to the boxes,
 * settles the branch and document type, and reads the activity log. Buttons and function keys all
 * lead to Print, which looks the key up in one table and runs that entry's print unit. A print
 * that succeeds writes its audit row and log stamp as one SQL batch. Every log statement uses the
 * same WHERE text, so reads and stamps address the same document.
 */
#include "tools/stock/TfrmSTK299A.h"

#include "core/DataModules.h"
#include "core/Dialogs.h"
#include "core/LineBreak.h"
#include "core/SessionState.h"
#include "core/SqlBatch.h"
#include "core/StatusMessages.h"
#include "core/SysFuncText.h"
#include "core/SysServerDate.h"
#include "core/db/DbError.h"
#include "core/ui/MessageStatusBar.h"
#include "printing/PrintRegistry.h"
#include "printing/vtSysPrintAudit.h"
#include "reporting/run/ReportRunLock.h"
#include "tools/accounts/AccountsLedger.h"
#include "tools/accounts/ToolFormParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kUnit = QStringLiteral("STK299A");

// The prints of the utility: key, caption, print unit, audit comment, the
// log stamp ("R" received, "G" printed, "N" recon sheet) and the title of
// the currency question.
struct PrintItem {
    // An unused text is empty and not null, because Print looks at the first character of
    // currencyTitle without a null test. An empty title means that the currency question is not
    // asked, and an empty logKind means that no stamp is written.
    const char *key, *caption, *unit, *comment, *logKind, *currencyTitle, *currencyText;
};
// The key serves as the shortcut, the end of the button's object name and the argument to Print,
// so each one must be unique. Entries may share a stamp: F2 and F8 both fill the received columns,
// and F3, F6 and F9 the printed ones, so the later print replaces the earlier stamp.
const PrintItem kPrints[] = {
    {"F2", "Receiving Sheet", "repSTK299RA", "[STK299A] - Print Receiving Sheet", "R", "", ""},
    {"F3", "Print GRV", "repSTK299RB", "[STK299A] - Print GRV", "G", "Print GRV", "Print GRV Report in "},
    {"F4", "Recon.Sheet", "repSTK299RC", "[STK299A] - Print Recon Sheet", "N", "Print Recon Sheet", "Print Recon Sheet in "},
    {"F5", "Claim Sheet", "repSTK299RD", "[STK299A] - Print Claim Sheet", "", "", ""},
    {"F6", "GP% Report", "repSTK299RE", "[STK299A] - Print GP% Report", "G", "", ""},
    {"F7", "GRV Quantities", "repSTK299RH", "[STK299A] - Print GRV Quantities", "", "", ""},
    {"F8", "Print Scan Sheet", "repSTK299RI", "[STK299A] - Print Scan Sheet", "R", "", ""},
    {"F9", "GRV Full Report", "repSTK299RJ", "[STK299A] - GRV Full Report", "G", "Print GRV", "Print GRV Report in "},
    {"F11", "S/Orders Items", "repSTK299RK", "", "", "", ""},
};

// Spaces around the key are ignored but its case counts: " F3 " is found, "f3" is not. The pointer
// leads into the constant table, so it stays valid and the caller must not delete it.
const PrintItem* itemOf(const QString& key) {
    for (const PrintItem& p : kPrints)
        if (key.trimmed() == QLatin1String(p.key)) return &p;
    return nullptr;
}

// The log columns of a stamp kind.
struct Stamp {
    const char *kind, *date, *time, *user;
};
// The kinds must match the logKind letters in kPrints. A letter without an entry here, like the
// empty one, gets no log stamp.
const Stamp kStamps[] = {{"R", "RECVDATE", "RECVTIME", "RECVUSER"}, {"G", "PRINTDATE", "PRINTTIME", "PRINTUSER"}, {"N", "RECONDATE", "RECONTIME", "RECONUSER"}};

}  // namespace

TfrmSTK299A::TfrmSTK299A(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("GRV Print Utility"));
    setObjectName(QStringLiteral("frmSTK299A"));
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    root->addLayout(body);
    auto* nav = new QVBoxLayout;
    body->addLayout(nav);
    auto* main = new QVBoxLayout;
    body->addLayout(main, 1);

    auto* doc = new QGroupBox(this);
    auto* docForm = new QFormLayout(doc);
    edAccount = acc_HeaderEdit(doc, docForm, QStringLiteral("Account No."));
    edName = acc_HeaderEdit(doc, docForm, QStringLiteral("Creditor Name"));
    edGRVNo = acc_HeaderEdit(doc, docForm, QStringLiteral("GRV Number"));
    edSuppDocNo = acc_HeaderEdit(doc, docForm, QStringLiteral("Supp.Doc.No"));
    edGRVDate = acc_HeaderEdit(doc, docForm, QStringLiteral("GRV Date"));
    edTxTp = acc_HeaderEdit(doc, docForm, QStringLiteral("Txan.Type"));
    chkPrintSizeItems = new QCheckBox(QStringLiteral("Print Size Item Breakdown"), doc);
    // Stays hidden until FormShow has counted the document's detail lines. While hidden it cannot
    // be ticked, so the job then carries "N" for the size breakdown.
    chkPrintSizeItems->setVisible(false);
    chkPrintSerials = new QCheckBox(QStringLiteral("Print Serial No. Breakdown"), doc);
    docForm->addRow(chkPrintSizeItems);
    docForm->addRow(chkPrintSerials);
    main->addWidget(doc);

    auto* log = new QGroupBox(QStringLiteral("[ Document Activity Log ]"), this);
    auto* logForm = new QFormLayout(log);
    edRecv = acc_HeaderEdit(log, logForm, QStringLiteral("Receiving Sheet Printed"));
    edPrint = acc_HeaderEdit(log, logForm, QStringLiteral("GRV Printed"));
    edRecon = acc_HeaderEdit(log, logForm, QStringLiteral("Recon.Sheet Printed"));
    edAuth = acc_HeaderEdit(log, logForm, QStringLiteral("Authorised"));
    edPost = acc_HeaderEdit(log, logForm, QStringLiteral("Posted"));
    edScan = acc_HeaderEdit(log, logForm, QStringLiteral("Scan Sheet Authorised"));
    main->addWidget(log);
    auto* memo = new QLabel(QStringLiteral("Print selected sheets for this Document"), this);
    memo->setFrameShape(QFrame::Panel);
    main->addWidget(memo);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), options);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    optionsLayout->addWidget(exitButton);
    nav->addWidget(options);
    auto* printing = new QGroupBox(QStringLiteral("Printing"), this);
    auto* printingLayout = new QVBoxLayout(printing);
    for (const PrintItem& p : kPrints) {
        const QString key = QLatin1String(p.key);
        auto* b = new QPushButton(QLatin1String(p.caption), printing);
        b->setObjectName(QStringLiteral("dxPrint") + key);
        // The key is captured by value because the variable ends with each turn of the loop, long
        // before the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, key] { Print(key); });
        printingLayout->addWidget(b);
        // "S/Orders Items" has no key.
        if (key != QLatin1String("F11")) acc_Shortcut(this, QKeySequence(key), [this, key] { Print(key); });
    }
    nav->addWidget(printing);
    nav->addStretch();
    StatusBar1 = acc_StatusBar(this, root, kUnit);
    // Wide enough for the status bar's panels at their widths (the code 70,
    // the message 300, the last 200): what a print did not find reads whole.
    setMinimumWidth(570 + root->contentsMargins().left() + root->contentsMargins().right());
}

TfrmSTK299A::~TfrmSTK299A() = default;

void TfrmSTK299A::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The x fields are read on the first show only, so they must be set before that; later changes
    // do not reach the boxes.
    if (!shown_) FormShow();
}

void TfrmSTK299A::FormShow() {
    shown_ = true;
    edAccount->setText(xAccount);
    edName->setText(xName);
    edSuppDocNo->setText(xSuppDocNo);
    edGRVDate->setText(xGRVDate);
    edTxTp->setText(xTxTp);
    edGRVNo->setText(QString::number(xGRVNo));
    // The branch and type must be settled before the two calls below, whose WHERE clauses use
    // them. A blank xBranch falls back to the session's stock branch. The type is "G" for "STKGRV"
    // and "R" for every other transaction type.
    sSourceBranch = xBranch.trimmed().isEmpty() ? gStockBranch : xBranch;
    sGRVType = xTxTp == QLatin1String("STKGRV") ? QStringLiteral("G") : QStringLiteral("R");
    chkPrintSizeItems->setVisible(Check_GRVSizeItems() > 0);
    Get_GLOGData();
}

// Counts the document's rows in STKGRVDetl; FormShow shows the size check box when there is at
// least one. A database error is shown to the user and counts as 0, so the window still opens,
// without that box. NOLOCK keeps the count from waiting for someone who is working on the
// document, at the price of seeing uncommitted rows.
int TfrmSTK299A::Check_GRVSizeItems() {
    try {
        const brt::db::ResultSet rs = gData.Brantel.OpenDataSet(
            QStringLiteral("SELECT COUNT(*) AS SizeItemCnt FROM STKGRVDetl WITH (NOLOCK) WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND Branch = ") +
            sg_Quoted(sSourceBranch) + QStringLiteral(" AND GRVNo = ") + sg_Quoted(QString::number(xGRVNo)) + QStringLiteral(" AND TxTp = ") + sg_Quoted(xTxTp));
        return rs.rowCount() ? rs.value(0, QStringLiteral("SizeItemCnt")).toInt() : 0;
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("999999"), QStringLiteral("SQL Error on Table: STKGRVDetl :-") + kCR + e.message(), kUnit,
                     QStringLiteral("Check_GRVSizeItems"));
        return 0;
    }
}

// The text begins with a space so that it can follow a table name or a quoted value directly.
// Get_GLOGData and both statements of a stamp use it; if one of them had its own condition, a
// stamp could land on a row that the window does not read.
QString TfrmSTK299A::logWhere() const {
    return QStringLiteral(" WHERE CO = ") + sg_Quoted(gCO) + QStringLiteral(" AND BRANCH = ") + sg_Quoted(sSourceBranch) + QStringLiteral(" AND GRVNO = ") +
           sg_Quoted(QString::number(xGRVNo)) + QStringLiteral(" AND GRVTYPE = ") + sg_Quoted(sGRVType) + QStringLiteral(" AND TxTp = ") + sg_Quoted(xTxTp);
}

// Only reads: a GRV without a log row gets one with its first stamp.
void TfrmSTK299A::Get_GLOGData() {
    brt::db::ResultSet rs;
    try {
        rs = gData.Brantel.OpenDataSet(QStringLiteral("SELECT * FROM STKGLOG WITH (NOLOCK) ") + logWhere());
    } catch (const brt::db::DbError& e) {
        sg_ShowError(QStringLiteral("200016"), QStringLiteral("SQL Error on Table: STKGLOG :-") + kCR + e.message(), kUnit, QStringLiteral("Get_GLOGData"));
        // After an error the log boxes keep the text they had.
        return;
    }
    // Joins date, time and user with spaces. Without a log row the box is empty, but a row whose
    // three columns are empty gives two spaces, which is why the test for an authorised document
    // trims the text first.
    const auto box = [&](QLineEdit* edit, const char* date, const char* time, const char* user) {
        edit->setText(rs.rowCount() == 0 ? QString()
                                         : rs.value(0, QLatin1String(date)).toString() + QLatin1Char(' ') + rs.value(0, QLatin1String(time)).toString() +
                                               QLatin1Char(' ') + rs.value(0, QLatin1String(user)).toString());
    };
    box(edRecv, "RECVDATE", "RECVTIME", "RECVUSER");
    box(edPrint, "PRINTDATE", "PRINTTIME", "PRINTUSER");
    box(edRecon, "RECONDATE", "RECONTIME", "RECONUSER");
    box(edAuth, "AUTHDATE", "AUTHTIME", "AUTHUSER");
    box(edPost, "POSTDATE", "POSTTIME", "POSTUSER");
    box(edScan, "ScanDate", "ScanTime", "ScanUser");
}

// Returns false for an unknown key, a busy report or a failed print. The key is checked first, so
// an unknown one does not take the report lock.
bool TfrmSTK299A::Print(const QString& key) {
    const PrintItem* item = itemOf(key);
    if (!item) return false;
    const ReportRunLock lock;
    if (acc_ReportRunRefused(lock, StatusBar1)) return false;
    sg_ClearStatusPanel(StatusBar1, 1);
    QString currency = QStringLiteral("N");
    // The tests run from left to right: an entry without a title, such as F2, or a document
    // without a currency code never reaches the question. Answering no still prints, with "N".
    if (*item->currencyTitle && !xCCYCode.trimmed().isEmpty() &&
        sg_AskYesNo(QLatin1String(item->currencyTitle), QLatin1String(item->currencyText) + xCCYCode + QLatin1Char('?')))
        currency = QStringLiteral("Y");
    sg_SetStatusPanel(QStringLiteral("Info"), QStringLiteral("Printing Report....."), StatusBar1, 1);
    // Set after the question, so the user does not answer it under a busy cursor. The reset
    // further down is reached by successful and failed prints alike.
    sg_SetCursor(QStringLiteral("BUSY"));
    PrintJob job;
    job.account = edAccount->text();
    job.docNo = edGRVNo->text();
    job.txTp = edTxTp->text();
    job.sourceBranch = sSourceBranch;
    job.outputType = xOutputType;
    job.currency = currency;
    job.ccyRate = xCCYRate;
    job.sizeItems = chkPrintSizeItems->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    job.serials = chkPrintSerials->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const PrintOutcome done = prt_RunPrintUnit(QLatin1String(item->unit), job);
    // Replaced after every attempt, so a failed print does not leave the files of an earlier one
    // in the list.
    lastPdf_ = done.pdfFiles;
    // Only a print that came out is audited and stamped.
    if (done.ok) stk299a_WriteAudit(key, QLatin1String(item->logKind));
    sg_SetCursor(QStringLiteral("RESET"));
    // A print that found nothing to print says what it did not find (the
    // unit's last message); a failure the unit showed itself leaves the
    // panel clear.
    if (!done.ok && !done.error.trimmed().isEmpty()) sg_SetStatusPanel(QStringLiteral("Warn"), done.error.trimmed(), StatusBar1, 1);
    else sg_ClearStatusPanel(StatusBar1, 1);
    // Reports the print itself. Whether the audit and stamp were written does not change the
    // answer.
    return done.ok;
}

// The print-audit row and the log stamp, in one transaction. The log of a
// GRV that shows as authorised is no longer stamped.
bool TfrmSTK299A::stk299a_WriteAudit(const QString& key, const QString& logKind) {
    // The key supplies only the audit comment here, and an unknown key gives an empty one. The
    // stamp depends on logKind alone.
    const PrintItem* item = itemOf(key);
    TSysPrintAudit audit = spa_SessionAudit(QStringLiteral("STKGRV"), QString::number(xGRVNo), QStringLiteral("STK"),
                                            item ? QLatin1String(item->comment) : QString());
    // Only the answer "0" lets the work go on. With any other answer the method stops before it
    // touches the batch, so neither the audit row nor the stamp is written.
    if (audit.GenerateSQL().trimmed() != QLatin1String("0")) return false;
    // The batch is shared through the sg_ functions, so it is emptied first; statements left in it
    // would otherwise run together with these.
    sg_ClearSQL();
    sg_AddSQL(audit.ReturnSQL);
    for (const Stamp& s : kStamps) {
        // At most one entry matches, so a print stamps one set of columns. The authorised box
        // holds what was read when the window first showed. When it has text the stamp is left
        // out, but the audit row is still written.
        if (logKind != QLatin1String(s.kind) || !edAuth->text().trimmed().isEmpty()) continue;
        const QString grv = sg_Quoted(QString::number(xGRVNo));
        // Adds the log row only when the document has none, and must come before the UPDATE, which
        // would otherwise find nothing to change. On a first F2 print the INSERT makes the row and
        // the UPDATE fills RECVDATE, RECVTIME and RECVUSER. On a later F3 print the INSERT adds
        // nothing and the UPDATE fills the PRINT columns of the same row.
        sg_AddSQL(QStringLiteral("INSERT INTO STKGLOG (CO, BRANCH, ACCOUNT, SUBACCOUNT, TxTp, GRVNO, GRVDATE, DOCTYPE, GRVTYPE) SELECT ") + sg_Quoted(gCO) +
                  QStringLiteral(", ") + sg_Quoted(sSourceBranch) + QStringLiteral(", ") + sg_Quoted(edAccount->text()) + QStringLiteral(", ") +
                  sg_Quoted(edAccount->text()) + QStringLiteral(", ") + sg_Quoted(xTxTp) + QStringLiteral(", ") + grv + QStringLiteral(", ") +
                  sg_Quoted(sg_GetDate(0)) + QStringLiteral(", ") + sg_Quoted(sGRVType) + QStringLiteral(", ") + sg_Quoted(sGRVType) +
                  QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM STKGLOG ") + logWhere() + QStringLiteral(")"));
        // Only the three columns of this kind change, so the other stamps survive. Printing the
        // same sheet again overwrites its stamp with the latest date, time and user.
        sg_AddSQL(QStringLiteral("UPDATE STKGLOG SET ") + QLatin1String(s.date) + QStringLiteral(" = ") + sg_Quoted(sg_GetDate(0)) + QStringLiteral(", ") +
                  QLatin1String(s.time) + QStringLiteral(" = ") + sg_Quoted(sg_GetTime()) + QStringLiteral(", ") + QLatin1String(s.user) +
                  QStringLiteral(" = ") + sg_Quoted(gUserCode) + logWhere());
    }
    const bool ok = gData.brt_ExecSQL(1);
    // Emptied whether or not the batch succeeded, so that a failed stamp is not run again with the
    // next batch.
    sg_ClearSQL();
    return ok;
}

// Takes the short names in the table below, not the object names of the boxes. An unknown name
// gives empty text, just like a step that has not been logged.
QString TfrmSTK299A::LogText(const QString& box) const {
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Recv", edRecv}, {"Print", edPrint}, {"Recon", edRecon},
                                                        {"Auth", edAuth}, {"Post", edPost},   {"Scan", edScan}};
    for (const auto& [name, edit] : boxes)
        if (box == QLatin1String(name)) return edit->text();
    return QString();
}

// Asks whether the check box itself was hidden, so the answer also holds while the dialog is not
// on screen. It is false until FormShow has run.
bool TfrmSTK299A::SizeItemsShown() const { return !chkPrintSizeItems->isHidden(); }

QString TfrmSTK299A::StatusText() const { return acc_StatusText(StatusBar1, 1); }

